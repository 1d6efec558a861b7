// Dialog "Návrhář dynamických HTML stránek", the connector designer: a list of the
// connector's components with buttons, menus, keys, drag and drop and a status bar. Every
// rule (what may move where, what the buttons allow, what closing does) is DesignerModel's;
// the window shows the rows and passes the user's commands on.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "designer/component_dialogs.h"
#include "designer/connector.h"
#include "designer/designer_commands.h"
#include "designer/designer_model.h"
#include "designer/library_state.h"
#include "designer/presentation.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer/ui/designer_ids.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/win32_windows.h"
#include "designer/ui/window_text.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

// The drag's auto-scroll timer and its period.
constexpr UINT_PTR kDragTimer = 1123;
// While the mouse rests, WM_TIMER repeats Track at this interval, so a drag held at the edge of
// the list keeps scrolling without any mouse movement.
constexpr UINT kDragTimerMs = 400;
// The lowest pixels of the list that scroll it down during a drag.
constexpr int kScrollEdge = 4;
// Rows are hit-tested at this distance from the list's left edge.
constexpr int kHitX = 12;
// The smallest window, in dialog units.
constexpr int kMinWidth = 280;
constexpr int kMinHeight = 220;
// Button hints hold at most this many characters.
constexpr int kHintMax = 126;

// The order ties three arrays together: the same index picks a button's icon in kButtonIcons and
// its former procedure in DesignerState. Each id is also the id of the string resource shown as
// that button's tooltip and hint.
constexpr int kButtons[] = {
    IDC_TEXT_EDITOR_BUTTON, IDC_CREATE, IDC_CHANGE, IDC_DELETE, IDC_UP, IDC_DOWN, IDOK};
// Entry i is the icon of kButtons[i], so the two lists must change together.
constexpr int kButtonIcons[] = {IDI_TEXT_EDITOR, IDI_CREATE, IDI_CHANGE, IDI_DELETE,
                                IDI_UP,          IDI_DOWN,   IDI_OK};
constexpr int kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);

// The text is UTF-8 and BuildMenu widens it. `&` marks the access key, and what follows `\t` is
// display only: the key itself works because ComponentListProc handles it.
struct MenuItem {
  const char* text;  // null: a separator
  int command;
};

// The new-component menu, and the create menu shown where no row is hit.
constexpr MenuItem kNewItems[] = {{"SQLStatement - &SELECT", kCommandNewSelect},
                                  {"SQLStatement - &INSERT", kCommandNewInsert},
                                  {"SQLStatement - os&tatní", kCommandNewSql},
                                  {"&Program", kCommandNewProgram},
                                  {"&GetVariable", kCommandNewGetVariable},
                                  {"&DeclareVariable", kCommandNewDeclareVariable},
                                  {"S&etVariable", kCommandNewSetVariable},
                                  {"řízení tra&nsakce", kCommandNewTransaction},
                                  {"&komentář", kCommandNewComment}};
// These are the commands of kNewItems in the same order, with longer texts; a command added to one
// table has to be added to the other as well.
constexpr MenuItem kCreateItems[] = {{"Vytvořit SQLStatement - &SELECT", kCommandNewSelect},
                                     {"Vytvořit SQLStatement - &INSERT", kCommandNewInsert},
                                     {"Vytvořit SQLStatement - os&tatní", kCommandNewSql},
                                     {"Vytvořit &Program", kCommandNewProgram},
                                     {"Vytvořit &GetVariable", kCommandNewGetVariable},
                                     {"Vytvořit &DeclareVariable", kCommandNewDeclareVariable},
                                     {"Vytvořit S&etVariable", kCommandNewSetVariable},
                                     {"Vytvořit řízení tra&nsakce", kCommandNewTransaction},
                                     {"Vytvořit &komentář", kCommandNewComment}};
constexpr MenuItem kSelectItems[] = {{"&Změnit\tF2", kCommandChange},
                                     {"Změnit - &editovat text", kCommandSelectText},
                                     {"&Vlastnosti...", kCommandSelectProperties},
                                     {"&Odstranit\tDel", kCommandDelete}};
constexpr MenuItem kSqlItems[] = {{"&Změnit\tF2", kCommandChange},
                                  {"&Vlastnosti...", kCommandSqlProperties},
                                  {"&Odstranit\tDel", kCommandDelete}};
constexpr MenuItem kOtherItems[] = {{"&Změnit\tF2", kCommandChange},
                                    {"&Odstranit\tDel", kCommandDelete}};

// Everything one open designer window shares between its procedures. The object lives on the stack
// of RunDesignerDialog, and the dialog, the list and the buttons hold plain pointers to it. That
// holds because the dialog is modal and is gone before the function returns.
struct DesignerState {
  DesignerState(Connector& connector, bool text_button, bool template_editable)
      : connector(connector),
        model(connector),
        text_button(text_button),
        template_editable(template_editable) {}
  // The caller's own connector, not a copy: edits made here take effect at once, whatever code the
  // dialog ends with.
  Connector& connector;
  DesignerModel model;
  bool text_button;
  bool template_editable;
  HWND dialog = nullptr;
  HWND list = nullptr;
  HWND status = nullptr;
  HWND tooltip = nullptr;
  // The menus show the two bitmaps but do not own them, so destroying a menu does not free them;
  // EndDesigner deletes them.
  HBITMAP change_bitmap = nullptr;
  HBITMAP delete_bitmap = nullptr;
  HMENU select_menu = nullptr;
  HMENU create_menu = nullptr;
  HMENU sql_menu = nullptr;
  HMENU new_menu = nullptr;
  HMENU other_menu = nullptr;
  // The list's procedure from before subclassing. ComponentListProc passes on to it what it does
  // not handle, and null tells RestoreControls that there is nothing to put back.
  WNDPROC list_procedure = nullptr;
  // Indexed like kButtons; null where the button is not subclassed yet.
  WNDPROC button_procedures[kButtonCount] = {};
  // The button states applied last, kept so that UpdateButtons can skip a result that changes
  // nothing.
  ComponentButtons buttons;
  // False until the first UpdateButtons, so that the first result is applied even if it equals the
  // initial value of `buttons`.
  bool buttons_shown = false;
  // True while a hint is painted over the status bar, whose own text stays unchanged underneath.
  bool hint_shown = false;
  // The drag in progress. A drag starts only from a press of the left button in the list,
  // so that a drag that was cancelled does not start again while the button is held.
  bool drag_armed = false;
  bool dragging = false;
  // The row being dragged, as numbered when the drag began; -1 outside a drag.
  int dragged = -1;
  // The row highlighted as the drop target, or -1 for none.
  int drop_row = -1;
  bool drop_allowed = false;
  HCURSOR restore_cursor = nullptr;
};

HINSTANCE Instance() {
  return static_cast<HINSTANCE>(Library().instance);
}

// Works for the list and the buttons because their user data is set before their procedure is
// replaced, so even the first message to the new procedure finds the state.
DesignerState* StateOf(HWND window) {
  return reinterpret_cast<DesignerState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Null clears the text, which is how callers end a status.
void SetStatus(DesignerState& state, const char* text) {
  std::wstring wide = platform::Utf8ToWide(text != nullptr ? text : "");
  SendMessageW(state.status, SB_SETTEXTW, SBT_NOBORDERS, reinterpret_cast<LPARAM>(wide.c_str()));
}

void ShowRefusal(DesignerState& state, const char* refusal) {
  Presentation().ShowMessage(state.dialog, refusal, kCaptionDesignerError, MessageIcon::kError);
}

// ---- Rows ----

void FillRow(DesignerState& state, int row, bool insert) {
  // A row number means the same component in the model and in the list. The model must therefore
  // be changed before this call, since the texts are read from it.
  const ConnectorComponent* component = state.model.At(row);
  if (component == nullptr) return;
  // Both strings are named locals because the item points into their buffers while the messages
  // are handled.
  std::wstring caption = platform::Utf8ToWide(component->Caption());
  std::wstring content = platform::Utf8ToWide(component->ListContent(false));
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = caption.data();
  if (insert) {
    SendMessageW(state.list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  } else {
    SendMessageW(state.list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  // Inserting an item can set column 0 alone, so the content column is written by a second message
  // for new and existing rows alike.
  item.iSubItem = 1;
  item.pszText = content.data();
  SendMessageW(state.list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Starting at -1 makes the search include row 0; the result is -1 when nothing is selected.
int SelectedRow(const DesignerState& state) {
  return static_cast<int>(
      SendMessageW(state.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Bits outside `mask` keep their value. State 0 with mask LVIS_DROPHILITED, for example, removes
// the drop highlight and leaves the selection alone.
void SetRowState(HWND list, int row, UINT state, UINT mask) {
  LVITEMW item = {};
  item.stateMask = mask;
  item.state = state;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void SelectRow(DesignerState& state, int row) {
  // A negative row has to stop here: the list control takes item -1 in LVM_SETITEMSTATE as all
  // items and would select every row.
  if (row < 0) return;
  SetRowState(state.list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(state.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// Client coordinates start at 0, so client.right is the width. It shrinks when a vertical scroll
// bar appears, which is why the columns are fitted again after rows come or go as well as after
// resizing.
void FitColumns(DesignerState& state) {
  RECT client;
  GetClientRect(state.list, &client);
  ComponentColumns columns = DesignerModel::Columns(client.right);
  SendMessageW(state.list, LVM_SETCOLUMNWIDTH, 0, columns.type_width);
  SendMessageW(state.list, LVM_SETCOLUMNWIDTH, 1, columns.content_width);
}

void UpdateButtons(DesignerState& state) {
  ComponentButtons buttons = state.model.Buttons(SelectedRow(state));
  // LVN_ITEMCHANGED arrives for each change of an item's state, several times for one click, so an
  // unchanged result is dropped before any button is touched.
  if (state.buttons_shown && buttons == state.buttons) return;
  state.buttons = buttons;
  state.buttons_shown = true;
  EnableWindow(GetDlgItem(state.dialog, IDC_CHANGE), buttons.change);
  EnableWindow(GetDlgItem(state.dialog, IDC_DELETE), buttons.remove);
  EnableWindow(GetDlgItem(state.dialog, IDC_UP), buttons.up);
  EnableWindow(GetDlgItem(state.dialog, IDC_DOWN), buttons.down);
}

void FillComponentList(DesignerState& state) {
  HICON icon = LoadIconW(Instance(), MAKEINTRESOURCEW(116));
  SendMessageW(state.dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(state.dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  // The title the dialog already has goes into the model, which returns the text to show; a second
  // call would start from the changed title.
  SetWindowTextUtf8(state.dialog, state.model.Title(WindowText(state.dialog)));
  const char* const kColumns[] = {"typ", "obsah"};
  for (int i = 0; i < 2; ++i) {
    std::wstring name = platform::Utf8ToWide(kColumns[i]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    // A provisional width; FitColumns sets the real one once the rows are in.
    column.cx = 100;
    column.pszText = name.data();
    SendMessageW(state.list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&column));
  }
  SendMessageW(state.list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
               LVS_EX_FULLROWSELECT);
  int count = state.model.Count();
  // In a list that stores its own items this is a hint to reserve memory once; it adds no rows.
  SendMessageW(state.list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
  for (int row = 0; row < count; ++row) FillRow(state, row, true);
  // An empty connector gives -1, which SelectRow ignores.
  SelectRow(state, count > 0 ? 0 : -1);
  FitColumns(state);
  if (state.template_editable) {
    // The item goes to the top of the first menu of the menu bar, so it depends on that menu
    // staying at position 0.
    HMENU connector_menu = GetSubMenu(GetMenu(state.dialog), 0);
    InsertMenuW(connector_menu, 0, MF_BYPOSITION | MF_STRING, kCommandEditTemplate,
                L"&Editovat šablonu");
  }
  // An empty list selects nothing and so sends no selection change; the buttons get their first
  // state from this call.
  UpdateButtons(state);
}

// ---- Menus ----

template <size_t N>
HMENU BuildMenu(const MenuItem (&items)[N], bool with_create, HBITMAP change, HBITMAP remove) {
  // The template parameter carries the length of the table, so tables of any size fit without a
  // count. Null bitmaps leave the items without pictures.
  HMENU menu = CreatePopupMenu();
  for (const MenuItem& item : items) {
    std::wstring text = platform::Utf8ToWide(item.text);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.command), text.c_str());
    if (item.command == kCommandChange && change != nullptr) {
      // The same bitmap is given for the unchecked and the checked state, so the picture does not
      // depend on a check mark.
      SetMenuItemBitmaps(menu, kCommandChange, MF_BYCOMMAND, change, change);
    }
    if (item.command == kCommandDelete && remove != nullptr) {
      SetMenuItemBitmaps(menu, kCommandDelete, MF_BYCOMMAND, remove, remove);
    }
  }
  if (with_create) {
    // FALSE means that the item is named by its command, not its position. The default item is
    // shown in bold and matches what a double click on a row does.
    SetMenuDefaultItem(menu, kCommandChange, FALSE);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Each menu gets its own copy of the new-component menu: a submenu is destroyed with
    // the menu that holds it.
    HMENU create = BuildMenu(kNewItems, false, nullptr, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(create), L"V&ytvořit");
  }
  return menu;
}

// Bitmaps are loaded first because BuildMenu attaches them. new_menu is for the create button
// alone; the row menus carry their own copies of it.
void BuildMenus(DesignerState& state) {
  state.change_bitmap = static_cast<HBITMAP>(LoadImageW(
      Instance(), MAKEINTRESOURCEW(IDB_CHANGE_ITEM), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  state.delete_bitmap = static_cast<HBITMAP>(LoadImageW(
      Instance(), MAKEINTRESOURCEW(IDB_DELETE_ITEM), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
  state.select_menu = BuildMenu(kSelectItems, true, state.change_bitmap, state.delete_bitmap);
  state.sql_menu = BuildMenu(kSqlItems, true, state.change_bitmap, state.delete_bitmap);
  state.other_menu = BuildMenu(kOtherItems, true, state.change_bitmap, state.delete_bitmap);
  state.create_menu = BuildMenu(kCreateItems, false, nullptr, nullptr);
  state.new_menu = BuildMenu(kNewItems, false, nullptr, nullptr);
}

void DestroyMenus(DesignerState& state) {
  // Submenus go with the menu that holds them, so the top-level handles are enough. Clearing each
  // handle makes a second call harmless.
  for (HMENU* menu : {&state.select_menu, &state.create_menu, &state.sql_menu, &state.new_menu,
                      &state.other_menu}) {
    if (*menu != nullptr) DestroyMenu(*menu);
    *menu = nullptr;
  }
}

// The pop-up menu of `row`'s component, or the create menu for no row.
HMENU MenuOfRow(DesignerState& state, int row) {
  const ConnectorComponent* component = state.model.At(row);
  if (component == nullptr) return state.create_menu;
  // The kind has to be tested before the cast below, which is valid for SQL statements alone.
  if (component->Kind() != ComponentKind::kSqlStatement) return state.other_menu;
  return static_cast<const SQLStatementComponent*>(component)->IsSelectStatement()
             ? state.select_menu
             : state.sql_menu;
}

// Opens the menu of `row` at `screen`; its command goes to the dialog.
void ShowRowMenu(DesignerState& state, int row, POINT screen) {
  // Menu commands act on the selected row, not on the row that was clicked, so the row is selected
  // before its menu opens.
  if (row >= 0) {
    SelectRow(state, row);
    UpdateButtons(state);
  }
  TrackPopupMenu(MenuOfRow(state, row), TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                 state.dialog, nullptr);
}

void ShowNewComponentMenu(DesignerState& state) {
  SetStatus(state, StatusOf(kCommandCreate).running);
  RECT button;
  GetWindowRect(GetDlgItem(state.dialog, IDC_CREATE), &button);
  // The menu opens a third of the way along the button's lower edge: a button from x 300 to 390
  // gives 300 + 90 / 3 = 330.
  int x = button.left + (button.right - button.left) / 3;
  TrackPopupMenu(state.new_menu, TPM_LEFTALIGN | TPM_TOPALIGN, x, button.bottom, 0, state.dialog,
                 nullptr);
  // TrackPopupMenu returns once the menu has closed, whether or not an item was chosen, so the
  // running text is cleared in both cases.
  SetStatus(state, nullptr);
}

// ---- Commands ----

void EndDesigner(DesignerState& state, int code) {
  // OK, the editor commands and Close all end here. The bitmaps are freed now, while the menus
  // that show them follow in RestoreControls when the dialog is destroyed. EndDialog only marks
  // the dialog as ended, so `state` stays valid for the rest of the current message.
  for (HBITMAP* bitmap : {&state.change_bitmap, &state.delete_bitmap}) {
    if (*bitmap != nullptr) DeleteObject(*bitmap);
    *bitmap = nullptr;
  }
  EndDialog(state.dialog, code);
}

void Close(DesignerState& state) {
  // Without anything to ask about, the window ends as cancelled and shows no question.
  if (state.model.Close() == CloseDecision::kDiscard) {
    EndDesigner(state, kWindowCancel);
    return;
  }
  SetStatus(state, kCloseStatus);
  int answer = Presentation().ShowMessage(state.dialog, kCloseQuestion, kCaptionDesignerQuestion,
                                          MessageIcon::kQuestion);
  // The answer is translated to an end code; 0 means stay open, and the status text of the
  // question is then removed.
  int code = CloseAnswerEndCode(answer);
  if (code != 0) {
    EndDesigner(state, code);
  } else {
    SetStatus(state, nullptr);
  }
}

// The row is selected first because UpdateButtons reads the selection from the list. The explicit
// update is needed even if the selected number stays the same, since the component under it or its
// neighbours may have changed.
void AfterRowsChanged(DesignerState& state, int select) {
  SelectRow(state, select);
  FitColumns(state);
  UpdateButtons(state);
}

bool NewComponent(DesignerState& state, int command) {
  int index = state.model.InsertionIndex(SelectedRow(state));
  int kind = NewComponentKind(command);
  // The refusal is checked before the component dialog opens, so the user does not fill in
  // something that cannot be placed. The list and the model are still untouched here.
  if (const char* refusal = state.model.InsertRefusal(kind, index)) {
    ShowRefusal(state, refusal);
    return false;
  }
  // The project comes from above the insertion place, not above the selected row, because the new
  // component will stand at `index`.
  std::string project = state.model.ProjectOf(state.model.NearestProjectProgramAbove(index));
  ConnectorComponent* component =
      Dialogs().CreateComponent(state.dialog, state.connector, command, project);
  if (component == nullptr) return false;
  // The model takes the component first and returns its final row; FillRow then inserts the same
  // row in the list. With three rows and row 1 returned, the former rows 1 and 2 become 2 and 3 on
  // both sides.
  int row = state.model.Insert(component, index);
  if (row < 0) return false;
  FillRow(state, row, true);
  SetFocus(state.list);
  AfterRowsChanged(state, row);
  return true;
}

bool EditSelected(DesignerState& state, EditMode mode) {
  int row = SelectedRow(state);
  // Taken from the connector because the model hands out const components, while the dialog
  // changes this one in place.
  ConnectorComponent* component = state.connector.components().At(row);
  if (component == nullptr) return false;
  std::string project;
  bool optional = false;
  if (component->Kind() == ComponentKind::kGetVariable) {
    int program = state.model.NearestProjectProgramAbove(row);
    // A GetVariable is edited with the project of a program above it. When there is none, no
    // dialog opens and the command counts as not done.
    if (program < 0) return false;
    project = state.model.ProjectOf(program);
  } else if (component->Kind() == ComponentKind::kProgram) {
    optional = state.model.ProgramProjectOptional(row);
  }
  // A result of 0 leaves the row and the modified mark as they were, and WithStatus then clears
  // the status.
  if (Dialogs().EditComponent(state.dialog, state.connector, *component, mode, project, optional) ==
      0) {
    return false;
  }
  FillRow(state, row, false);
  SelectRow(state, row);
  // The edit goes straight to the component and not through the model, so the window sets the
  // modified mark itself.
  state.connector.SetModified();
  return true;
}

bool DeleteSelected(DesignerState& state) {
  int row = SelectedRow(state);
  const char* refusal = nullptr;
  // The model deletes first and returns the row to select next. With a refusal the list must stay
  // as it is, or its row numbers would no longer match the model's.
  int select = state.model.Delete(row, &refusal);
  if (refusal != nullptr) ShowRefusal(state, refusal);
  // A negative row counts as failure only while components remain. Deleting the sole component
  // leaves Count at 0, so -1 passes here, the row is removed from the list, and SelectRow ignores
  // the -1.
  if (refusal != nullptr || (select < 0 && state.model.Count() > 0)) return false;
  SendMessageW(state.list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
  AfterRowsChanged(state, select);
  return true;
}

bool Move(DesignerState& state, bool up) {
  int row = SelectedRow(state);
  const char* refusal = nullptr;
  int moved = up ? state.model.MoveUp(row, &refusal) : state.model.MoveDown(row, &refusal);
  if (refusal != nullptr) ShowRefusal(state, refusal);
  if (moved < 0) return false;
  // The rows stay where they are and just their texts are rewritten, the old place and the new
  // one. That is enough as long as a move swaps two neighbours; a longer move would leave the rows
  // between them stale.
  FillRow(state, row, false);
  FillRow(state, moved, false);
  AfterRowsChanged(state, moved);
  return true;
}

void EditSampleValues(DesignerState& state) {
  SampleValueArray& values = state.connector.sample_values();
  if (values.Count() == 0) {
    Presentation().ShowMessage(state.dialog, kNoSampleValues, kCaptionDesignerInfo,
                               MessageIcon::kInformation);
    return;
  }
  // The dialog works on copies, so leaving it with anything but kWindowOk keeps the connector's
  // values as they were.
  SampleValueArray copies;
  for (int i = 0; i < values.Count(); ++i) copies.Add(new SampleValue(*values.At(i)));
  if (Windows().ShowSampleValuesDialog(state.dialog, state.connector, copies) != kWindowOk) return;
  values.DeleteAll();
  while (copies.Count() > 0) {
    SampleValue* value = copies.At(0);
    // Detach takes the value out of `copies` before `values` receives it, so one object is not
    // held by two arrays. It also shortens `copies`, which is what ends the loop that reads index
    // 0 each time.
    copies.Detach(value);
    values.Add(value);
  }
  state.connector.SetModified();
}

void RunTest(DesignerState& state) {
  for (int i = 0; i < state.model.Count(); ++i) {
    const ConnectorComponent* component = state.model.At(i);
    // Other kinds are skipped, and the first comment found is the one evaluated: the function
    // returns after its message. Without a comment nothing is shown.
    if (component->Kind() != ComponentKind::kComment) continue;
    const OptionalText& text = static_cast<const CommentComponent*>(component)->text;
    std::string expression = text.value_or("");
    // The written zero and the literal's own terminator put two zero bytes at the end, the usual
    // form of a list of zero-terminated strings.
    static const char kCursors[] = "novy_zaznam\0";
    int type = state.connector.GetTypeOfExpression(state.dialog, kCursors, expression.c_str());
    char message[512];
    // A long expression is cut to fit the buffer, and the text stays terminated.
    std::snprintf(message, sizeof(message), "GetTypeOfExpression(\"%s\")==%d", expression.c_str(),
                  type);
    Presentation().ShowMessage(state.dialog, message, "Test", MessageIcon::kInformation);
    return;
  }
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  // TRUE leaves the initial focus to the system. IDCANCEL below also covers Esc and the close box.
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    EndDialog(dialog, TRUE);
    return TRUE;
  }
  return FALSE;
}

// Runs a command that reports its status: the running text first, then the done text on
// success or an empty status.
template <class Operation>
void WithStatus(DesignerState& state, int command, Operation operation) {
  // The operation runs once, before this function returns, so lambdas that capture by reference
  // are fine. A command without a running text leaves the old status in place meanwhile.
  CommandStatus status = StatusOf(command);
  if (status.running != nullptr) SetStatus(state, status.running);
  bool done = operation();
  SetStatus(state, done ? status.done : nullptr);
}

// Menu items, buttons and the list's keys all arrive here, so a command behaves the same whichever
// way it was given. Ids that match no case and are no new-component command are ignored.
void Command(DesignerState& state, int command) {
  switch (command) {
    case kCommandOk:
      EndDesigner(state, kWindowOk);
      return;
    case kCommandTextButton:
    case kCommandTextEditor:
    case kCommandEditTemplate:
      // The command id itself becomes the result of the dialog, which tells the caller what to
      // open next.
      EndDesigner(state, command);
      return;
    case kCommandClose:
    case kCommandEndEditing:
      Close(state);
      return;
    case kCommandCreateButton:
    case kCommandCreate:
      ShowNewComponentMenu(state);
      return;
    case kCommandChangeButton:
    case kCommandChange:
      WithStatus(state, command, [&] { return EditSelected(state, EditMode::kChange); });
      return;
    case kCommandSelectProperties:
      WithStatus(state, command, [&] { return EditSelected(state, EditMode::kSelectProperties); });
      return;
    case kCommandSelectText:
      WithStatus(state, command, [&] { return EditSelected(state, EditMode::kSqlText); });
      return;
    case kCommandSqlProperties:
      WithStatus(state, command, [&] { return EditSelected(state, EditMode::kSqlProperties); });
      return;
    case kCommandDeleteButton:
    case kCommandDelete:
      WithStatus(state, command, [&] { return DeleteSelected(state); });
      return;
    case kCommandUpButton:
      WithStatus(state, command, [&] { return Move(state, true); });
      return;
    case kCommandDownButton:
      WithStatus(state, command, [&] { return Move(state, false); });
      return;
    case kCommandParameters:
      WithStatus(state, command, [&] {
        if (Dialogs().EditConnectorParameters(state.dialog, state.connector) != 0) {
          state.connector.SetModified();
        }
        // False clears the status in both outcomes; the modified mark is already set above when
        // something changed.
        return false;
      });
      return;
    case kCommandAbout:
      WithStatus(state, command, [&] {
        DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_ABOUT), state.dialog, AboutDialogProc, 0);
        return false;
      });
      return;
    case kCommandContextHelp:
      ShowHelpTopic(kHelpDesigner);
      return;
    case kCommandHelpTopics:
      ShowDefaultHelpTopic();
      return;
    case kCommandSampleValues:
      EditSampleValues(state);
      return;
    case kCommandTest:
      RunTest(state);
      return;
  }
  if (IsNewComponentCommand(command)) {
    WithStatus(state, command, [&] { return NewComponent(state, command); });
  }
}

// ---- Drag and drop ----

void Track(DesignerState& state, int y) {
  DragGeometry geometry;
  geometry.count = state.model.Count();
  geometry.top_index = static_cast<int>(SendMessageW(state.list, LVM_GETTOPINDEX, 0, 0));
  geometry.rows_per_page = static_cast<int>(SendMessageW(state.list, LVM_GETCOUNTPERPAGE, 0, 0));
  geometry.y = y;
  RECT top = {};
  // LVM_GETITEMRECT reads from `left` which rectangle is wanted and then overwrites all four
  // members.
  top.left = LVIR_BOUNDS;
  SendMessageW(state.list, LVM_GETITEMRECT, static_cast<WPARAM>(geometry.top_index),
               reinterpret_cast<LPARAM>(&top));
  geometry.top_row_y = top.top;
  RECT client;
  GetClientRect(state.list, &client);
  // The cursor is confined to the client area and never reaches its bottom edge: the last
  // pixels of the area count as the edge, so that the list scrolls down as it scrolls up.
  geometry.client_bottom = client.bottom - kScrollEdge;
  LVHITTESTINFO hit = {};
  // With x fixed, the row depends on the height of the cursor alone, wherever it is across the
  // list.
  hit.pt = {kHitX, y};
  geometry.hit_row =
      static_cast<int>(SendMessageW(state.list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  DragTarget target = DesignerModel::TrackDrag(geometry);
  if (target.scroll != 0) {
    int height = top.bottom - top.top;
    // The distance is in pixels, so the direction is multiplied by the row height: -1 with rows 17
    // pixels high gives -17, one row up.
    SendMessageW(state.list, LVM_SCROLL, 0, target.scroll * height);
    SendMessageW(state.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(target.row), FALSE);
  }
  // The highlight is touched only when the target changes, which avoids flicker. Each side is
  // tested for a negative row because -1 would address all rows.
  if (target.row != state.drop_row) {
    if (state.drop_row >= 0) SetRowState(state.list, state.drop_row, 0, LVIS_DROPHILITED);
    if (target.row >= 0) SetRowState(state.list, target.row, LVIS_DROPHILITED, LVIS_DROPHILITED);
    state.drop_row = target.row;
  }
  // Kept in the state because EndDrag uses this last answer to decide whether the component moves.
  state.drop_allowed = state.model.DropAllowed(state.dragged, state.drop_row);
  SetCursor(LoadCursorW(nullptr, state.drop_allowed ? IDC_UPARROW : IDC_NO));
}

void BeginDrag(DesignerState& state) {
  state.dragging = true;
  // The press that armed the drag has already selected the row under it, so the selection is the
  // row to move.
  state.dragged = SelectedRow(state);
  state.drop_row = -1;
  state.drop_allowed = false;
  RECT client;
  GetClientRect(state.list, &client);
  // ClipCursor needs screen coordinates; the rectangle is converted as two points, its upper left
  // and lower right corners.
  MapWindowPoints(state.list, nullptr, reinterpret_cast<POINT*>(&client), 2);
  SetTimer(state.list, kDragTimer, kDragTimerMs, nullptr);
  ClipCursor(&client);
  SetCapture(state.list);
  // SetCursor returns the former cursor for EndDrag to restore. The "no" cursor lasts just until
  // the Track call that follows.
  state.restore_cursor = SetCursor(LoadCursorW(nullptr, IDC_NO));
}

// Ends the drag: with `drop` the component moves when the drop is allowed; otherwise (lost
// capture, Esc, a cancelled mode) nothing moves.
void EndDrag(DesignerState& state, bool drop) {
  state.drag_armed = false;
  // WM_CANCELMODE also comes without a drag; then disarming is all there is to do.
  if (!state.dragging) return;
  state.dragging = false;  // first: releasing the capture comes back as WM_CAPTURECHANGED
  if (state.drop_row >= 0) SetRowState(state.list, state.drop_row, 0, LVIS_DROPHILITED);
  KillTimer(state.list, kDragTimer);
  ClipCursor(nullptr);
  SetCursor(state.restore_cursor);
  // When the drag ends because another window took the capture, that window must keep it.
  if (GetCapture() == state.list) ReleaseCapture();
  int row = state.dragged;
  if (drop && state.drop_allowed) {
    int moved = state.model.Drop(state.dragged, state.drop_row);
    // The former row is removed first, so `moved` has to count the rows without it. In A B C D
    // with B dragged to row 3, deleting row 1 leaves A C D and inserting at 3 gives A C D B. The
    // model already has that order, so FillRow reads B at row 3.
    if (moved != state.dragged) {
      SendMessageW(state.list, LVM_DELETEITEM, static_cast<WPARAM>(state.dragged), 0);
      FillRow(state, moved, true);
      row = moved;
    }
  }
  SetFocus(state.list);
  // Also done when nothing moved, with the dragged row itself, so the selection and the buttons
  // match the list again.
  AfterRowsChanged(state, row);
  state.dragged = state.drop_row = -1;
}

int RowAt(DesignerState& state, int y) {
  LVHITTESTINFO hit = {};
  hit.pt = {kHitX, y};
  // The result is -1 below the last row.
  return static_cast<int>(SendMessageW(state.list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void ClearHint(DesignerState& state) {
  if (!state.hint_shown) return;
  // The hint was painted over the bar and not set as its text, so a repaint is enough to bring the
  // real status back.
  InvalidateRect(state.status, nullptr, TRUE);
  state.hint_shown = false;
}

// The list's subclass procedure. `return` keeps a message from the list control, `break` passes it
// on to the control's own procedure.
LRESULT CALLBACK ComponentListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  DesignerState& state = *StateOf(list);
  switch (message) {
    case WM_KEYDOWN:
      if (state.dragging) {
        // During a drag Esc cancels and other keys are swallowed, since a delete or insert now
        // would shift the rows that `dragged` and `drop_row` refer to.
        if (wparam == VK_ESCAPE) EndDrag(state, false);
        return 0;
      }
      switch (wparam) {
        case VK_SPACE:
        case VK_F2:
          Command(state, kCommandChange);
          return 0;
        case VK_INSERT:
          Command(state, kCommandCreate);
          return 0;
        case VK_DELETE:
          Command(state, kCommandDelete);
          return 0;
        case VK_APPS: {
          int row = SelectedRow(state);
          POINT point = {kHitX, kHitX};
          // The menu opens under the selected row, 12 pixels in: a row with left 0 and bottom 37
          // gives (12, 37). With no selection it opens near the list's corner and is the create
          // menu.
          if (row >= 0) {
            RECT rect = {};
            rect.left = LVIR_BOUNDS;
            SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&rect));
            point = {rect.left + kHitX, rect.bottom};
          }
          ClientToScreen(list, &point);
          ShowRowMenu(state, row, point);
          return 0;
        }
      }
      break;
    case WM_RBUTTONDOWN: {
      if (state.dragging) return 0;
      // The halves are signed 16-bit numbers: 0xFFFB means -5, and without the cast it would be
      // read as 65531.
      POINT point = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // The row is looked up before ClientToScreen overwrites the point with screen coordinates.
      int row = RowAt(state, point.y);
      ClientToScreen(list, &point);
      ShowRowMenu(state, row, point);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      int row = RowAt(state, static_cast<short>(HIWORD(lparam)));
      // The press is not passed on to the list control, so focus and selection are set here, and a
      // following WM_MOUSEMOVE can start the drag.
      state.drag_armed = true;
      SetFocus(list);
      if (row >= 0) {
        SelectRow(state, row);
        UpdateButtons(state);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      // A double click below the last row hits -1, which would equal an empty selection; the
      // second test excludes that.
      if (RowAt(state, static_cast<short>(HIWORD(lparam))) == SelectedRow(state) &&
          SelectedRow(state) >= 0) {
        SendMessageW(state.dialog, WM_COMMAND, kCommandChange, 0);
      }
      return 0;
    case WM_MOUSEMOVE:
      ClearHint(state);
      if ((wparam & MK_LBUTTON) == 0) break;
      if (!state.dragging) {
        // Movement with the button held starts a drag only after a press in this list and with a
        // row selected. After Esc the drag is disarmed, so the held button does not start a new
        // one.
        if (!state.drag_armed || SelectedRow(state) < 0) break;
        BeginDrag(state);
      }
      Track(state, static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_TIMER:
      if (wparam == kDragTimer && state.dragging) {
        // A timer message carries no mouse position, so it is read from the system and converted
        // to the list's coordinates.
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(list, &cursor);
        Track(state, cursor.y);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      state.drag_armed = false;
      if (state.dragging) {
        EndDrag(state, true);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // `lparam` is the window that gains the capture. If that is the list itself, nothing is lost
      // and the drag goes on.
      if (state.dragging && reinterpret_cast<HWND>(lparam) != list) EndDrag(state, false);
      break;
    case WM_CANCELMODE:
      EndDrag(state, false);
      break;
    case WM_SETCURSOR:
      // TRUE stops the default handling, which would replace the cursor that Track has set.
      if (state.dragging) return TRUE;
      break;
    case WM_GETDLGCODE:
      // Space, Insert, Delete and the Apps key reach the list, not the dialog; during a
      // drag every key does (Esc ends the drag, not the dialog).
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (state.dragging ? DLGC_WANTALLKEYS : 0);
  }
  return CallWindowProcW(state.list_procedure, list, message, wparam, lparam);
}

// ---- Buttons: hints over the status bar ----

void DrawHint(DesignerState& state, int control) {
  // WM_MOUSEMOVE repeats while the cursor is over a button, so the hint is painted once and stays
  // until ClearHint.
  if (state.hint_shown) return;
  wchar_t hint[kHintMax + 1] = {};
  // The control id doubles as the string id; a button without a string gets no hint.
  if (LoadStringW(Instance(), static_cast<UINT>(control), hint, kHintMax + 1) <= 0) return;
  RECT area;
  GetClientRect(state.status, &area);
  // Painting goes directly to the bar's window and leaves its stored text alone. The bar's own
  // font is selected because a fresh device context starts with the system font, and the former
  // font goes back before the release.
  HDC dc = GetDC(state.status);
  HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(state.status, WM_GETFONT, 0, 0)));
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  area.left += 4;
  DrawTextW(dc, hint, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SelectObject(dc, old);
  ReleaseDC(state.status, dc);
  state.hint_shown = true;
}

LRESULT CALLBACK DesignerButtonProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam) {
  DesignerState& state = *StateOf(button);
  int control = GetDlgCtrlID(button);
  WNDPROC former = nullptr;
  // One procedure serves all the subclassed buttons, so the control id finds the former procedure
  // of this one.
  for (int i = 0; i < kButtonCount; ++i) {
    if (kButtons[i] == control) former = state.button_procedures[i];
  }
  if (message == WM_MOUSEMOVE) DrawHint(state, control);
  // The hint goes before the button handles the click and sends its command, so the command's
  // status text is not hidden under it.
  if (message == WM_LBUTTONUP) ClearHint(state);
  return CallWindowProcW(former, button, message, wparam, lparam);
}

void SubclassButtons(DesignerState& state) {
  for (int i = 0; i < kButtonCount; ++i) {
    HWND button = GetDlgItem(state.dialog, kButtons[i]);
    // The pointer must be in place before the next call installs DesignerButtonProc, which uses it
    // from its first message.
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    state.button_procedures[i] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DesignerButtonProc)));
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    // The tool is identified by the button's window handle, and the tooltip watches the button's
    // mouse messages itself, so nothing has to be relayed to it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = state.dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.hinst = Instance();
    // A resource id in place of a pointer: the tooltip loads the text from `hinst`. It is the same
    // string that DrawHint shows.
    tool.lpszText = MAKEINTRESOURCEW(kButtons[i]);
    SendMessageW(state.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    HICON icon = static_cast<HICON>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(kButtonIcons[i]), IMAGE_ICON, 16, 16, 0));
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  // Hidden rather than skipped, so every entry of button_procedures is filled whichever way the
  // window was opened.
  if (!state.text_button) ShowWindow(GetDlgItem(state.dialog, IDC_TEXT_EDITOR_BUTTON), SW_HIDE);
}

// Runs on WM_DESTROY, when the child windows still exist, so their remaining messages go to their
// original procedures. The null tests cover controls that were not subclassed.
void RestoreControls(DesignerState& state) {
  for (int i = 0; i < kButtonCount; ++i) {
    HWND button = GetDlgItem(state.dialog, kButtons[i]);
    if (state.button_procedures[i] != nullptr) {
      SetWindowLongPtrW(button, GWLP_WNDPROC,
                        reinterpret_cast<LONG_PTR>(state.button_procedures[i]));
    }
  }
  if (state.list_procedure != nullptr) {
    SetWindowLongPtrW(state.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state.list_procedure));
  }
  DestroyMenus(state);
}

// ---- Layout ----

void Layout(DesignerState& state) {
  HWND dialog = state.dialog;
  RECT client;
  GetClientRect(dialog, &client);
  auto ux = [dialog](int units) { return DialogUnitsX(dialog, units); };
  auto uy = [dialog](int units) { return DialogUnitsY(dialog, units); };
  // Drawing is off while the controls move one by one; the RedrawWindow at the end then paints the
  // whole window once.
  SendMessageW(dialog, WM_SETREDRAW, FALSE, 0);
  // The 82 units are the left margin of 7, the gap of 12 and the button width of 63. In a client
  // area 280 units wide the list takes 198, and the buttons run from 217 to 280.
  int list_width = client.right - ux(82);
  // 16 units stay free above the list and 16 below it for the line and the status bar.
  int list_height = client.bottom - uy(32);
  PlaceControl(dialog, IDC_COMPONENT_LIST, ux(7), uy(16), list_width, list_height);
  int column = ux(7) + list_width + ux(12);
  // Entry i is the top, in dialog units, of kColumnButtons[i].
  const int kTops[] = {16, 36, 53, 85, 103};
  const int kColumnButtons[] = {IDC_CREATE, IDC_CHANGE, IDC_DELETE, IDC_UP, IDC_DOWN};
  for (int i = 0; i < 5; ++i)
    PlaceControl(dialog, kColumnButtons[i], column, uy(kTops[i]), ux(63), uy(14));
  int list_bottom = uy(16) + list_height;
  // The two lower buttons follow the bottom of the list. If that is at 200 units, OK covers 186 to
  // 200 and the text editor button 156 to 170.
  PlaceControl(dialog, IDOK, column, list_bottom - uy(14), ux(63), uy(14));
  PlaceControl(dialog, IDC_TEXT_EDITOR_BUTTON, column, list_bottom - uy(14) - uy(30), ux(63),
               uy(14));
  PlaceControl(dialog, IDC_TOP_LINE, 0, 0, client.right, 1);
  PlaceControl(dialog, IDC_BOTTOM_LINE, 0, list_bottom + uy(3), client.right, 1);
  // A status bar places itself along the parent's bottom edge on WM_SIZE, whatever the arguments
  // are.
  SendMessageW(state.status, WM_SIZE, 0, 0);
  FitColumns(state);
  SendMessageW(dialog, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(dialog, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MenuStatus(DesignerState& state, WPARAM wparam, LPARAM lparam) {
  UINT flags = HIWORD(wparam);
  if (flags == 0xFFFF && lparam == 0) {  // the menu closed
    SetStatus(state, nullptr);
    return;
  }
  UINT id = LOWORD(wparam);
  // For an item that opens a submenu, the low word is its position and not a command. Only the
  // window's own menu bar has texts for that: position 2 becomes 40012, IDS_MENU_HELP. Other
  // submenus leave the status as it is.
  if ((flags & MF_POPUP) != 0) {
    if (reinterpret_cast<HMENU>(lparam) != GetMenu(state.dialog) || id > 2) return;
    id = IDS_MENU_CONNECTOR + id;
  }
  // Starts empty, so an item without a string clears the status.
  wchar_t text[256] = {};
  LoadStringW(Instance(), id, text, 256);
  SendMessageW(state.status, SB_SETTEXTW, SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
}

// The order matters: SubclassButtons adds its tools to the tooltip, and Layout resizes the status
// bar, so both windows are created first. The list is filled after it is subclassed, and Layout
// comes last to fit the columns to the final size.
void Open(HWND dialog, DesignerState& state) {
  state.dialog = dialog;
  state.list = GetDlgItem(dialog, IDC_COMPONENT_LIST);
  state.status =
      CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                      dialog, reinterpret_cast<HMENU>(IDC_STATUS_BAR), Instance(), nullptr);
  SetStatus(state, kReadyStatus);
  state.tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                  dialog, nullptr, Instance(), nullptr);
  BuildMenus(state);
  SetWindowLongPtrW(state.list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  state.list_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(state.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComponentListProc)));
  SubclassButtons(state);
  FillComponentList(state);
  Layout(state);
}

INT_PTR CALLBACK DesignerDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  DesignerState* state = DialogParameter<DesignerState>(dialog, message, lparam);
  // Messages that arrive before the state is known are left to the default handling.
  if (state == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog, *state);
      SetFocus(state->list);
      // FALSE keeps the focus just set on the list; TRUE would let the system move it to its
      // default control.
      return FALSE;
    case WM_COMMAND:
      Command(*state, LOWORD(wparam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == IDC_COMPONENT_LIST && header->code == LVN_ITEMCHANGED) {
        // Covers selection changes made inside the list control itself, such as with the arrow
        // keys.
        UpdateButtons(*state);
      }
      return FALSE;
    }
    case WM_MENUSELECT:
      MenuStatus(*state, wparam, lparam);
      return TRUE;
    case WM_MOUSEMOVE:
      ClearHint(*state);
      return FALSE;
    case WM_SIZE:
      // A minimized window has no client area to divide, and the list's size would come out
      // negative.
      if (wparam != SIZE_MINIMIZED) Layout(*state);
      return TRUE;
    case WM_GETMINMAXINFO:
      LimitDialogSize(dialog, reinterpret_cast<MINMAXINFO*>(lparam), kMinWidth, kMinHeight);
      return TRUE;
    case WM_HELP:
      return ShowControlHelp(kDesignerTopics, lparam);
    case WM_DESTROY:
      RestoreControls(*state);
      return FALSE;
  }
  return FALSE;
}

}  // namespace

int RunDesignerDialog(HWND owner, Connector& connector, int text_button, int template_editable) {
  DesignerState state(connector, text_button != 0, template_editable != 0);
  // The call returns when EndDesigner has ended the dialog, with the code given there: kWindowOk,
  // kWindowCancel, another code from the closing question, or the id of an editor command.
  INT_PTR end = DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_DESIGNER), owner,
                                DesignerDialogProc, reinterpret_cast<LPARAM>(&state));
  // -1 means that the dialog could not be created; the caller sees that as a cancel.
  return end == -1 ? kWindowCancel : static_cast<int>(end);
}

}  // namespace dv::ui
