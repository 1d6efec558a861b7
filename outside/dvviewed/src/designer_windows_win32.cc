// The designers' windows: thin dialogs over QueryDesign and TableDesign. Every check is the
// model's; a refusal is a message box and the dialog stays open.
#include <windows.h>

#include <string>

#include "designer_ids.h"
#include "designer_windows.h"
#include "dvkernel.h"
#include "platform/wide_text.h"

namespace dv::viewed {
namespace {

// Passes its own address so that Windows finds the module this code was linked into. The dialog
// templates are then looked up there, not in the host program. The reference count stays
// unchanged, so there is no handle to release.
HINSTANCE Instance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&Instance), &module);
  return module;
}

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  int length = GetWindowTextLengthW(item);
  // One unit more than the text, because GetWindowTextW also writes a NUL; the resize below cuts
  // it off again. An empty field gives an empty string.
  std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(item, wide.data(), length + 1);
  wide.resize(static_cast<size_t>(length));
  return platform::WideToUtf8(wide);
}

void SetItemText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextW(dialog, id, platform::Utf8ToWide(text).c_str());
}

void Warn(HWND dialog, const char* text) {
  MessageBoxW(dialog, platform::Utf8ToWide(text).c_str(), L"Návrhář - chyba",
              MB_OK | MB_ICONWARNING);
}

// `message` is LB_ADDSTRING or CB_ADDSTRING, which take the same parameters. The converted text is
// a temporary that lives until SendMessageW returns, which is long enough because the call is
// synchronous.
void AddString(HWND list, const std::string& text, UINT message) {
  SendMessageW(list, message, 0, reinterpret_cast<LPARAM>(platform::Utf8ToWide(text).c_str()));
}

// Bare LF line ends become CR LF for the edit field, and go back as typed.
std::string WithCrLf(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is, since a CR already stands before the
    // LF. The test of `i` keeps a leading LF from reading before the text.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) shown += '\r';
    shown += text[i];
  }
  return shown;
}

// What the query dialog works on. It lives on the stack of ShowQueryDesigner for as long as the
// modal dialog runs. `name` selects the form: null means the text goes back to a buffer of
// `buffer_size` bytes, otherwise OK stores a new query of that name.
struct QueryWindow {
  void* connection;
  QueryDesign* design;
  int buffer_size;
  const char* name;
};

// Rebuilds both lists from the model. Columns are added table by table, and TakeColumnChoice
// relies on exactly that order to map rows back, so the column list box must not sort. Clearing
// the list also clears its selection; the model's flags change when the build button reads the
// list.
void FillQueryLists(HWND dialog, const QueryDesign& design) {
  HWND tables = GetDlgItem(dialog, IDC_QUERY_TABLES);
  HWND columns = GetDlgItem(dialog, IDC_QUERY_COLUMNS);
  SendMessageW(tables, LB_RESETCONTENT, 0, 0);
  SendMessageW(columns, LB_RESETCONTENT, 0, 0);
  for (const QueryTable& table : design.tables()) {
    AddString(tables, table.name, LB_ADDSTRING);
    for (size_t i = 0; i < table.columns.size(); ++i) {
      AddString(columns, table.name + "." + table.columns[i], LB_ADDSTRING);
    }
  }
}

// The chosen columns are those selected in the column list, in its order.
void TakeColumnChoice(HWND dialog, QueryDesign& design) {
  HWND columns = GetDlgItem(dialog, IDC_QUERY_COLUMNS);
  int row = 0;
  for (size_t t = 0; t < design.tables().size(); ++t) {
    for (size_t c = 0; c < design.tables()[t].columns.size(); ++c, ++row) {
      // `row` runs on across tables: with tables of 3 and 2 columns, the second column of the
      // second table is row 4. LB_GETSEL answers -1 for a row it doesn't have, so the comparison
      // is with > 0 and not with nonzero.
      bool chosen = SendMessageW(columns, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
      design.ChooseColumn(static_cast<int>(t), static_cast<int>(c), chosen);
    }
  }
}

void FillTableCombo(HWND dialog, void* connection) {
  HWND combo = GetDlgItem(dialog, IDC_QUERY_TABLE);
  DvObjectEntry* list = nullptr;
  // Without a list the combo stays empty and the dialog opens all the same.
  if (ObjectListGet(connection, kDvCategoryTable, 0, &list) != 0 || list == nullptr) return;
  // The list carries no count; an entry numbered DV_NO_NUMBER ends it.
  for (DvObjectEntry* entry = list; entry->number != DV_NO_NUMBER; ++entry) {
    AddString(combo, entry->name, CB_ADDSTRING);
  }
  KernelFree(list);
}

INT_PTR CALLBACK QueryDesignerProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Only WM_INITDIALOG brings the window pointer in `lparam`, so it is kept in the dialog's user
  // slot for later messages. Messages that arrive earlier, such as WM_SETFONT, find null there and
  // are left to the default handling.
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  auto* window = reinterpret_cast<QueryWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (window == nullptr) return FALSE;
  QueryDesign& design = *window->design;
  switch (message) {
    case WM_INITDIALOG:
      SetItemText(dialog, IDC_QUERY_NAME,
                  window->name != nullptr ? std::string("Nový dotaz: ") + window->name
                                          : std::string("Dotaz SELECT"));
      FillTableCombo(dialog, window->connection);
      // The field limits characters, not UTF-8 bytes: a buffer of 100 allows 99 typed characters,
      // but 99 accented letters would take 198 bytes. The binding test is therefore the byte count
      // in QueryDesign::Check. A limit of 0 asks for the control's own maximum.
      SendDlgItemMessageW(dialog, IDC_QUERY_TEXT, EM_LIMITTEXT,
                          window->buffer_size > 0 ? static_cast<WPARAM>(window->buffer_size - 1) : 0,
                          0);
      SetItemText(dialog, IDC_QUERY_TEXT, WithCrLf(design.text));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_QUERY_ADD_TABLE:
          if (!design.AddTable(window->connection, ItemText(dialog, IDC_QUERY_TABLE))) {
            Warn(dialog, "Taková tabulka neexistuje nebo už v dotazu je.");
          }
          FillQueryLists(dialog, design);
          return TRUE;
        case IDC_QUERY_REMOVE_TABLE:
          // With nothing selected LB_GETCURSEL answers -1, which RemoveTable ignores.
          design.RemoveTable(static_cast<int>(SendDlgItemMessageW(dialog, IDC_QUERY_TABLES, LB_GETCURSEL, 0, 0)));
          FillQueryLists(dialog, design);
          return TRUE;
        case IDC_QUERY_BUILD:
          // The selection has to reach the model first, because BuildSelect reads the model's
          // flags and not the list box. The built text replaces whatever was typed.
          TakeColumnChoice(dialog, design);
          SetItemText(dialog, IDC_QUERY_TEXT, design.BuildSelect());
          return TRUE;
        case IDOK: {
          // OK works on a copy, so a refused text never reaches `design`; it stays in the edit
          // field for the user to correct.
          QueryDesign typed = design;
          typed.text = ItemText(dialog, IDC_QUERY_TEXT);
          // The name form checks and stores in one step, without a size bound. The buffer form
          // only checks; the caller of the dialog copies the text out.
          QueryDesignCheck check = window->name != nullptr
                                       ? typed.StoreAs(window->connection, window->name)
                                       : typed.Check(window->connection, window->buffer_size);
          if (check != QueryDesignCheck::kOk) {
            Warn(dialog, QueryDesign::Message(check));
            return TRUE;
          }
          design.text = typed.text;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// The table dialog's counterpart of QueryWindow, likewise on the stack of the function that shows
// the dialog.
struct TableWindow {
  void* connection;
  TableDesign* design;
};

void FillColumnList(HWND dialog, const TableDesign& design) {
  HWND list = GetDlgItem(dialog, IDC_TABLE_COLUMNS);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const TableColumn& column : design.columns()) {
    std::string row = column.name + "  " + column.type;
    // A CHAR of length 40 is shown as "CHAR(40)"; other types carry length 0 and show the bare
    // type name.
    if (column.length > 0) row += "(" + std::to_string(column.length) + ")";
    AddString(list, row, LB_ADDSTRING);
  }
}

INT_PTR CALLBACK TableDesignerProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  auto* window = reinterpret_cast<TableWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (window == nullptr) return FALSE;
  TableDesign& design = *window->design;
  switch (message) {
    case WM_INITDIALOG: {
      SetItemText(dialog, IDC_TABLE_NAME, design.name());
      HWND types = GetDlgItem(dialog, IDC_COLUMN_TYPE);
      // The combo's row is later used as an index into kTypes, so the entries must keep this order
      // and the box must not sort. The first type is preselected.
      for (int i = 0; i < TableDesign::kTypeCount; ++i) AddString(types, TableDesign::kTypes[i], CB_ADDSTRING);
      SendMessageW(types, CB_SETCURSEL, 0, 0);
      SetItemText(dialog, IDC_COLUMN_LENGTH, "40");
      FillColumnList(dialog, design);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_COLUMN_ADD: {
          int type = static_cast<int>(SendDlgItemMessageW(dialog, IDC_COLUMN_TYPE, CB_GETCURSEL, 0, 0));
          // CB_GETCURSEL answers -1 when nothing is selected. The empty type name made from that
          // is refused by AddColumn as unknown, which brings up the message asking for a type.
          std::string type_name = type >= 0 && type < TableDesign::kTypeCount ? TableDesign::kTypes[type] : "";
          // A field that holds no number reads as 0. That is refused for CHAR and doesn't matter
          // for other types, whose length AddColumn drops.
          int length = static_cast<int>(GetDlgItemInt(dialog, IDC_COLUMN_LENGTH, nullptr, FALSE));
          TableDesignCheck check = design.AddColumn(ItemText(dialog, IDC_COLUMN_NAME), type_name, length);
          if (check != TableDesignCheck::kOk) {
            Warn(dialog, TableDesign::Message(check));
            return TRUE;
          }
          // Only the name is cleared; type and length stay for the next column, and the focus goes
          // back to the name.
          SetItemText(dialog, IDC_COLUMN_NAME, "");
          FillColumnList(dialog, design);
          SetFocus(GetDlgItem(dialog, IDC_COLUMN_NAME));
          return TRUE;
        }
        case IDC_COLUMN_REMOVE:
          design.RemoveColumn(static_cast<int>(SendDlgItemMessageW(dialog, IDC_TABLE_COLUMNS, LB_GETCURSEL, 0, 0)));
          FillColumnList(dialog, design);
          return TRUE;
        case IDOK: {
          // The name is taken from the field at each OK, so after a refusal the user can change it
          // and try again with the columns still listed.
          design.set_name(ItemText(dialog, IDC_TABLE_NAME));
          TableDesignCheck check = design.Create(window->connection);
          if (check != TableDesignCheck::kOk) {
            Warn(dialog, TableDesign::Message(check));
            return TRUE;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

// DialogBoxParamW returns only after EndDialog, which is why a pointer to the local `window` can
// be handed to the dialog procedure.
int ShowQueryDesigner(void* owner, void* connection, QueryDesign* design, int buffer_size,
                      const char* query_name) {
  QueryWindow window{connection, design, buffer_size, query_name};
  INT_PTR end = DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_QUERY_DESIGNER),
                                static_cast<HWND>(owner), QueryDesignerProc,
                                reinterpret_cast<LPARAM>(&window));
  // -1 means the dialog could not be created and is passed on, so that callers can tell it from a
  // cancel, which gives 0.
  return end == -1 ? -1 : end == IDOK ? 1 : 0;
}

int ShowTableDesigner(void* owner, void* connection, TableDesign* design) {
  TableWindow window{connection, design};
  INT_PTR end = DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_TABLE_DESIGNER),
                                static_cast<HWND>(owner), TableDesignerProc,
                                reinterpret_cast<LPARAM>(&window));
  // Same mapping as for the query designer; 1 is reached only through an OK whose Create
  // succeeded.
  return end == -1 ? -1 : end == IDOK ? 1 : 0;
}

}  // namespace dv::viewed
