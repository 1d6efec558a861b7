// The data display wizard's pages: thin layers over the page rules of
// wizards/data_display/output_pages.h, which decide; the pages show the answers, read
// what the user chose and show the rules' refusals.
#include "wizards/ui/data_display_pages.h"

#include <memory>
#include <string>
#include <vector>

#include "designer/ui/help.h"
#include "designer/ui/message_box.h"
#include "designer/ui/property_sheet_page.h"
#include "designer/ui/window_text.h"
#include "dvkernel.h"
#include "outside/dvprezen/dvprezen_services.h"
#include "outside/dvviewed/dvviewed.h"
#include "platform/wide_text.h"
#include "wizards/data_display/output_pages.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/framework/reorder_drag.h"
#include "wizards/ui/column_check_list.h"
#include "wizards/ui/column_format_dialog.h"
#include "wizards/ui/data_display_ids.h"
#include "wizards/ui/form_wizard_help.h"
#include "wizards/ui/reorder_list.h"
#include "wizards/ui/wizard_sheet.h"

namespace dv::ui {
namespace {

// The longest name of a new query, in bytes.
constexpr int kQueryNameMax = 31;
// The paging edits take at most this many characters.
constexpr int kPagingTextMax = 39;
// The formats list: the name and type columns, and the query field column of a table.
constexpr int kNameWidth = 70;
constexpr int kTypeWidth = 70;
constexpr int kQueryFieldWidth = 65;

// The page record's lParam holds the state shared by the four pages, and WM_INITDIALOG moves it to
// DWLP_USER. Until then the result is null, and the page procedures return FALSE for such
// messages.
OutputPagesState* StateOf(HWND page, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* record = reinterpret_cast<PROPSHEETPAGEW*>(lparam);
    SetWindowLongPtrW(page, DWLP_USER, record->lParam);
  }
  return reinterpret_cast<OutputPagesState*>(GetWindowLongPtrW(page, DWLP_USER));
}

// The answer of a page notification: -1 keeps the page, 0 lets it go.
INT_PTR Answer(HWND page, LONG_PTR result) {
  // The sheet looks for the answer in DWLP_MSGRESULT. The TRUE returned from the dialog procedure
  // only says that the notification was handled, so callers return this function's result
  // directly.
  SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
  return TRUE;
}

std::string Text(HWND page, int control) { return WindowText(GetDlgItem(page, control)); }

bool Checked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED; }

void Check(HWND page, int control, bool checked) {
  CheckDlgButton(page, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(HWND page, int control, bool enabled) {
  EnableWindow(GetDlgItem(page, control), enabled ? TRUE : FALSE);
}

// A missing control is ignored. EM_SETSEL from 0 to -1 selects the whole text, so typing replaces
// it; it is a message for edits, so the page passes false when it focuses a combo.
void FocusControl(HWND page, int control, bool select_text) {
  HWND window = GetDlgItem(page, control);
  if (window == nullptr) return;
  SetFocus(window);
  if (select_text) SendMessageW(window, EM_SETSEL, 0, -1);
}

// Shows a rule's refusal with its icon and puts the focus where it says.
void ShowRefusal(HWND page, const DialogAnswer& answer) {
  // An icon other than kError is shown as a warning.
  UINT icon = answer.icon == MessageIcon::kError ? MB_ICONERROR : MB_ICONWARNING;
  ShowMessageBox(page, answer.message.c_str(), kWizardErrorCaption, MB_OK | icon);
  // The focus moves after the box has closed, since closing it gives the focus back to the window
  // that had it before. A focus of 0 means that the rule names no control.
  if (answer.focus != 0) FocusControl(page, answer.focus, true);
}

// Gives the selected entry as UTF-8, or an empty string when nothing is selected.
std::string ComboChoice(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return "";
  // CB_GETLBTEXTLEN does not count the terminator, which CB_GETLBTEXT writes as well, hence the
  // extra character.
  std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  // The reported length may be larger than the real text, so the string is cut at the first
  // terminator, not at the length.
  text.resize(text.find(L'\0'));
  return platform::WideToUtf8(text);
}

// An empty name, or one the combo does not list, clears the selection. The search compares the
// whole entry without regard to case, and starting at -1 covers the list from its first row.
void SelectInCombo(HWND page, int control, const std::string& name) {
  HWND combo = GetDlgItem(page, control);
  LRESULT index = name.empty() ? CB_ERR
                               : SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(
                                                  platform::Utf8ToWide(name).c_str()));
  SendMessageW(combo, CB_SETCURSEL, index == CB_ERR ? static_cast<WPARAM>(-1) : index, 0);
}

// ---- Page 166, the data source ----------------------------------------------------------

constexpr int kSourceRadios[] = {IDC_OUTPUT_TABLE_RADIO, IDC_OUTPUT_QUERY_RADIO,
                                 IDC_OUTPUT_NEW_QUERY_RADIO};

// Checks one radio and unchecks the other two explicitly, so the result does not depend on how the
// dialog groups them.
void CheckSourceRadio(HWND page, int radio) {
  for (int control : kSourceRadios) Check(page, control, control == radio);
}

// The first checked radio wins, and kSourceNone stands for none checked.
SourceKind CheckedSource(HWND page) {
  if (Checked(page, IDC_OUTPUT_TABLE_RADIO)) return kSourceTable;
  if (Checked(page, IDC_OUTPUT_QUERY_RADIO)) return kSourceQuery;
  if (Checked(page, IDC_OUTPUT_NEW_QUERY_RADIO)) return kSourceNewQuery;
  return kSourceNone;
}

// Runs at each activation. The combos are filled first and the stored name is selected afterwards,
// because the name can only be found among entries already listed.
void ShowSource(HWND page, OutputPagesState* state) {
  const OutputSettings& settings = state->wizard->settings();
  void* connection = state->wizard->connection();
  FillObjectCombo(connection, kDvCategoryTable, GetDlgItem(page, IDC_OUTPUT_TABLE), 1, 1, nullptr);
  ListObjectsInCombo(connection, kDvCategoryQuery, GetDlgItem(page, IDC_OUTPUT_QUERY), 1);
  int kind = settings.source_kind;
  // The stored name belongs to just one of the three controls. Here kinds at or below kSourceTable
  // count as a table, and the other two controls are left without a choice or text.
  SelectInCombo(page, IDC_OUTPUT_TABLE, kind <= kSourceTable ? settings.source_name : "");
  SelectInCombo(page, IDC_OUTPUT_QUERY, kind == kSourceQuery ? settings.source_name : "");
  SetWindowTextUtf8(GetDlgItem(page, IDC_OUTPUT_NEW_QUERY),
                    kind == kSourceNewQuery ? settings.source_name : "");
  // The radio is set after the edit's text, because changing the text raises EN_CHANGE in the page
  // procedure.
  CheckSourceRadio(page, kind == kSourceQuery      ? IDC_OUTPUT_QUERY_RADIO
                         : kind == kSourceNewQuery ? IDC_OUTPUT_NEW_QUERY_RADIO
                                                   : IDC_OUTPUT_TABLE_RADIO);
}

// Next: the rule decides; the query designer runs under the sheet.
INT_PTR SourceNext(HWND page, OutputPagesState* state) {
  // All three names are read whatever the radio says; the rule gets the radio with them and
  // decides which one counts.
  OutputSourceChoice choice;
  choice.radio = CheckedSource(page);
  choice.table = ComboChoice(page, IDC_OUTPUT_TABLE);
  choice.query = ComboChoice(page, IDC_OUTPUT_QUERY);
  choice.new_query = Text(page, IDC_OUTPUT_NEW_QUERY);
  void* connection = state->wizard->connection();
  HWND sheet = GetParent(page);
  // The rule receives the query designer as a callback, so it can decide itself whether and when
  // to open it. A 0 from DesignQuery becomes kNotStarted, other values kRan.
  auto design = [connection, sheet](const std::string& name) {
    return DesignQuery(connection, -1, name.c_str(), sheet, nullptr, 0, 0) == 0
               ? DesignResult::kNotStarted
               : DesignResult::kRan;
  };
  // There are three outcomes: a refusal with a message, an accepted choice that moves on, and an
  // accepted one with `stay` set, which keeps the page without a message and returns to the name
  // of the new query.
  bool stay = false;
  DialogAnswer answer =
      OutputSourcePageNext(connection, state->wizard->settings(), choice, design, &stay);
  if (!answer.ok) {
    ShowRefusal(page, answer);
    return Answer(page, -1);
  }
  if (stay) {
    FocusControl(page, IDC_OUTPUT_NEW_QUERY, true);
    return Answer(page, -1);
  }
  return Answer(page, 0);
}

INT_PTR CALLBACK OutputSourcePageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  // Popup help is tried before the state is fetched; a message it handles goes no further.
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  OutputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    // Set when the page is created, so that the columns page lists the source's columns instead of
    // showing what the settings already hold.
    SetOutputSourceChanged(true);
    SendDlgItemMessageW(page, IDC_OUTPUT_NEW_QUERY, EM_LIMITTEXT, kQueryNameMax, 0);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    int control = LOWORD(wparam);
    int code = HIWORD(wparam);
    // Choosing an entry in a combo also checks its radio, so the user need not click both.
    if (control == IDC_OUTPUT_TABLE && code == CBN_SELCHANGE) {
      CheckSourceRadio(page, IDC_OUTPUT_TABLE_RADIO);
    } else if (control == IDC_OUTPUT_QUERY && code == CBN_SELCHANGE) {
      CheckSourceRadio(page, IDC_OUTPUT_QUERY_RADIO);
    } else if (control == IDC_OUTPUT_NEW_QUERY && code == EN_CHANGE &&
               GetFocus() == GetDlgItem(page, IDC_OUTPUT_NEW_QUERY)) {
      // Typed by the user, not shown by the page.
      CheckSourceRadio(page, IDC_OUTPUT_NEW_QUERY_RADIO);
    } else if (code == BN_CLICKED && control == IDC_OUTPUT_TABLE_RADIO) {
      // A click on a radio moves the focus to the control it stands for, ready for the choice.
      CheckSourceRadio(page, control);
      FocusControl(page, IDC_OUTPUT_TABLE, false);
    } else if (code == BN_CLICKED && control == IDC_OUTPUT_QUERY_RADIO) {
      CheckSourceRadio(page, control);
      FocusControl(page, IDC_OUTPUT_QUERY, false);
    } else if (code == BN_CLICKED && control == IDC_OUTPUT_NEW_QUERY_RADIO) {
      CheckSourceRadio(page, control);
      FocusControl(page, IDC_OUTPUT_NEW_QUERY, true);
    } else {
      return FALSE;
    }
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpOutputSource);
      return TRUE;
    case PSN_SETACTIVE:
      ShowSource(page, state);
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
      return Answer(page, 0);
    case PSN_WIZBACK:
      // Back on the first page leaves the sheet for the catalogue. Cancel is posted, not sent, so
      // the sheet closes only after this notification has returned, and -1 keeps it from changing
      // the page meanwhile.
      state->wizard->ReturnToCatalogue();
      PostMessageW(GetParent(page), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
      return Answer(page, -1);
    case PSN_WIZNEXT:
      return SourceNext(page, state);
  }
  return FALSE;
}

// ---- Page 167, the source's columns -----------------------------------------------------

void ShowColumnRows(HWND list, const OutputSettings& settings) {
  // Rows are added in the order of settings.columns. Next depends on this, because it reports the
  // check marks by row number alone.
  ListView_DeleteAllItems(list);
  for (const WizardColumn& column : settings.columns)
    AddColumnCheckRow(list, column.name, ColumnTypeName(column.type), column.selected != 0);
}

INT_PTR CALLBACK OutputColumnsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  OutputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
  if (message == WM_INITDIALOG) {
    InstallColumnCheckList(list);
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED &&
      (LOWORD(wparam) == IDC_OUTPUT_SELECT_ALL || LOWORD(wparam) == IDC_OUTPUT_SELECT_NONE)) {
    // One handler serves both buttons: the comparison is true for the button that selects all and
    // false for the one that selects none.
    CheckAllColumnRows(list, LOWORD(wparam) == IDC_OUTPUT_SELECT_ALL);
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  OutputSettings& settings = state->wizard->settings();
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpOutputColumns);
      return TRUE;
    case PSN_SETACTIVE: {
      DWORD buttons = PSWIZB_BACK | PSWIZB_NEXT;
      // The columns are listed again only after a change of source; otherwise the rows come from
      // the settings, with the selection stored there. If the listing fails, the reason is shown
      // and only Back stays enabled, so the user can choose another source.
      if (OutputSourceChanged()) {
        DialogAnswer listed = ListOutputColumns(state->wizard->connection(), settings);
        if (!listed.ok) {
          ShowRefusal(page, listed);
          buttons = PSWIZB_BACK;
        }
      }
      ShowColumnRows(list, settings);
      PropSheet_SetWizButtons(GetParent(page), buttons);
      return Answer(page, 0);
    }
    case PSN_WIZBACK:
      // Going back is not a change in itself. The flag is cleared so that returning with the same
      // source keeps the columns already listed, unless the flag is set again in between.
      SetOutputSourceChanged(false);
      return Answer(page, 0);
    case PSN_WIZNEXT: {
      // Element i is the check mark of column i. With three rows and only the middle one checked,
      // the rule receives false, true, false.
      std::vector<bool> checked;
      for (int row = 0; row < ListView_GetItemCount(list); ++row)
        checked.push_back(IsColumnRowChecked(list, row));
      DialogAnswer answer = OutputColumnsPageNext(settings, checked);
      if (!answer.ok) {
        ShowRefusal(page, answer);
        return Answer(page, -1);
      }
      return Answer(page, 0);
    }
  }
  return FALSE;
}

// ---- Page 168, order and formats --------------------------------------------------------

bool TableSource(const OutputPagesState* state) {
  // Only a table source has the query field column, so this decides how many columns and cells the
  // formats list gets.
  return state->wizard->settings().source_kind == kSourceTable;
}

// The cells follow the order of the columns made by ShowFormatRows: name, type, format and, for a
// table, the query field. That last cell is blank for a column that cannot have a query field,
// else it says yes or no in Czech.
std::vector<std::string> FormatCells(const FWO_selcol& column, bool table) {
  std::vector<std::string> cells = {column.name, ColumnTypeName(column.type),
                                    column.DescribeFormat()};
  if (table)
    cells.push_back(column.query_field == kQueryFieldNone ? ""
                    : column.query_field == kQueryFieldOn ? "ano"
                                                          : "ne");
  return cells;
}

// FWO_selcol::ShowInList (insert) and UpdateInList.
void WriteFormatRow(HWND list, int row, const FWO_selcol& column, bool table, bool insert) {
  // One function both creates a row and refreshes it, so a new row and an edited one show the same
  // cells.
  std::vector<std::string> cells = FormatCells(column, table);
  std::wstring first = platform::Utf8ToWide(cells[0]);
  if (insert) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = first.data();
    // The list answers with the row it really used, and the cells below go to that one. A negative
    // number means that nothing was inserted.
    row = ListView_InsertItem(list, &item);
    if (row < 0) return;
  }
  // Starts at cell 0 although an insertion has already set it, because a refresh has to rewrite
  // the name as well.
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    std::wstring text = platform::Utf8ToWide(cells[cell]);
    ListView_SetItemText(list, row, static_cast<int>(cell), text.data());
  }
}

void AddFormatColumn(HWND list, int index, const wchar_t* header, int width, int format) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = format;
  // The structure wants a writable pointer since it also serves for reading columns back; an
  // insertion only reads the text.
  column.pszText = const_cast<wchar_t*>(header);
  column.cx = width;
  ListView_InsertColumn(list, index, &column);
}

// Rows and columns are rebuilt at each activation, because the user may have gone back and changed
// from a table to a query or the other way, which adds or removes the last column.
void ShowFormatRows(HWND list, const OutputPagesState* state) {
  bool table = TableSource(state);
  ListView_DeleteAllItems(list);
  // Deleting column 0 moves the next one into its place, so the loop ends when no column is left
  // and the call fails.
  while (ListView_DeleteColumn(list, 0)) {
  }
  RECT client = {};
  GetClientRect(list, &client);
  int width = client.right - client.left;
  AddFormatColumn(list, 0, L"n\u00e1zev", kNameWidth, LVCFMT_LEFT);
  AddFormatColumn(list, 1, L"typ", kTypeWidth, LVCFMT_LEFT);
  // The format column takes what the fixed ones leave. In a list 400 pixels wide that is 400 - 70
  // - 70 - 65 = 195 for a table and 260 for a query.
  AddFormatColumn(list, 2, L"form\u00e1t",
                  width - kNameWidth - kTypeWidth - (table ? kQueryFieldWidth : 0), LVCFMT_LEFT);
  if (table) AddFormatColumn(list, 3, L"dotaz.pole", kQueryFieldWidth, LVCFMT_CENTER);
  // Row i shows display[i]. The buttons, the dragging and the format dialog all use the row number
  // as an index into this vector, so both must stay in the same order.
  const std::vector<FWO_selcol>& display = state->wizard->settings().display;
  for (size_t row = 0; row < display.size(); ++row)
    WriteFormatRow(list, static_cast<int>(row), display[row], table, true);
}

// UpdateOutputFormatButtons.
void UpdateFormatButtons(HWND page, const OutputPagesState* state) {
  HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
  // Gives -1 when no row has the focus. The buttons act on the focused row, not on the selected
  // one.
  int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  const std::vector<FWO_selcol>& display = state->wizard->settings().display;
  int count = static_cast<int>(display.size());
  // Up needs a row above and Down a row below: with three rows, row 0 enables only Down, row 1
  // both and row 2 only Up. The test of `row` also guards the index into `display` for the
  // properties button.
  bool row = focused >= 0 && focused < count;
  Enable(page, IDC_OUTPUT_UP, row && focused > 0);
  Enable(page, IDC_OUTPUT_DOWN, row && focused < count - 1);
  Enable(page, IDC_OUTPUT_PROPERTIES,
         row && OutputColumnHasProperties(display[static_cast<size_t>(focused)]));
}

// SwapOutputColumnRows: the focused column and its neighbour `step` away change places.
void SwapFormatRows(HWND page, OutputPagesState* state, int step) {
  HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
  int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  // The settings change first, and the visible row follows only if MoveEntry reports success, so
  // the two orders cannot part. With the focus on row 2 and a step of -1, entry 2 goes to place 1.
  if (MoveEntry(state->wizard->settings().display, focused, focused + step))
    MoveReorderRow(list, focused, focused + step);
  // The row now stands elsewhere, perhaps at an end of the list, so Up and Down are worked out
  // again.
  UpdateFormatButtons(page, state);
}

// EditSelectedColumnFormat.
void EditFormat(HWND page, OutputPagesState* state) {
  HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
  int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  std::vector<FWO_selcol>& display = state->wizard->settings().display;
  // Without a focused row there is nothing to edit, and the index below would be out of range.
  if (focused < 0 || focused >= static_cast<int>(display.size())) return;
  // A reference, not a copy: the dialog writes straight into the settings. The row is written
  // again when the dialog returns 1, its answer for accepted settings.
  FWO_selcol& column = display[static_cast<size_t>(focused)];
  if (AskColumnFormat(GetParent(page), state->instance, column) == 1)
    WriteFormatRow(list, focused, column, TableSource(state), false);
}

INT_PTR CALLBACK OutputFormatsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  OutputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  HWND list = GetDlgItem(page, IDC_OUTPUT_COLUMN_LIST);
  if (message == WM_INITDIALOG) {
    // The callback repeats each drag in settings.display to keep it in step with the rows. It
    // captures the raw state pointer, which stays valid because the wizard's page set holds the
    // state.
    InstallReorderList(list, kOutputDragTimer, [state](int from, int to) {
      MoveEntry(state->wizard->settings().display, from, to);
    });
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    switch (LOWORD(wparam)) {
      case IDC_OUTPUT_UP:
        SwapFormatRows(page, state, -1);
        return TRUE;
      case IDC_OUTPUT_DOWN:
        SwapFormatRows(page, state, 1);
        return TRUE;
      case IDC_OUTPUT_PROPERTIES:
        EditFormat(page, state);
        return TRUE;
    }
    return FALSE;
  }
  if (message != WM_NOTIFY) return FALSE;
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  // Notifications of the list are separated from those of the sheet by the sender's id before the
  // PSN codes are examined.
  if (header->idFrom == IDC_OUTPUT_COLUMN_LIST) {
    if (header->code == LVN_ITEMCHANGED) {
      auto* change = reinterpret_cast<NMLISTVIEW*>(lparam);
      // The exclusive or finds a change of the focus bit in either direction. Changes that only
      // concern the selection are passed over, since the buttons do not depend on it.
      if ((change->uChanged & LVIF_STATE) != 0 &&
          ((change->uNewState ^ change->uOldState) & LVIS_FOCUSED) != 0)
        UpdateFormatButtons(page, state);
    } else if (header->code == NM_DBLCLK) {
      // A double click does the same as the properties button, and the button's enabled state
      // serves as the test, so a column without properties opens nothing.
      if (IsWindowEnabled(GetDlgItem(page, IDC_OUTPUT_PROPERTIES))) EditFormat(page, state);
    }
    return FALSE;
  }
  switch (header->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpOutputFormats);
      return TRUE;
    case PSN_SETACTIVE:
      // The buttons are updated after the list is rebuilt, because deleting the rows has also
      // removed the focused one.
      ShowFormatRows(list, state);
      UpdateFormatButtons(page, state);
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
      return Answer(page, 0);
    case PSN_WIZNEXT:
      // Stored here for the paging page, which uses it to decide whether the choice of the first
      // records is available.
      state->query_fields = OutputHasQueryFields(state->wizard->settings());
      return Answer(page, 0);
  }
  return FALSE;
}

// ---- Page 169, the number of records ----------------------------------------------------

// EnablePagingControls: each edit and its label follow their radio.
void EnablePagingControls(HWND page) {
  bool first = Checked(page, IDC_PAGING_FIRST);
  bool pages = Checked(page, IDC_PAGING_PAGES);
  Enable(page, IDC_PAGING_FIRST_COUNT, first);
  Enable(page, IDC_PAGING_FIRST_LABEL, first);
  Enable(page, IDC_PAGING_PAGE_SIZE, pages);
  Enable(page, IDC_PAGING_PAGES_LABEL, pages);
}

void ShowPaging(HWND page, OutputPagesState* state) {
  OutputSettings& settings = state->wizard->settings();
  // This precedes every reading of settings.paging, because it gets the settings to adjust and is
  // told whether there are query fields; the controls then show the result.
  ActivateOutputPaging(settings, state->query_fields);
  // With query fields the user cannot choose to show only the first records.
  Enable(page, IDC_PAGING_FIRST, !state->query_fields);
  // One stored value holds both the mode and the number of records, and two functions take it
  // apart. The number appears only in the edit of the current mode; the other edit is emptied.
  PagingMode mode = ModeOfPaging(settings.paging);
  std::string number = std::to_string(RecordsOfPaging(settings.paging));
  Check(page, IDC_PAGING_ALL, mode == PagingMode::kAll);
  Check(page, IDC_PAGING_FIRST, mode == PagingMode::kFirst);
  Check(page, IDC_PAGING_PAGES, mode == PagingMode::kPages);
  SetWindowTextUtf8(GetDlgItem(page, IDC_PAGING_FIRST_COUNT),
                    mode == PagingMode::kFirst ? number : "");
  SetWindowTextUtf8(GetDlgItem(page, IDC_PAGING_PAGE_SIZE),
                    mode == PagingMode::kPages ? number : "");
  Check(page, IDC_PAGING_WHITE, settings.white_background != 0);
  // Comes last because it reads the radios that were set above.
  EnablePagingControls(page);
}

INT_PTR PagingFinish(HWND page, OutputPagesState* state) {
  // No radio checked counts as all records. Both texts are handed over with the mode, and the rule
  // judges them.
  PagingMode mode = Checked(page, IDC_PAGING_PAGES)   ? PagingMode::kPages
                    : Checked(page, IDC_PAGING_FIRST) ? PagingMode::kFirst
                                                      : PagingMode::kAll;
  DialogAnswer answer = OutputPagingPageFinish(
      state->wizard->settings(), mode, Text(page, IDC_PAGING_PAGE_SIZE),
      Text(page, IDC_PAGING_FIRST_COUNT), Checked(page, IDC_PAGING_WHITE));
  if (!answer.ok) {
    ShowRefusal(page, answer);
    // For Finish the sheet stays open on TRUE and closes on FALSE, unlike Next, where -1 keeps the
    // page.
    return Answer(page, TRUE);
  }
  // Called only after the rule has accepted the input, so the wizard goes on with settings that
  // are already written.
  state->wizard->FinishPages();
  return Answer(page, FALSE);
}

INT_PTR CALLBACK OutputPagingPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (ShowFormWizardPopupHelp(message, wparam, lparam)) return TRUE;
  OutputPagesState* state = StateOf(page, message, lparam);
  if (state == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    // The limit bounds only the length of the text; whether it is a usable number is left to the
    // rule at Finish.
    SendDlgItemMessageW(page, IDC_PAGING_FIRST_COUNT, EM_LIMITTEXT, kPagingTextMax, 0);
    SendDlgItemMessageW(page, IDC_PAGING_PAGE_SIZE, EM_LIMITTEXT, kPagingTextMax, 0);
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    int control = LOWORD(wparam);
    if (control != IDC_PAGING_ALL && control != IDC_PAGING_FIRST && control != IDC_PAGING_PAGES)
      return FALSE;
    // The edits between the radios break the automatic group: the page checks one itself.
    for (int radio : {IDC_PAGING_ALL, IDC_PAGING_FIRST, IDC_PAGING_PAGES})
      Check(page, radio, radio == control);
    // The edit has to be enabled before it gets the focus below, since a disabled window does not
    // take keyboard input.
    EnablePagingControls(page);
    // The choice of all records has no number to type, so the focus stays on its radio.
    if (control != IDC_PAGING_ALL && Checked(page, control))
      FocusControl(page, control == IDC_PAGING_FIRST ? IDC_PAGING_FIRST_COUNT : IDC_PAGING_PAGE_SIZE,
                   true);
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  switch (reinterpret_cast<NMHDR*>(lparam)->code) {
    case PSN_HELP:
      ShowHelpTopic(kHelpOutputPaging);
      return TRUE;
    case PSN_SETACTIVE:
      ShowPaging(page, state);
      // This is the last page, so its forward button is Finish and arrives as PSN_WIZFINISH, not
      // as PSN_WIZNEXT.
      PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
      LabelFinishAsNext(page);  // the final sheet follows
      return Answer(page, 0);
    case PSN_WIZFINISH:
      return PagingFinish(page, state);
  }
  return FALSE;
}

}  // namespace

// The state goes into the record's lParam, where StateOf finds it during WM_INITDIALOG. The page
// keeps only the address, so the state must live as long as the page; the same holds for the three
// functions that follow.
void InitOutputSourcePage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state) {
  InitPropertySheetPage(page, instance, IDD_OUTPUT_SOURCE, OutputSourcePageProc,
                        reinterpret_cast<LPARAM>(state));
}

void InitOutputColumnsPage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state) {
  InitPropertySheetPage(page, instance, IDD_OUTPUT_COLUMNS, OutputColumnsPageProc,
                        reinterpret_cast<LPARAM>(state));
}

void InitOutputFormatsPage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state) {
  InitPropertySheetPage(page, instance, IDD_OUTPUT_FORMATS, OutputFormatsPageProc,
                        reinterpret_cast<LPARAM>(state));
}

void InitOutputPagingPage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state) {
  InitPropertySheetPage(page, instance, IDD_OUTPUT_PAGING, OutputPagingPageProc,
                        reinterpret_cast<LPARAM>(state));
}

// The wizard must really be an FW_Output: the static_cast does not check it, and each page works
// through this pointer.
bool DataDisplayPages(FormWizard& wizard, HINSTANCE instance, WizardPages* pages) {
  auto state = std::make_shared<OutputPagesState>();
  state->wizard = static_cast<FW_Output*>(&wizard);
  state->instance = instance;
  // The vector gets its full size before addresses of its elements are taken, so no later growth
  // moves them. The index is the page's place in the sheet: source, columns, formats, paging.
  pages->records.resize(kOutputPageCount);
  InitOutputSourcePage(&pages->records[0], instance, state.get());
  InitOutputColumnsPage(&pages->records[1], instance, state.get());
  InitOutputFormatsPage(&pages->records[2], instance, state.get());
  InitOutputPagingPage(&pages->records[3], instance, state.get());
  // The pages hold raw pointers, so this shared pointer is what keeps the state alive after the
  // function returns. Whoever owns `pages` must keep it until the sheet has closed.
  pages->state = state;
  return true;
}

}  // namespace dv::ui
