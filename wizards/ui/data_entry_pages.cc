// The data entry wizard's pages: thin layers over the page rules, which decide; the pages
// show the answers and hand the rules what the user chose.
#include "wizards/ui/data_entry_pages.h"

#include <memory>
#include <string>
#include <vector>

#include "designer/ui/designer_ids.h"
#include "designer/ui/help.h"
#include "designer/ui/property_sheet_page.h"
#include "outside/dvkernel/dvkernel.h"
#include "outside/dvprezen/dvprezen_services.h"
#include "outside/dvviewed/dvviewed.h"
#include "platform/wide_text.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/input_pages.h"
#include "wizards/data_entry/key_column.h"
#include "wizards/ui/column_check_list.h"
#include "wizards/ui/data_entry_ids.h"
#include "wizards/ui/field_dialogs.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/page_controls.h"
#include "wizards/ui/reorder_list.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

using platform::Utf8ToWide;

// Limits typing in the new table's name on page 147 and in the key column combo on page 171. Text
// a program sets is not cut by it.
constexpr int kTableNameMax = 31;
// Page 149's fixed column widths (pixels).
constexpr int kFieldNameWidth = 70;
constexpr int kFieldTypeWidth = 70;

// What the five pages share while the sheet is open.
struct InputPagesState {
  // Not owned. Its settings() hold the answers of all five pages, so a page reads them on arrival
  // and the next page finds what this one stored.
  FW_Input* wizard = nullptr;
  // The templates' module; page 149 also loads its arrow icons from it and passes it on to the
  // field dialogs.
  HINSTANCE instance = nullptr;
};

// The parameter is the pointer InputWizardPages put into each page's record, so all five
// procedures get the same state. Windows sends a dialog some messages before WM_INITDIALOG, when
// no pointer may be known yet, so each procedure has to test for null.
InputPagesState* StateOf(HWND page, UINT message, LPARAM lparam) {
  return reinterpret_cast<InputPagesState*>(PageRecordParameter(page, message, lparam));
}

// The buttons belong to the sheet, which is the page's parent, and keep their last setting across
// pages. Each page therefore sets its own on PSN_SETACTIVE.
void SetButtons(HWND page, DWORD buttons) { PropSheet_SetWizButtons(GetParent(page), buttons); }

// ---- 147: the table ----

void FillTables(HWND page, InputPagesState& state) {
  // Runs on each arrival and again after a table was designed, so that a new table gets into the
  // list. The stored table is selected last because it has to be listed before it can be chosen.
  HWND combo = GetDlgItem(page, IDC_INPUT_TABLE);
  (void)FillObjectCombo(state.wizard->connection(), 0, combo, 1, 1, nullptr);
  SelectComboItem(page, IDC_INPUT_TABLE, state.wizard->settings().table_name);
}

// The box decides which of the two controls gives the table: ticked, the edit for a new name;
// clear, the combo of existing tables. One of them is enabled at a time.
void EnableInputTableControls(HWND page) {
  bool create = IsItemChecked(page, IDC_INPUT_NEW_TABLE);
  EnableItem(page, IDC_INPUT_TABLE, !create);
  EnableItem(page, IDC_INPUT_NEW_NAME, create);
}

INT_PTR CALLBACK InputTablePageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  InputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(page, IDC_INPUT_NEW_NAME, EM_LIMITTEXT, kTableNameMax, 0);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    if (LOWORD(wparam) == IDC_INPUT_NEW_TABLE && HIWORD(wparam) == BN_CLICKED) {
      EnableInputTableControls(page);
      // Focus moves to the control that has just been enabled. The enabling has to come first, or
      // the focus would go to a control that still takes no keys.
      FocusWithText(page, IsItemChecked(page, IDC_INPUT_NEW_TABLE) ? IDC_INPUT_NEW_NAME
                                                                    : IDC_INPUT_TABLE);
      return TRUE;
    }
    return FALSE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpInputTable);
      return TRUE;
    case PSN_SETACTIVE:
      FillTables(page, *state);
      EnableInputTableControls(page);
      SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
      return LeavePage(page);
    case PSN_WIZBACK:
      // This is the sheet's first page, so Back leads out of it to the catalogue. The other pages
      // leave PSN_WIZBACK unhandled and the sheet steps back by itself.
      return ReturnToCatalogueFrom(page, state->wizard);
    case PSN_WIZNEXT: {
      InputTableChoice choice;
      choice.create_new = IsItemChecked(page, IDC_INPUT_NEW_TABLE);
      choice.new_name = ItemText(page, IDC_INPUT_NEW_NAME);
      choice.selected = ComboChoice(page, IDC_INPUT_TABLE);
      // A snapshot of the names as they stood before `design` runs, since that call refills the
      // combo.
      choice.listed = ComboItems(page, IDC_INPUT_TABLE);
      void* connection = state->wizard->connection();
      // Handed to the page rule, which calls it when a table is to be created. The designer's own
      // result is dropped: what counts is whether the name can be selected in the refilled combo,
      // so a designer closed without saving counts as no table. It captures locals by reference
      // and must not be kept beyond this call.
      auto design = [&](const std::string& name) {
        (void)DesignTable(connection, -1, name.c_str(), GetParent(page), nullptr, 0, 0);
        FillTables(page, *state);
        return SelectComboItem(page, IDC_INPUT_TABLE, name);
      };
      bool stay = false;
      // Three outcomes: a refusal shows its message and keeps the page; `stay` keeps the page
      // without a message and empties the new name; otherwise the sheet goes on.
      DialogAnswer answer = InputTablePageNext(state->wizard->settings(), choice, design, &stay);
      if (!answer.ok) {
        ShowAnswer(page, answer);
        return StayOnPage(page);
      }
      if (stay) {
        SetItemText(page, IDC_INPUT_NEW_NAME, "");
        return StayOnPage(page);
      }
      // The new table exists now, so the page goes back to choosing an existing one. Otherwise a
      // user who came back and pressed Next would ask for the same table again. Clearing the box
      // from code sends no BN_CLICKED, so the controls have to be enabled by hand.
      if (choice.create_new) {
        CheckItem(page, IDC_INPUT_NEW_TABLE, false);
        SetItemText(page, IDC_INPUT_NEW_NAME, "");
        EnableInputTableControls(page);
      }
      return LeavePage(page);
    }
  }
  return FALSE;
}

// ---- 148: the columns ----

void ShowColumnRows(HWND list, const InputSettings& settings) {
  // Rows are added in the order of settings.columns, so row i stands for column i. PSN_WIZNEXT
  // relies on this when it passes the check marks by position.
  ListView_DeleteAllItems(list);
  for (const WizardColumn& column : settings.columns)
    AddColumnCheckRow(list, column.name, ColumnTypeName(column.type), column.selected != 0);
}

INT_PTR CALLBACK InputColumnsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  InputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  HWND list = GetDlgItem(page, IDC_INPUT_LIST);
  InputSettings& settings = state->wizard->settings();
  if (message == WM_INITDIALOG) {
    InstallColumnCheckList(list);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    if (HIWORD(wparam) == BN_CLICKED &&
        (LOWORD(wparam) == IDC_INPUT_ALL || LOWORD(wparam) == IDC_INPUT_NONE)) {
      // Both buttons share this call: the comparison gives true for "all" and false for "none".
      // The marks change in the list alone and reach the settings with Next.
      CheckAllColumnRows(list, LOWORD(wparam) == IDC_INPUT_ALL);
      return TRUE;
    }
    return FALSE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpInputColumns);
      return TRUE;
    case PSN_SETACTIVE:
      // The columns are read again just when the table has changed. Otherwise the rows are rebuilt
      // from settings.columns with the marks stored by the last Next; marks changed before a Back
      // are not kept.
      if (InputTableChanged()) {
        ListView_DeleteAllItems(list);
        DialogAnswer listed = ListInputColumns(state->wizard->connection(), settings);
        // Without columns there is nothing to go on with, so the page opens with an empty list and
        // Back as its one direction.
        if (!listed.ok) {
          ShowAnswer(page, listed);
          SetButtons(page, PSWIZB_BACK);
          return LeavePage(page);
        }
      }
      ShowColumnRows(list, settings);
      SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
      return LeavePage(page);
    case PSN_WIZNEXT: {
      // One entry per row, in row order: with three columns and the second one unticked the rule
      // gets {true, false, true}.
      std::vector<bool> checked;
      for (int row = 0; row < ListView_GetItemCount(list); ++row)
        checked.push_back(IsColumnRowChecked(list, row));
      DialogAnswer answer = InputColumnsPageNext(settings, checked);
      if (!answer.ok) {
        ShowAnswer(page, answer);
        return StayOnPage(page);
      }
      return LeavePage(page);
    }
  }
  return FALSE;
}

// ---- 149: the fields' order and properties ----

void SetFieldRow(HWND list, int row, const FWI_selcol& field, bool insert) {
  // With `insert` a new row is made, without it the texts of an existing row are replaced. The
  // wide strings in `cells` must live until the list has copied them, which it does within each
  // call.
  FieldProperties shown = field.DescribeProperties();
  std::wstring cells[] = {Utf8ToWide(field.name), Utf8ToWide(ColumnTypeName(field.type)),
                          Utf8ToWide(shown.properties), Utf8ToWide(shown.condition)};
  if (insert) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = cells[0].data();
    ListView_InsertItem(list, &item);
  } else {
    ListView_SetItemText(list, row, 0, cells[0].data());
  }
  // Inserting an item sets its first column only; the other three cells are subitems and are
  // written afterwards in both cases.
  for (int column = 1; column < 4; ++column)
    ListView_SetItemText(list, row, column, cells[column].data());
}

// For the last column this width means the longer of its contents and the header, or the rest of
// the list if that is wider. It has to be asked for again whenever the rows' texts change, because
// the list does not keep it up to date.
void SizeConditionColumn(HWND list) {
  ListView_SetColumnWidth(list, 3, LVSCW_AUTOSIZE_USEHEADER);
}

void AddFieldColumns(HWND list) {
  RECT client = {};
  GetClientRect(list, &client);
  const wchar_t* headers[] = {L"n\u00e1zev", L"typ", L"vlastnosti", L"podm\u00ednka"};
  // In a list 400 pixels wide the properties get (400 - 70 - 70) / 2 = 130. The 60 of the last
  // column is provisional: SizeConditionColumn replaces it once rows are shown.
  int widths[] = {kFieldNameWidth, kFieldTypeWidth,
                  (client.right - kFieldNameWidth - kFieldTypeWidth) / 2, 60};
  for (int i = 0; i < 4; ++i) {
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(headers[i]);
    column.cx = widths[i];
    ListView_InsertColumn(list, i, &column);
  }
}

// Gives -1 when no row has the focus, as in an empty list. Moving and editing go by the focused
// row, not by the selected one.
int FocusedRow(HWND list) { return ListView_GetNextItem(list, -1, LVNI_FOCUSED); }

void FocusRow(HWND list, int row) {
  // Index -1 addresses all rows. Without this the row left behind could stay selected next to the
  // new one.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  ListView_EnsureVisible(list, row, FALSE);
}

void UpdateFieldOrderButtons(HWND page) {
  HWND list = GetDlgItem(page, IDC_INPUT_LIST);
  FieldOrderButtons buttons = FieldOrderButtonsFor(FocusedRow(list), ListView_GetItemCount(list));
  EnableItem(page, IDC_INPUT_UP, buttons.up);
  EnableItem(page, IDC_INPUT_DOWN, buttons.down);
  EnableItem(page, IDC_INPUT_PROPERTIES, buttons.properties);
}

// Establishes the rule the page works by: row i shows fields[i]. Deleting the rows also drops the
// focused one, so the caller has to update the order buttons afterwards.
void ShowFieldRows(HWND page, const FormFieldList& fields) {
  HWND list = GetDlgItem(page, IDC_INPUT_LIST);
  ListView_DeleteAllItems(list);
  for (size_t i = 0; i < fields.size(); ++i)
    SetFieldRow(list, static_cast<int>(i), fields[i], true);
  SizeConditionColumn(list);
}

// The fields are swapped first and the list follows, so both stay in the same order. An unchanged
// row number means nothing moved, and returning then also keeps a row of -1 from being used as an
// index. With row 2 focused and step -1, an answer of 1 has rows 2 and 1 rewritten and the focus
// put on row 1.
void MoveFieldRow(HWND page, FormFieldList& fields, int step) {
  HWND list = GetDlgItem(page, IDC_INPUT_LIST);
  int from = FocusedRow(list);
  int to = SwapFieldRows(fields, from, step);
  if (to == from) return;
  SetFieldRow(list, from, fields[static_cast<size_t>(from)], false);
  SetFieldRow(list, to, fields[static_cast<size_t>(to)], false);
  FocusRow(list, to);
  UpdateFieldOrderButtons(page);
}

void EditSelectedField(HWND page, InputPagesState& state) {
  HWND list = GetDlgItem(page, IDC_INPUT_LIST);
  int row = FocusedRow(list);
  FormFieldList& fields = state.wizard->settings().fields;
  if (row < 0 || static_cast<size_t>(row) >= fields.size()) return;
  // The answer 1 means the field was changed. After a cancel or a refusal the row still shows the
  // truth and is left alone.
  if (EditFormFieldProperties(page, state.instance, fields, row) == 1) {
    SetFieldRow(list, row, fields[static_cast<size_t>(row)], false);
    SizeConditionColumn(list);
  }
}

INT_PTR CALLBACK InputFieldsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  InputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  HWND list = GetDlgItem(page, IDC_INPUT_LIST);
  // A reference into the wizard's settings: moves, drops and edits change the answers at once.
  // That is why this page has no PSN_WIZNEXT case.
  FormFieldList& fields = state->wizard->settings().fields;
  switch (message) {
    case WM_INITDIALOG: {
      ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
      AddFieldColumns(list);
      // A dragged row has moved in the list already: its field follows.
      InstallReorderList(list, kFieldDragTimer, [page, state](int from, int to) {
        (void)DropFieldRow(state->wizard->settings().fields, from, to);
        UpdateFieldOrderButtons(page);
      });
      // The library's arrow icons, shared: the system keeps them.
      for (int button : {IDC_INPUT_UP, IDC_INPUT_DOWN}) {
        int icon_id = button == IDC_INPUT_UP ? IDI_UP : IDI_DOWN;
        HANDLE icon = LoadImageW(state->instance, MAKEINTRESOURCEW(icon_id), IMAGE_ICON, 16, 16,
                                 LR_SHARED);
        SendDlgItemMessageW(page, button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (HIWORD(wparam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wparam)) {
        case IDC_INPUT_UP: MoveFieldRow(page, fields, -1); return TRUE;
        case IDC_INPUT_DOWN: MoveFieldRow(page, fields, 1); return TRUE;
        case IDC_INPUT_PROPERTIES: EditSelectedField(page, *state); return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      break;
    default:
      return FALSE;
  }
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  // Notifications of the list and of the sheet arrive through the same message. The control's id
  // tells them apart, and the list's codes must not reach the switch below.
  if (header->idFrom == IDC_INPUT_LIST) {
    if (header->code == LVN_ITEMCHANGED) {
      auto* change = reinterpret_cast<NMLISTVIEW*>(lparam);
      // Reacts when a row gains or loses the focus, not to selection alone. From no state to
      // focused and selected the XOR has the focus bit set and the buttons are updated; from
      // selected to unselected it has not.
      if ((change->uChanged & LVIF_STATE) != 0 &&
          ((change->uNewState ^ change->uOldState) & LVIS_FOCUSED) != 0)
        UpdateFieldOrderButtons(page);
    } else if (header->code == NM_DBLCLK) {
      EditSelectedField(page, *state);
    }
    return FALSE;
  }
  switch (header->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpInputFields);
      return TRUE;
    case PSN_SETACTIVE:
      ShowFieldRows(page, fields);
      UpdateFieldOrderButtons(page);
      SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
      return LeavePage(page);
  }
  return FALSE;
}

// ---- 158: the layout ----

INT_PTR CALLBACK InputLayoutPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  InputPagesState* state = StateOf(page, message, lparam);
  // One line for all other messages: WM_INITDIALOG answers TRUE, so that Windows sets the initial
  // focus, and the rest answer FALSE.
  if (state == nullptr || message != WM_NOTIFY) return message == WM_INITDIALOG;
  InputSettings& settings = state->wizard->settings();
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpInputLayout);
      return TRUE;
    case PSN_SETACTIVE:
      // Both buttons are set, since ticking one from code need not clear the other. 0 stands for
      // line breaks and 1 for table rows.
      CheckItem(page, IDC_INPUT_LINE_BREAKS, settings.layout == 0);
      CheckItem(page, IDC_INPUT_TABLE_ROWS, settings.layout == 1);
      SetItemText(page, IDC_INPUT_TITLE, settings.title);
      SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
      return LeavePage(page);
    case PSN_WIZNEXT:
      // The one button is enough, as the two layouts exclude each other. The rule returns no
      // answer to check, so Next cannot be refused here.
      InputLayoutPageNext(settings, IsItemChecked(page, IDC_INPUT_LINE_BREAKS),
                          ItemText(page, IDC_INPUT_TITLE));
      return LeavePage(page);
  }
  return FALSE;
}

// ---- 171: the page after an insert ----

void EnableKeyControls(HWND page) {
  // With "show inserted" clear all three controls are disabled. With it ticked, the new key box is
  // enabled, and the combo and its label are too unless that box is ticked. PSN_WIZFINISH reads
  // these enabled states as part of the answer, so they matter beyond the looks.
  bool show = IsItemChecked(page, IDC_INPUT_SHOW_INSERTED);
  bool create = IsItemChecked(page, IDC_INPUT_NEW_KEY);
  EnableItem(page, IDC_INPUT_NEW_KEY, show);
  EnableItem(page, IDC_INPUT_KEY_COLUMN, show && !create);
  EnableItem(page, IDC_INPUT_KEY_LABEL, show && !create);
}

void FillKeyColumnCandidates(HWND page, InputPagesState& state) {
  HWND combo = GetDlgItem(page, IDC_INPUT_KEY_COLUMN);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  std::vector<std::string> names;
  std::string problem;
  // A failure is shown but does not stop the page: whatever names there are get listed, and the
  // combo can still take the stored name.
  if (!ListKeyColumnCandidates(state.wizard->connection(), state.wizard->settings().table_name,
                               &names, &problem)) {
    ShowAnswer(page, DialogAnswer::Error(problem, 0));
  }
  for (const std::string& name : names)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(name).c_str()));
  const InputSettings& settings = state.wizard->settings();
  if (!settings.key_column.empty()) SetItemText(page, IDC_INPUT_KEY_COLUMN, settings.key_column);
}

INT_PTR CALLBACK InputKeyColumnPageProc(HWND page, UINT message, WPARAM wparam,
                                        LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  InputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  InputSettings& settings = state->wizard->settings();
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(page, IDC_INPUT_KEY_COLUMN, CB_LIMITTEXT, kTableNameMax, 0);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    if (HIWORD(wparam) == BN_CLICKED &&
        (LOWORD(wparam) == IDC_INPUT_SHOW_INSERTED || LOWORD(wparam) == IDC_INPUT_NEW_KEY)) {
      EnableKeyControls(page);
      return TRUE;
    }
    return FALSE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpInputKeyColumn);
      return TRUE;
    case PSN_SETACTIVE:
      // The boxes come before EnableKeyControls, which reads them. The new key box is not set here
      // and keeps the state the user left it in.
      CheckItem(page, IDC_INPUT_ANOTHER, settings.another_record != 0);
      CheckItem(page, IDC_INPUT_SHOW_INSERTED, settings.show_inserted != 0);
      FillKeyColumnCandidates(page, *state);
      EnableKeyControls(page);
      // With PSWIZB_FINISH the sheet reports PSN_WIZFINISH from this page, where the others get
      // PSN_WIZNEXT.
      SetButtons(page, PSWIZB_BACK | PSWIZB_FINISH);
      LabelFinishAsNext(page);
      return LeavePage(page);
    case PSN_WIZFINISH: {
      // The enabled states go along with the values, so that the rule can ignore what stands in a
      // disabled control. A new key box ticked before "show inserted" was cleared is still
      // checked, but comes with new_key_enabled false.
      InputKeyChoice choice;
      choice.another_record = IsItemChecked(page, IDC_INPUT_ANOTHER);
      choice.combo_enabled = IsWindowEnabled(GetDlgItem(page, IDC_INPUT_KEY_COLUMN)) != FALSE;
      choice.key_column = ItemText(page, IDC_INPUT_KEY_COLUMN);
      choice.new_key_enabled = IsWindowEnabled(GetDlgItem(page, IDC_INPUT_NEW_KEY)) != FALSE;
      choice.new_key_checked = IsItemChecked(page, IDC_INPUT_NEW_KEY);
      void* connection = state->wizard->connection();
      DialogAnswer answer = InputKeyColumnPageFinish(connection, settings, choice);
      if (!answer.ok) {
        ShowAnswer(page, answer);
        return StayOnPage(page);
      }
      // Holds when the user asked for a new key column, as EnableKeyControls disables the combo
      // then. Other parts of the program are told of the sequence under its number; if it is not
      // found no notice goes out and the page still finishes.
      if (choice.new_key_enabled && choice.new_key_checked && !choice.combo_enabled) {
        DvNumber number = DV_NO_NUMBER;
        if (ObjectFind(connection, settings.sequence_name.c_str(), kDvCategorySequence,
                       &number) == 0)
          NotifyObjectCreated(connection, kDvCategorySequence, settings.sequence_name.c_str(),
                              number);
      }
      // The wizard is told before the sheet closes. A result of FALSE lets the sheet finish, and
      // returning TRUE makes it look at that result.
      state->wizard->FinishPages();
      SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

// The cast is unchecked, so this provider may be used for a wizard that really is an FW_Input.
bool InputWizardPages(FormWizard& wizard, HINSTANCE instance, WizardPages* pages) {
  auto state = std::make_shared<InputPagesState>();
  state->wizard = static_cast<FW_Input*>(&wizard);
  state->instance = instance;
  struct Page {
    int id;
    // The order of the table is the order of the pages in the sheet.
    DLGPROC procedure;
  } const kPages[kInputPageCount] = {
      {IDD_INPUT_TABLE, InputTablePageProc},   {IDD_INPUT_COLUMNS, InputColumnsPageProc},
      {IDD_INPUT_FIELDS, InputFieldsPageProc}, {IDD_INPUT_LAYOUT, InputLayoutPageProc},
      {IDD_INPUT_KEY_COLUMN, InputKeyColumnPageProc},
  };
  // Sized once before the loop, so the addresses of the records do not move while they are filled.
  pages->records.resize(kInputPageCount);
  for (int i = 0; i < kInputPageCount; ++i) {
    InitPropertySheetPage(&pages->records[static_cast<size_t>(i)], instance, kPages[i].id,
                          kPages[i].procedure, reinterpret_cast<LPARAM>(state.get()));
  }
  // The records hold a bare pointer to the state; this shared owner keeps it alive after the
  // return. `pages` therefore has to outlive the sheet.
  pages->state = state;
  return true;
}

}  // namespace dv::ui
