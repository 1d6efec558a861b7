// The final sheet: page 154 (the objects to generate, renamed in place with F2, the
// webserver, generation on Next), page 173 (keeping the answers under a name, with the
// menu button of the kept entries), the sheet itself and the generating dialog 156.
#include "wizards/ui/final_sheet.h"

#include <string>
#include <vector>

#include "designer/library_state.h"
#include "designer/ui/help.h"
#include "designer/ui/message_box.h"
#include "designer/ui/property_sheet_page.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"
#include "wizards/framework/connection_wizard.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/webserver_list.h"
#include "wizards/framework/wizard_catalog.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/ui/catalog_tree.h"
#include "wizards/ui/final_sheet_ids.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/form_wizard_ids.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

// The name column of the objects list, in pixels; the description takes the rest.
constexpr int kNameColumnWidth = 90;
// A kept entry's name, and a generated WWW object's, hold at most this many characters.
constexpr int kKeptNameLimit = 31;
constexpr int kEditedNameLimit = 31;
// The generating dialog: the steps start this long after it opens, and it closes this long
// after they succeeded.
constexpr UINT_PTR kGenerateTimer = 5841;
constexpr UINT_PTR kCloseTimer = 5842;
constexpr UINT kGenerateDelayMs = 200;
constexpr UINT kCloseDelayMs = 1000;

// The module whose resources hold this sheet's page templates, icon and bitmap; every resource
// load below goes through it.
HINSTANCE Instance() {
  return static_cast<HINSTANCE>(Library().instance);
}

// What the pages of one final sheet share beside the framework's state: page 173's popup
// menu and its delete mark (freed when the sheet has ended), and its edit tracking.
struct FinalSheetWindows {
  // Borrowed from the caller of RunFinalSheet, so it has to stay alive as long as the sheet does.
  FinalSheetState* state = nullptr;
  // Stays null until page 173 is initialised; RunFinalSheet destroys it only if it was made.
  HMENU entry_menu = nullptr;
  // SetMenuItemBitmaps does not hand the bitmap over to the menu, so it is kept here and deleted
  // separately.
  HBITMAP delete_mark = nullptr;
  // The menu button only shows the icon and does not own it, so the handle is kept here to be
  // destroyed after the sheet.
  HICON menu_icon = nullptr;
  bool name_fresh = true;  // the next change of the typed name drops the list choice
  bool filling = false;    // the page itself changes the combo
};

// A dialog procedure's own return value only says that the message was handled. The answer to a
// notification travels in DWLP_MSGRESULT, so a caller sets it here and then returns TRUE.
void SetResult(HWND page, LONG_PTR result) {
  SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
}

// ---- Page 154 ------------------------------------------------------------------------

void ShowSelectedWebserverText(HWND page, FormWizard& wizard) {
  // Null both when the wizard has no webserver list and when nothing is selected in it; either
  // case shows the prompt to choose one.
  WebserverRecord* server =
      wizard.webservers() != nullptr ? wizard.webservers()->Selected() : nullptr;
  std::string text = server != nullptr
                         ? std::string("Výše uvedené objekty budou spolupracovat s webserverem ") +
                               server->name + ". Jiný webserver vyberete tlačítkem 'Vybrat...'."
                         : "Stiskněte tlačítko 'Vybrat...' a vyberte webserver, se kterým budou "
                           "spolupracovat vytvářené objekty.";
  SetWindowTextUtf8(GetDlgItem(page, IDC_OBJECTS_WEBSERVER), text);
}

// The column structure points into the local wide string, which therefore has to live until
// ListView_InsertColumn returns.
void AddColumn(HWND list, int index, const char* title, int width) {
  std::wstring wide = platform::Utf8ToWide(title);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = wide.data();
  column.cx = width;
  ListView_InsertColumn(list, index, &column);
}

// Rebuilds the list from the wizard's records. Row N shows record N, and the label editing below
// looks records up by row number, so the rows must stay in record order.
void FillGeneratedObjects(HWND page, FormWizard& wizard) {
  HWND list = GetDlgItem(page, IDC_OBJECTS_LIST);
  ListView_DeleteAllItems(list);
  RECT client = {};
  GetClientRect(list, &client);
  ListView_SetColumnWidth(list, 0, kNameColumnWidth);
  // A client rectangle starts at 0, so its right edge is the full width: with 300 pixels the
  // description gets 300 - 90 = 210.
  ListView_SetColumnWidth(list, 1, client.right - kNameColumnWidth);
  GeneratedObjectArray& records = wizard.generated();
  for (int row = 0; row < records.Count(); ++row) {
    const GeneratedObject* record = records.At(row);
    std::wstring name = platform::Utf8ToWide(record->name);
    std::wstring description =
        platform::Utf8ToWide(record->description != nullptr ? record->description : "");
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = name.data();
    // The row has to exist before the description can be set as its second column.
    ListView_InsertItem(list, &item);
    ListView_SetItemText(list, row, 1, description.data());
  }
  if (records.Count() > 0) {
    // With the first row selected and focused, F2 has a name to edit without a click first.
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

// The end of an edit of row `row`'s name: the row shows the name its record took.
void EndNameEdit(HWND page, FormWizard& wizard, int row, const wchar_t* text) {
  GeneratedObject* record = wizard.generated().At(row);
  // The list passes a null text when the user cancels the edit; the record then keeps its name.
  if (record == nullptr || text == nullptr) return;
  std::string name = platform::WideToUtf8(text);
  HWND sheet = GetParent(page);
  // When the rename is refused the row is left alone. It still shows the old name, because the
  // page answers the end of every edit with FALSE.
  if (!RenameGeneratedObject(*record, wizard.connection(), sheet, name.c_str())) return;
  std::wstring shown = platform::Utf8ToWide(record->name);  // as kept (31 bytes at most)
  ListView_SetItemText(GetDlgItem(page, IDC_OBJECTS_LIST), row, 0, shown.data());
}

// Next on page 154: true when the generation succeeded.
bool GenerateObjects(HWND page, FormWizard& wizard) {
  // Message boxes and the generation get the sheet as owner, not the page, since the sheet is the
  // top-level window to be disabled meanwhile.
  HWND sheet = GetParent(page);
  if (wizard.webservers() == nullptr || wizard.webservers()->Selected() == nullptr) {
    ShowMessageBox(sheet,
                   "Není vybrán webserver, se kterým mají spolupracovat vytvářené objekty! "
                   "Webserver vyberte tlačítkem 'Vybrat...'",
                   kCaptionWizardError, MB_OK | MB_ICONERROR);
    // Puts the user on the button that resolves the message just shown.
    SetFocus(GetDlgItem(page, IDC_OBJECTS_CHOOSE));
    return false;
  }
  // Only kDone lets the sheet move on. kNothingMade stays on the page, and kUnfinished leaves the
  // switch to close the sheet.
  switch (RunGenerationOf(sheet, wizard)) {
    case GenerationResult::kDone:
      return true;
    case GenerationResult::kNothingMade:
      // Nothing was made: the page stays with Back and Next, so the user may go back to
      // the answers or try again.
      return false;
    case GenerationResult::kUnfinished:
      break;
  }
  // Posted rather than sent, so the sheet handles the press after it has finished with the current
  // Next notification. The false returned below keeps the page in place until then.
  PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);  // objects made: the run ends
  return false;
}

// Notifications come from two sources, told apart by the control id: the objects list, which deals
// with renaming, and the sheet, which deals with page changes. A null page parameter leaves the
// message unhandled.
INT_PTR CALLBACK GeneratedObjectsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* windows = PageParameter<FinalSheetWindows>(page, message, lparam);
  if (windows == nullptr) return FALSE;
  // Popup help sees each message first; what it takes never reaches the switch below.
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  FormWizard& wizard = *windows->state->wizard;
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowTextUtf8(GetDlgItem(page, IDC_OBJECTS_SUMMARY),
                        wizard.summary_caption() != nullptr ? wizard.summary_caption() : "");
      HWND list = GetDlgItem(page, IDC_OBJECTS_LIST);
      // Highlights the description together with the name; otherwise only the first column would
      // show the selection.
      ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
      AddColumn(list, 0, "jméno", kNameColumnWidth);
      // This width is provisional: FillGeneratedObjects gives the column the remaining space each
      // time the page becomes active.
      AddColumn(list, 1, "popis", kNameColumnWidth);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDC_OBJECTS_CHOOSE && HIWORD(wparam) == BN_CLICKED) {
        // The text is refreshed only when the connection wizard reports success, as otherwise the
        // sentence on the page still applies.
        if (RunConnectionWizard(GetParent(page), wizard.connection(), wizard.webservers())) {
          ShowSelectedWebserverText(page, wizard);
        }
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->idFrom == IDC_OBJECTS_LIST) {
        HWND list = header->hwndFrom;
        switch (header->code) {
          case LVN_KEYDOWN:
            if (reinterpret_cast<NMLVKEYDOWN*>(lparam)->wVKey == VK_F2) {
              // The search starts before the first row, so it gives the first selected row, or -1
              // when none is selected and F2 does nothing.
              int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
              if (row >= 0) ListView_EditLabel(list, row);
            }
            return TRUE;
          case LVN_BEGINLABELEDITW: {
            int row = reinterpret_cast<NMLVDISPINFOW*>(lparam)->item.iItem;
            GeneratedObject* record = wizard.generated().At(row);
            // The record decides whether its name may change; a row without a record is not
            // editable either.
            bool editable = record != nullptr && record->editable != 0;
            if (editable) {
              // The edit control already exists when this notification arrives, so the limit can
              // be set here. It counts characters while the record counts bytes: 31 letters "ř"
              // pass the limit but take 62 bytes in UTF-8, which is why the row is later rewritten
              // from the record.
              SendMessageW(ListView_GetEditControl(list), EM_LIMITTEXT, kEditedNameLimit, 0);
            }
            // The sense is inverted for this notification: TRUE forbids the edit and FALSE allows
            // it.
            SetResult(page, editable ? FALSE : TRUE);
            return TRUE;
          }
          case LVN_ENDLABELEDITW: {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(lparam);
            EndNameEdit(page, wizard, info->item.iItem, info->item.pszText);
            // FALSE makes the list discard the typed text. TRUE would put it over the name that
            // EndNameEdit has just written.
            SetResult(page, FALSE);  // the row shows the name the record took
            return TRUE;
          }
        }
        return FALSE;
      }
      switch (header->code) {
        case PSN_SETACTIVE:
          // Activation also happens on a return from a later page, so the rows are read from the
          // records again rather than trusted to be current.
          FillGeneratedObjects(page, wizard);
          ShowSelectedWebserverText(page, wizard);
          PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
          SetResult(page, 0);
          return TRUE;
        case PSN_WIZNEXT:
          // 0 lets the sheet go to the next page, -1 keeps this one.
          SetResult(page, GenerateObjects(page, wizard) ? 0 : -1);
          return TRUE;
        case PSN_WIZBACK:
          // The entry point shows the wizard's pages again from their last one.
          windows->state->back = 1;
          // This is the sheet's first page, so Back has no page to go to here. The sheet is closed
          // as if cancelled, and the mark set above tells the two apart.
          PostMessageW(GetParent(page), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
          SetResult(page, -1);
          return TRUE;
        case PSN_HELP:
          ShowHelpTopic(kHelpGeneratedObjects);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// ---- Page 173 ------------------------------------------------------------------------

bool KeepChecked(HWND page) {
  return IsDlgButtonChecked(page, IDC_KEEP_YES) == BST_CHECKED;
}

// The configuration of the combo's selected item (its list index is the item's data);
// -1 when no item is selected.
int FindSavedConfigurationByItem(HWND page, const SavedConfigurationArray& configurations) {
  // The position in the combo need not equal the index in the array. If the combo sorts, entries
  // "Zakázky" (0) and "Adresy" (1) are listed with "Adresy" at position 0, whose item data is
  // still 1.
  HWND combo = GetDlgItem(page, IDC_KEEP_NAME);
  LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (item == CB_ERR) return -1;
  auto index = static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
  // The range check also turns a failed query, which gives CB_ERR (-1), into "no configuration".
  return index >= 0 && index < configurations.Count() ? index : -1;
}

// Refilling drops the selection, so callers must update the menu button and the status text
// afterwards, as EnableSaveControls does.
void FillSavedConfigurationCombo(HWND page, FinalSheetWindows& windows) {
  HWND combo = GetDlgItem(page, IDC_KEEP_NAME);
  // While this is set, TakeTypedName ignores edit notifications, so the page's own changes are not
  // mistaken for typing.
  windows.filling = true;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const SavedConfigurationArray& configurations = *windows.state->configurations;
  for (int i = 0; i < configurations.Count(); ++i) {
    std::wstring name = platform::Utf8ToWide(configurations.At(i)->name());
    LRESULT item = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The array index is attached to the position CB_ADDSTRING returned, which can differ from i
    // when the combo sorts.
    SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), i);
  }
  windows.filling = false;
  windows.name_fresh = true;
}

// The menu acts on a kept entry, so the button needs both a usable combo and a selected item. It
// reads the combo's enabled state, so that has to be set before this call.
void UpdateSavedEntryMenuButton(HWND page, const FinalSheetWindows& windows) {
  bool enabled = IsWindowEnabled(GetDlgItem(page, IDC_KEEP_NAME)) &&
                 FindSavedConfigurationByItem(page, *windows.state->configurations) >= 0;
  EnableWindow(GetDlgItem(page, IDC_KEEP_MENU), enabled);
}

// The status is shown only while keeping is chosen. It depends on whether an existing entry is
// selected or a new name is typed.
void UpdateSaveStatusText(HWND page, const FinalSheetWindows& windows) {
  bool shown = KeepChecked(page);
  for (int control : {IDC_KEEP_STATUS_LABEL, IDC_KEEP_STATUS}) {
    ShowWindow(GetDlgItem(page, control), shown ? SW_SHOW : SW_HIDE);
  }
  if (!shown) return;
  int selected = FindSavedConfigurationByItem(page, *windows.state->configurations);
  // A selected entry's name is taken from the array, because during CBN_SELCHANGE the combo's edit
  // field still holds the previous text.
  std::string name = selected >= 0 ? windows.state->configurations->At(selected)->name()
                                   : WindowText(GetDlgItem(page, IDC_KEEP_NAME));
  SetWindowTextUtf8(GetDlgItem(page, IDC_KEEP_STATUS), SaveStatusText(selected >= 0, name));
}

// Brings all dependent controls in line with the Yes/No choice. The combo is enabled or disabled
// first, because the menu button's state is derived from it.
void EnableSaveControls(HWND page, const FinalSheetWindows& windows) {
  bool keep = KeepChecked(page);
  for (int control :
       {IDC_KEEP_NAME_LABEL, IDC_KEEP_NAME, IDC_KEEP_DESCRIPTION_LABEL, IDC_KEEP_DESCRIPTION}) {
    EnableWindow(GetDlgItem(page, control), keep);
  }
  UpdateSavedEntryMenuButton(page, windows);
  UpdateSaveStatusText(page, windows);
}

// The first change of the typed name after a choice: the choice and its description go,
// the typed text stays with the caret at its end.
void TakeTypedName(HWND page, FinalSheetWindows& windows) {
  if (windows.filling) return;
  if (windows.name_fresh) {
    // Later keystrokes skip this block until the next choice or refill, so a description the user
    // writes for the new name is not erased.
    windows.name_fresh = false;
    HWND combo = GetDlgItem(page, IDC_KEEP_NAME);
    // Read before the selection is removed, since CB_SETCURSEL with -1 also clears the edit field.
    std::string typed = WindowText(combo);
    windows.filling = true;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextUtf8(combo, typed);
    // The caret position counts UTF-16 units, not UTF-8 bytes: "Účet" is 6 bytes but 4 units, so
    // the caret goes to 4.
    int end = static_cast<int>(platform::Utf8ToWide(typed).size());
    // Equal start and end place the caret without selecting anything; a selection would be
    // overwritten by the next key.
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(end, end));
    windows.filling = false;
    SetDlgItemTextW(page, IDC_KEEP_DESCRIPTION, L"");
  }
  UpdateSavedEntryMenuButton(page, windows);
  UpdateSaveStatusText(page, windows);
}

// Shows the chosen entry's description, or an empty field if it has none, and arms name_fresh so
// that the next typing detaches from this entry.
void TakeChosenEntry(HWND page, FinalSheetWindows& windows) {
  int selected = FindSavedConfigurationByItem(page, *windows.state->configurations);
  const SavedConfiguration* entry = windows.state->configurations->At(selected);
  SetWindowTextUtf8(
      GetDlgItem(page, IDC_KEEP_DESCRIPTION),
      entry != nullptr && entry->description() != nullptr ? entry->description() : "");
  windows.name_fresh = true;
  UpdateSavedEntryMenuButton(page, windows);
  UpdateSaveStatusText(page, windows);
}

// Carries out one command of the entry menu on configuration `selected`. Rename and delete refill
// the combo and so end with no entry selected; updating the description keeps the selection.
void RunEntryCommand(HWND page, FinalSheetWindows& windows, int selected, UINT command) {
  SavedConfigurationArray& configurations = *windows.state->configurations;
  SavedConfiguration* entry = configurations.At(selected);
  if (entry == nullptr) return;
  switch (command) {
    case IDM_KEEP_RENAME: {
      SavedConfigurationItem node(entry->name(), entry->description(), selected);
      (void)RunRenameConfigurationDialog(GetParent(page), configurations, node);
      // Done whatever the dialog's outcome, so the choice is dropped even when the name was not
      // changed.
      FillSavedConfigurationCombo(page, windows);
      break;
    }
    case IDM_KEEP_UPDATE: {
      std::string description = WindowText(GetDlgItem(page, IDC_KEEP_DESCRIPTION));
      // An empty field is stored as no description (null), the same form KeepOnFinish uses.
      if (!entry->SetDescription(description.empty() ? nullptr : description.c_str())) {
        ShowMessageBox(page, kNoMemoryText, kCaptionWizardError, MB_OK | MB_ICONWARNING);
      }
      // Neither the list nor the selection changed, so the refresh after the switch is not needed.
      return;
    }
    case IDM_KEEP_DELETE:
      if (ShowMessageBox(GetParent(page), "Skutečně smazat vybrané parametry?",
                         kCaptionWizardQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
      }
      // `entry` must not be used after this. The item data in the combo still reflects the array
      // before the deletion, so the refill has to come before any lookup.
      configurations.DeleteElement(entry);
      FillSavedConfigurationCombo(page, windows);
      SetDlgItemTextW(page, IDC_KEEP_DESCRIPTION, L"");
      break;
  }
  // After a refill nothing is selected, so this disables the menu button and rewrites the status.
  EnableSaveControls(page, windows);
}

void OpenEntryMenu(HWND page, FinalSheetWindows& windows) {
  int selected = FindSavedConfigurationByItem(page, *windows.state->configurations);
  if (selected < 0) return;
  RECT button = {};
  GetWindowRect(GetDlgItem(page, IDC_KEEP_MENU), &button);
  // The menu opens under the button, a third of its width in: edges at 300 and 324 give x = 308.
  int x = button.left + (button.right - button.left) / 3;
  // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND, which
  // the page would not recognise. 0 means the menu was dismissed.
  UINT command = static_cast<UINT>(TrackPopupMenu(windows.entry_menu,
                                                  TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, x,
                                                  button.bottom, 0, page, nullptr));
  if (command != 0) RunEntryCommand(page, windows, selected, command);
}

void ShowKeepMessage(HWND page, const char* text, UINT icon) {
  ShowMessageBox(GetParent(page), text, kCaptionWizardError, MB_OK | icon);
}

constexpr const char kKeepFailedText[] =
    "Nelze uschovat tyto parametry, nemáte dostatek práv k této aplikaci, nebo není dost "
    "volné paměti.";

// Finish on page 173: true when the sheet may close.
bool KeepOnFinish(HWND page, FinalSheetWindows& windows) {
  // With "No" chosen there is nothing to store and the sheet closes at once.
  if (!KeepChecked(page)) return true;
  FinalSheetState& state = *windows.state;
  std::string description = WindowText(GetDlgItem(page, IDC_KEEP_DESCRIPTION));
  // Points into `description`, which must therefore stay unchanged until KeepAnswers returns.
  const char* kept_description = description.empty() ? nullptr : description.c_str();
  int selected = FindSavedConfigurationByItem(page, *state.configurations);
  std::string name = WindowText(GetDlgItem(page, IDC_KEEP_NAME));
  // Overwriting needs consent. Any answer but Yes returns to the page with the name and
  // description as they were.
  if (selected >= 0) {
    std::string question = std::string("Chcete přepsat dříve uschované parametry \"") +
                           state.configurations->At(selected)->name() + "\" novými?";
    if (ShowMessageBox(GetParent(page), question.c_str(), kCaptionWizardQuestion,
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return false;
    }
  }
  // Only kKept and kNotKept close the sheet; the other results explain themselves in a message and
  // leave the page open for another try.
  switch (KeepAnswers(*state.wizard, *state.configurations, true, selected, name.c_str(),
                      kept_description)) {
    case KeepResult::kKept:
    case KeepResult::kNotKept:
      return true;
    case KeepResult::kEmptyName:
      ShowKeepMessage(page, "Zadejte pojmenování parametrů.", MB_ICONWARNING);
      SetFocus(GetDlgItem(page, IDC_KEEP_NAME));
      return false;
    case KeepResult::kNoMemory:
      ShowKeepMessage(page,
                      "Nedostatek paměti. Ukončete, prosím, některé aplikace a zkuste operaci "
                      "znovu.",
                      MB_ICONWARNING);
      return false;
    case KeepResult::kSaveFailed:
      ShowKeepMessage(page, kKeepFailedText, MB_ICONERROR);
      return false;
  }
  return false;
}

// AppendMenuW copies the string, so the temporary wide text may go when this returns.
void AppendMenuText(HMENU menu, UINT command, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text);
  AppendMenuW(menu, MF_STRING, command, wide.c_str());
}

// Sets up what lasts for the page's lifetime. The combo's entries and the enabled states are left
// to PSN_SETACTIVE.
void InitSaveParametersPage(HWND page, FinalSheetWindows& windows) {
  SendDlgItemMessageW(page, IDC_KEEP_NAME, CB_LIMITTEXT, kKeptNameLimit, 0);
  CheckDlgButton(page, IDC_KEEP_NO, BST_CHECKED);
  CheckDlgButton(page, IDC_KEEP_YES, BST_UNCHECKED);
  windows.menu_icon = static_cast<HICON>(
      LoadImageW(Instance(), MAKEINTRESOURCEW(IDI_SAVED_ENTRY_MENU), IMAGE_ICON, 16, 16, 0));
  SendDlgItemMessageW(page, IDC_KEEP_MENU, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(windows.menu_icon));
  // The guard keeps a repeated initialisation from making a second menu and losing the first
  // handle.
  if (windows.entry_menu == nullptr) {
    windows.entry_menu = CreatePopupMenu();
    AppendMenuText(windows.entry_menu, IDM_KEEP_RENAME, "&Přejmenovat...");
    AppendMenuText(windows.entry_menu, IDM_KEEP_DELETE, "&Odstranit");
    AppendMenuText(windows.entry_menu, IDM_KEEP_UPDATE, "&Aktualizovat popis");
    windows.delete_mark = static_cast<HBITMAP>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(IDB_DELETE_MARK), IMAGE_BITMAP, 0, 0, 0));
    // Without the bitmap the command still works, merely without its mark. The same picture serves
    // the checked and unchecked states.
    if (windows.delete_mark != nullptr) {
      SetMenuItemBitmaps(windows.entry_menu, IDM_KEEP_DELETE, MF_BYCOMMAND, windows.delete_mark,
                         windows.delete_mark);
    }
  }
}

INT_PTR CALLBACK SaveParametersPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* windows = PageParameter<FinalSheetWindows>(page, message, lparam);
  if (windows == nullptr) return FALSE;
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      InitSaveParametersPage(page, *windows);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_KEEP_NO:
        case IDC_KEEP_YES:
          EnableSaveControls(page, *windows);
          return TRUE;
        case IDC_KEEP_NAME:
          // Choosing from the list and typing are separate notifications with opposite effects:
          // one loads an entry's description, the other lets go of the entry.
          if (HIWORD(wparam) == CBN_SELCHANGE) TakeChosenEntry(page, *windows);
          if (HIWORD(wparam) == CBN_EDITCHANGE) TakeTypedName(page, *windows);
          return TRUE;
        case IDC_KEEP_MENU:
          if (HIWORD(wparam) == BN_CLICKED) OpenEntryMenu(page, *windows);
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      switch (reinterpret_cast<NMHDR*>(lparam)->code) {
        case PSN_SETACTIVE:
          // Filling comes first, because EnableSaveControls reads the combo's selection for the
          // button and the status.
          FillSavedConfigurationCombo(page, *windows);
          EnableSaveControls(page, *windows);
          PropSheet_SetWizButtons(GetParent(page), PSWIZB_FINISH);
          SetResult(page, 0);
          return TRUE;
        case PSN_WIZFINISH:
          // Here TRUE stops the sheet from finishing, so the result of KeepOnFinish is inverted.
          SetResult(page, KeepOnFinish(page, *windows) ? FALSE : TRUE);
          return TRUE;
        case PSN_HELP:
          ShowHelpTopic(kHelpSaveParameters);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// ---- Dialog 156 ----------------------------------------------------------------------

// The dialog's end code of each result: never 0 or -1, which DialogBoxParamW gives when the
// dialog cannot be shown (the steps have not run then).
constexpr GenerationResult kGenerationResults[] = {
    GenerationResult::kDone, GenerationResult::kNothingMade, GenerationResult::kUnfinished};
// The shift by one keeps a result whose value is 0 apart from the 0 of a failed call: it becomes
// 1.
INT_PTR EndCodeOf(GenerationResult result) {
  return 1 + static_cast<INT_PTR>(result);
}

// Runs the generation from a timer and closes itself; it handles no command, so only the timer
// branches end it. Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no wizard
// stored and get default handling.
INT_PTR CALLBACK GeneratingDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  auto* wizard = reinterpret_cast<FormWizard*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (wizard == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // The delay lets the window appear and paint before the generation occupies its thread.
      SetTimer(dialog, kGenerateTimer, kGenerateDelayMs, nullptr);
      return TRUE;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      // Tells Windows the cursor is settled; otherwise default processing would put the arrow
      // back.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_TIMER:
      if (wparam == kGenerateTimer) {
        // A timer repeats until killed. Stopping it before the work keeps a message loop run
        // during the steps from starting the generation again.
        KillTimer(dialog, kGenerateTimer);
        GenerationResult result = GenerateInOneTransaction(dialog, *wizard);
        if (result == GenerationResult::kDone) {
          // Success stays visible for a second before the dialog closes; other results end it
          // immediately.
          SetTimer(dialog, kCloseTimer, kCloseDelayMs, nullptr);
        } else {
          EndDialog(dialog, EndCodeOf(result));
        }
      } else if (wparam == kCloseTimer) {
        KillTimer(dialog, kCloseTimer);
        EndDialog(dialog, EndCodeOf(GenerationResult::kDone));
      }
      return TRUE;
  }
  return FALSE;
}

}  // namespace

// Blocks until the dialog ends, which is why the wizard can be passed by address. The end code is
// matched against each result's code, and 0 or -1 matches none of them.
GenerationResult RunGeneratingDialog(HWND owner, FormWizard& wizard) {
  INT_PTR ended = DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_GENERATING), owner,
                                  GeneratingDialogProc, reinterpret_cast<LPARAM>(&wizard));
  for (GenerationResult result : kGenerationResults) {
    if (ended == EndCodeOf(result)) return result;
  }
  return GenerationResult::kNothingMade;  // the dialog was not shown: nothing ran
}

void RunFinalSheet(HWND parent, FinalSheetState& state) {
  // The pages receive the address of this local, so it must outlive the sheet, and its handles can
  // be freed only after RunWizardSheet returns.
  FinalSheetWindows windows;
  windows.state = &state;
  PROPSHEETPAGEW pages[3] = {};
  InitPropertySheetPage(&pages[0], Instance(), IDD_GENERATED_OBJECTS, GeneratedObjectsPageProc,
                        reinterpret_cast<LPARAM>(&windows));
  InitHtmlOutputPage(&pages[1], Instance(), state.wizard);
  InitPropertySheetPage(&pages[2], Instance(), IDD_SAVE_PARAMETERS, SaveParametersPageProc,
                        reinterpret_cast<LPARAM>(&windows));
  // The answers of a wizard that is never kept are not offered for keeping.
  int count = state.wizard->keepable() ? 3 : 2;
  (void)RunWizardSheet(parent, pages, count, 0);
  // The menu goes before the bitmap it displays. All three handles are still null if page 173 was
  // never initialised, for example when it was not offered.
  if (windows.entry_menu != nullptr) DestroyMenu(windows.entry_menu);
  if (windows.delete_mark != nullptr) DeleteObject(windows.delete_mark);
  if (windows.menu_icon != nullptr) DestroyIcon(windows.menu_icon);
}

}  // namespace dv::ui
