// The INSERT statement wizard: a property sheet in wizard mode whose five pages are thin
// layers over InsertWizardState; the statement is made from the finished state.
#include "designer/ui/insert_wizard.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "designer/component_dialogs.h"
#include "designer/connector.h"
#include "designer/designer_commands.h"
#include "designer/insert_statement.h"
#include "designer/insert_wizard_state.h"
#include "designer/library_state.h"
#include "designer/sql_statement_component.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/insert_wizard_ids.h"
#include "designer/ui/list_view.h"
#include "designer/ui/property_sheet_page.h"
#include "designer/ui/window_text.h"
#include "dvprezen_services.h"
#include "dvviewed.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

// The sheet's Next button, the default command of page 134 when its value field is left.
constexpr int kNextButton = 12324;
// The most characters that can be typed as a table name on page 132.
constexpr int kTableNameMax = 31;

// Pop-up topics shared by the five pages.
constexpr ControlTopic kInsertWizardTopics[] = {
    {1, 3050},    {2, 3051},    {1107, 3052}, {1097, 3083}, {1104, 3084},
    {1102, 3085}, {1103, 3086}, {1105, 3087}, {1099, 3088}, {1100, 3089},
    {1006, 3090}, {1136, 3092}, {1129, 3093}, {1130, 3094}, {1131, 3095}};

// Pairs a page's template id with the help topic that PSN_HELP opens for it.
struct PageHelp {
  int page;
  int topic;
};
constexpr PageHelp kPageHelp[] = {{IDD_INSERT_INTRO, 3009},
                                  {IDD_INSERT_TABLE, 3010},
                                  {IDD_INSERT_ATTRIBUTES, 3011},
                                  {IDD_INSERT_VALUES, 3012},
                                  {IDD_INSERT_READ_BACK, 3014}};

// All five pages share one state, which lives in RunInsertWizard while the sheet is open. Valid
// only after WM_INITDIALOG has stored the pointer.
InsertWizardState& State(HWND page) {
  return *reinterpret_cast<InsertWizardState*>(GetWindowLongPtrW(page, DWLP_USER));
}

void SetButtons(HWND page, DWORD buttons) {
  SendMessageW(GetParent(page), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(buttons));
}

// The page's answer to a notification: 0 lets the sheet go on, -1 keeps the page.
INT_PTR Answer(HWND page, LONG_PTR result) {
  // A dialog procedure's own return value only says that the message was handled; the sheet reads
  // the real answer from DWLP_MSGRESULT.
  SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
  return TRUE;
}

std::string ItemText(HWND page, int control) { return WindowText(GetDlgItem(page, control)); }

void AddComboEntry(HWND combo, const std::string& text) {
  std::wstring wide = platform::Utf8ToWide(text);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// The index is -1 when no entry is selected, for example when the text was typed; callers
// therefore pass the text along with it.
int ComboSelection(HWND page, int control) {
  return static_cast<int>(SendDlgItemMessageW(page, control, CB_GETCURSEL, 0, 0));
}

// Emptied first, since this runs at each activation of the page and again after a table has been
// designed; otherwise the names would pile up.
void FillTables(HWND page) {
  HWND combo = GetDlgItem(page, IDC_INSERT_TABLE);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  (void)FillObjectCombo(State(page).connector().connection(), 0, combo, 1, 1, nullptr);
}

// The table designer, bound when first asked for: the view editor library may be missing,
// and then no table is made.
using DesignTableFunction = decltype(&DesignTable);
// The lookup runs once and its result is kept, a null one too, so a missing library is not
// searched for again. The module is not released here, which keeps the pointer valid.
DesignTableFunction TableDesignerFunction() {
  static DesignTableFunction function = [] {
    HMODULE module = LoadLibraryW(L"dvviewed.dll");
    return module == nullptr ? nullptr
                             : reinterpret_cast<DesignTableFunction>(
                                   reinterpret_cast<void*>(GetProcAddress(module, "DesignTable")));
  }();
  return function;
}

// Called back by AcceptTable when a new table is to be made. The combo is read again even if no
// designer was found, and its entries go back to the caller, which can see from them whether the
// table now exists.
std::vector<std::string> DesignNewTable(HWND page, const std::string& name) {
  InsertWizardState& state = State(page);
  void* connection = state.connector().connection();
  HWND sheet = GetParent(page);
  if (DesignTableFunction design = TableDesignerFunction()) {
    // The modal state is entered only when `hosted` is 0, and the flag is kept so that entering
    // and leaving stay paired.
    bool bracket = state.connector().hosted() == 0;
    if (bracket) EnterModalState(connection, sheet);
    (void)design(connection, -1, name.c_str(), sheet, nullptr, 0, 0);
    if (bracket) LeaveModalState();
  }
  FillTables(page);
  SetFocus(GetDlgItem(page, IDC_INSERT_TABLE));
  return ComboEntries(GetDlgItem(page, IDC_INSERT_TABLE));
}

// ---- Page 132 ----

void TablePageActivate(HWND page) {
  InsertWizardState& state = State(page);
  HWND combo = GetDlgItem(page, IDC_INSERT_TABLE);
  SendMessageW(combo, CB_LIMITTEXT, kTableNameMax, 0);
  FillTables(page);
  int index = InsertWizardState::TableIndex(ComboEntries(combo), state.table());
  // A table remembered in the state but absent from the fresh list gets an entry of its own, so
  // returning to this page does not drop the earlier choice.
  if (index < 0 && !state.table().empty()) {
    AddComboEntry(combo, state.table());
    index = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)) - 1;
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
}

// Hands the page's whole input to the state, which decides; any result but kAccepted keeps the
// page open.
LONG_PTR TablePageNext(HWND page) {
  HWND combo = GetDlgItem(page, IDC_INSERT_TABLE);
  bool create_new = IsDlgButtonChecked(page, IDC_INSERT_NEW_TABLE) == BST_CHECKED;
  TablePageResult result = State(page).AcceptTable(
      page, ComboEntries(combo), ComboSelection(page, IDC_INSERT_TABLE), create_new,
      WindowText(combo), [page](const std::string& name) { return DesignNewTable(page, name); });
  if (result != TablePageResult::kAccepted) return -1;
  // Cleared once the table is accepted, so that coming back and pressing Next does not ask for a
  // new table again.
  CheckDlgButton(page, IDC_INSERT_NEW_TABLE, BST_UNCHECKED);
  return 0;
}

// ---- Page 133 ----

void AttributesPageActivate(HWND page) {
  InsertWizardState& state = State(page);
  HWND list = GetDlgItem(page, IDC_INSERT_ATTRIBUTES);
  // Emptied before loading: if LoadAttributes fails, no rows of an earlier table remain and only
  // Back is offered.
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  if (!state.LoadAttributes(page)) {
    SetButtons(page, PSWIZB_BACK);
    return;
  }
  int row = 0;
  // Rows follow the order of attributes(), because PSN_WIZNEXT hands plain row numbers to
  // SelectAttributes. Sorting the list would make them name other attributes.
  for (const InsertAttribute& attribute : state.attributes()) {
    SetListRow(list, row++, {attribute.name, attribute.type_name}, true);
  }
  SizeListColumns(list, {1, 1}, 2);
  SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
}

// ---- Page 134 ----

int SelectedValueRow(HWND page) {
  return static_cast<int>(SendDlgItemMessageW(page, IDC_INSERT_VALUE_LIST, LVM_GETNEXTITEM,
                                              static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Returns a reference, so the empty answer has to be a static string. With three selected
// attributes, rows 0 to 2 give their type, while -1 and 3 give the empty one.
const std::string& RowType(HWND page, int row) {
  static const std::string kNone;
  const auto& selected = State(page).selected();
  return row >= 0 && row < static_cast<int>(selected.size())
             ? selected[static_cast<size_t>(row)].type_name
             : kNone;
}

// To be called after any change of the selected row or of the field's text, as both decide whether
// the button is enabled.
void UpdateSetValueButton(HWND page) {
  EnableWindow(GetDlgItem(page, IDC_INSERT_SET_VALUE),
               State(page).CanSetValue(SelectedValueRow(page), ItemText(page, IDC_INSERT_VALUE)));
}

// `row` must be a valid index of selected(), as it is not checked here. `insert` adds the row
// while the list is being filled; false rewrites an existing one.
void ShowValueRow(HWND page, int row, bool insert) {
  const InsertAttribute& attribute = State(page).selected()[static_cast<size_t>(row)];
  SetListRow(GetDlgItem(page, IDC_INSERT_VALUE_LIST), row,
             {attribute.name, attribute.type_name, attribute.value}, insert);
}

// Enter in the field gets here even while the button is disabled, so the state has to judge the
// row and the text itself. When it refuses, the typed text stays in the field for correction; when
// it accepts, the row is redrawn and the field emptied for the next value.
void SetValue(HWND page) {
  int row = SelectedValueRow(page);
  if (!State(page).SetValue(page, row, ItemText(page, IDC_INSERT_VALUE))) return;
  ShowValueRow(page, row, false);
  SetWindowTextW(GetDlgItem(page, IDC_INSERT_VALUE), L"");
  SetFocus(GetDlgItem(page, IDC_INSERT_VALUE_LIST));
  UpdateSetValueButton(page);
}

// Enter in the value field presses "Na&stavit".
LRESULT CALLBACK ValueFieldProc(HWND field, UINT message, WPARAM wparam, LPARAM lparam,
                                UINT_PTR, DWORD_PTR) {
  // For this message wparam holds the key being asked about. Only Enter is claimed, so Tab and Esc
  // keep their meaning in the dialog.
  if (message == WM_GETDLGCODE && wparam == VK_RETURN) return DLGC_WANTALLKEYS;
  if (message == WM_KEYDOWN && wparam == VK_RETURN) {
    SetValue(GetParent(field));
    return 0;
  }
  // The character that follows the handled key press; a single-line EDIT would answer it with a
  // beep.
  if (message == WM_CHAR && wparam == '\r') return 0;
  // Removed with the field's last message, which still goes on to DefSubclassProc.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(field, ValueFieldProc, 0);
  return DefSubclassProc(field, message, wparam, lparam);
}

// Done once, when the page is created: the form variables, the field's limit and subclass, and the
// columns. What depends on the earlier pages is filled by ValuesPageActivate.
void ValuesPageCreate(HWND page) {
  InsertWizardState& state = State(page);
  HWND variables = GetDlgItem(page, IDC_INSERT_VARIABLES);
  StringArray& names = state.connector().form_variables();
  for (int i = 0; i < names.Count(); ++i) {
    std::wstring name = platform::Utf8ToWide(names.At(i));
    SendMessageW(variables, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  HWND field = GetDlgItem(page, IDC_INSERT_VALUE);
  SendMessageW(field, EM_LIMITTEXT, 64, 0);
  SetWindowSubclass(field, ValueFieldProc, 0, 0);
  AddListColumns(GetDlgItem(page, IDC_INSERT_VALUE_LIST), {"název", "typ", "hodnota"}, {1, 1, 2},
                 4);
}

// The user may have gone back and chosen other attributes, so the rows are rebuilt from the state
// on every visit. Values already set are shown again because they are kept in the state, not in
// the list.
void ValuesPageActivate(HWND page) {
  SetWindowTextW(GetDlgItem(page, IDC_INSERT_VALUE), L"");
  HWND list = GetDlgItem(page, IDC_INSERT_VALUE_LIST);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < State(page).selected().size(); ++i) {
    ShowValueRow(page, static_cast<int>(i), true);
  }
  SizeListColumns(list, {1, 1, 2}, 4);
  SetButtons(page, PSWIZB_BACK | PSWIZB_NEXT);
  UpdateSetValueButton(page);
}

void InsertFormVariable(HWND page) {
  HWND variables = GetDlgItem(page, IDC_INSERT_VARIABLES);
  int index = static_cast<int>(SendMessageW(variables, LB_GETCURSEL, 0, 0));
  // A double click with no entry selected inserts nothing.
  if (index < 0) return;
  // LB_GETTEXT also writes a terminating zero, which LB_GETTEXTLEN does not count. A name of 5
  // characters gets a buffer of 6 and is cut back to 5 afterwards.
  std::wstring name(static_cast<size_t>(SendMessageW(variables, LB_GETTEXTLEN, index, 0)) + 1,
                    L'\0');
  SendMessageW(variables, LB_GETTEXT, index, reinterpret_cast<LPARAM>(name.data()));
  name.resize(name.size() - 1);
  // The text depends on the type of the selected value row; with no row selected the type is
  // empty.
  std::string text = FormVariableValue(platform::WideToUtf8(name), RowType(page, SelectedValueRow(page)));
  std::wstring wide = platform::Utf8ToWide(text);
  // Goes in at the caret or over the selected part, so the rest of a typed value is kept; TRUE
  // lets the user undo it.
  SendDlgItemMessageW(page, IDC_INSERT_VALUE, EM_REPLACESEL, TRUE,
                      reinterpret_cast<LPARAM>(wide.c_str()));
}

// Fits the text in the field to the type of the newly selected row; -1 stands for no row and gives
// an empty type. The field is written only when the text really changes, because setting it moves
// the caret.
void ValueRowChanged(HWND page, int row) {
  HWND field = GetDlgItem(page, IDC_INSERT_VALUE);
  std::string text = WindowText(field);
  std::string requoted = RequoteForRow(text, RowType(page, row));
  if (requoted != text) SetWindowTextUtf8(field, requoted);
  UpdateSetValueButton(page);
}

// ---- Page 137 ----

void ShowReadBackControls(HWND page) {
  // The check box alone decides, so this runs after each click on it and whenever the page is
  // activated.
  int show = IsDlgButtonChecked(page, IDC_INSERT_READ_BACK) == BST_CHECKED ? SW_SHOW : SW_HIDE;
  for (int control : {IDC_INSERT_READ_BACK_GROUP, IDC_INSERT_RECORD_LABEL, IDC_INSERT_RECORD_NAME,
                      IDC_INSERT_DATE_LABEL, IDC_INSERT_DATE, IDC_INSERT_TIME_LABEL,
                      IDC_INSERT_TIME}) {
    ShowWindow(GetDlgItem(page, control), show);
  }
}

void ReadBackPageActivate(HWND page) {
  InsertWizardState& state = State(page);
  // `earlier` refers to the state's own field, which outlives this local array; the names are
  // copies made for this visit.
  struct Combo {
    int control;
    std::vector<std::string> names;
    const std::optional<std::string>& earlier;
  } combos[] = {{IDC_INSERT_DATE, state.DateAttributes(), state.date_attribute},
                {IDC_INSERT_TIME, state.TimeAttributes(), state.time_attribute}};
  for (const Combo& combo : combos) {
    HWND window = GetDlgItem(page, combo.control);
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : combo.names) AddComboEntry(window, name);
    // Set as text and not as a selection, so an earlier name shows even if the list no longer
    // holds it. With no earlier choice the field is empty.
    SetWindowTextUtf8(window, combo.earlier.value_or(""));
  }
  SetButtons(page, PSWIZB_BACK | PSWIZB_FINISH);
  ShowReadBackControls(page);
}

// Each combo is passed as index and text, because its name may be picked or typed. 0 lets the
// sheet close; otherwise Finish has refused the input and may name one field to be emptied.
LONG_PTR ReadBackPageFinish(HWND page) {
  ReadBackInput input;
  input.read_back = IsDlgButtonChecked(page, IDC_INSERT_READ_BACK) == BST_CHECKED;
  input.record_name = ItemText(page, IDC_INSERT_RECORD_NAME);
  input.date_selection = ComboSelection(page, IDC_INSERT_DATE);
  input.date_text = ItemText(page, IDC_INSERT_DATE);
  input.time_selection = ComboSelection(page, IDC_INSERT_TIME);
  input.time_text = ItemText(page, IDC_INSERT_TIME);
  ReadBackField clear = ReadBackField::kNone;
  if (State(page).Finish(page, input, &clear)) return 0;
  int control = clear == ReadBackField::kRecordName ? IDC_INSERT_RECORD_NAME
                : clear == ReadBackField::kDate     ? IDC_INSERT_DATE
                : clear == ReadBackField::kTime     ? IDC_INSERT_TIME
                                                    : 0;
  if (control != 0) SetWindowTextW(GetDlgItem(page, control), L"");
  return TRUE;  // the sheet stays open
}

// ---- Common to the pages ----

int PageTemplate(HWND page) {
  // Stored in GWLP_USERDATA at WM_INITDIALOG, since DWLP_USER already holds the state.
  return static_cast<int>(GetWindowLongPtrW(page, GWLP_USERDATA));
}

INT_PTR Notify(HWND page, LPARAM lparam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  int id = PageTemplate(page);
  if (header->idFrom == IDC_INSERT_VALUE_LIST && header->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lparam);
    // The list also reports changes of text and of focus, so only a flip of the selected bit
    // counts. From selected (2) to selected and focused (3) the difference is 1 and nothing
    // happens; from 0 to 3 it contains 2 and the row is handled.
    if ((change->uChanged & LVIF_STATE) != 0 &&
        ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0) {
      // A row that loses its selection is passed on as -1, not as its own number.
      ValueRowChanged(page, (change->uNewState & LVIS_SELECTED) != 0 ? change->iItem : -1);
    }
    return TRUE;
  }
  switch (header->code) {
    case PSN_SETACTIVE:
      // The sheet's title names the step, as every wizard's does.
      SetWindowTextUtf8(GetParent(page), WindowText(page));
      // The first page has nothing to go back to; the other pages choose their buttons in their
      // own activation.
      if (id == IDD_INSERT_INTRO) SetButtons(page, PSWIZB_NEXT);
      if (id == IDD_INSERT_TABLE) TablePageActivate(page);
      if (id == IDD_INSERT_ATTRIBUTES) AttributesPageActivate(page);
      if (id == IDD_INSERT_VALUES) ValuesPageActivate(page);
      if (id == IDD_INSERT_READ_BACK) ReadBackPageActivate(page);
      return Answer(page, 0);
    case PSN_WIZNEXT:
      // A refused step answers -1 and stays on the page; pages without a check fall through to 0.
      if (id == IDD_INSERT_TABLE) return Answer(page, TablePageNext(page));
      if (id == IDD_INSERT_ATTRIBUTES) {
        bool taken = State(page).SelectAttributes(
            page, SelectedListRows(GetDlgItem(page, IDC_INSERT_ATTRIBUTES)));
        return Answer(page, taken ? 0 : -1);
      }
      if (id == IDD_INSERT_VALUES) return Answer(page, State(page).CheckValues(page) ? 0 : -1);
      return Answer(page, 0);
    case PSN_WIZFINISH:
      return Answer(page, id == IDD_INSERT_READ_BACK ? ReadBackPageFinish(page) : 0);
    case PSN_KILLACTIVE:
    case PSN_QUERYCANCEL:
      // Leaving a page and cancelling are not held up: input is checked only on Next and Finish,
      // so Back works with incomplete input.
      return Answer(page, FALSE);
    case PSN_HELP:
      for (const PageHelp& help : kPageHelp) {
        if (help.page == id) ShowHelpTopic(help.topic);
      }
      return TRUE;
  }
  return FALSE;
}

BOOL Command(HWND page, WPARAM wparam) {
  int control = LOWORD(wparam);
  int code = HIWORD(wparam);
  switch (control) {
    case IDC_INSERT_SELECT_ALL:
    case IDC_INSERT_SELECT_NONE:
      // Both buttons share this case; the control id itself says whether to select or to clear.
      SelectAllListRows(GetDlgItem(page, IDC_INSERT_ATTRIBUTES), control == IDC_INSERT_SELECT_ALL);
      return TRUE;
    case IDC_INSERT_VARIABLES:
      if (code == LBN_DBLCLK) InsertFormVariable(page);
      return TRUE;
    case IDC_INSERT_VALUE:
      if (code == EN_CHANGE) UpdateSetValueButton(page);
      if (code == EN_KILLFOCUS) SendMessageW(GetParent(page), DM_SETDEFID, kNextButton, 0);
      return TRUE;
    case IDC_INSERT_SET_VALUE:
      SetValue(page);
      return TRUE;
    case IDC_INSERT_READ_BACK:
      ShowReadBackControls(page);
      return TRUE;
  }
  return FALSE;
}

// Every page runs this procedure: the page's template id tells them apart.
INT_PTR CALLBACK InsertWizardPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      // A property page receives its PROPSHEETPAGEW here, not the caller's value, so the state has
      // to be taken from `lParam`; DialogParameter would store the wrong pointer. It is stored
      // before the set-up below, because ValuesPageCreate already calls State.
      const auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lparam);
      SetWindowLongPtrW(page, DWLP_USER, description->lParam);
      // The template is given as a number packed into the pointer, not as a name, so the cast
      // gives the id back.
      int id = static_cast<int>(reinterpret_cast<uintptr_t>(description->pszTemplate));
      SetWindowLongPtrW(page, GWLP_USERDATA, id);
      // Only pages whose template has the logo control load it. LR_SHARED leaves the bitmap to the
      // system, so it is not deleted here.
      if (HWND logo = GetDlgItem(page, IDC_INSERT_LOGO)) {
        HANDLE bitmap = LoadImageW(static_cast<HINSTANCE>(Library().instance),
                                   MAKEINTRESOURCEW(IDB_INSERT_LOGO), IMAGE_BITMAP, 0, 0, LR_SHARED);
        SendMessageW(logo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
      }
      if (id == IDD_INSERT_ATTRIBUTES) {
        AddListColumns(GetDlgItem(page, IDC_INSERT_ATTRIBUTES), {"název", "typ"}, {1, 1}, 2);
      }
      if (id == IDD_INSERT_VALUES) ValuesPageCreate(page);
      return TRUE;
    }
    case WM_NOTIFY:
      return Notify(page, lparam);
    case WM_COMMAND:
      return Command(page, wparam);
    case WM_HELP:
      return ShowControlHelp(kInsertWizardTopics, lparam);
  }
  return FALSE;
}

// The designer's new-component command of the wizard; the other commands and dialogs go
// to the dialogs installed before.
class InsertWizardDialogs : public ComponentDialogs {
 public:
  // `others` is not owned and has to outlive this object, because every call except the wizard's
  // own command goes to it.
  explicit InsertWizardDialogs(ComponentDialogs* others) : others_(others) {}
  ConnectorComponent* CreateComponent(void* owner, Connector& connector, int command,
                                      const std::string& project) override {
    if (command != kCommandNewInsert) {
      return others_->CreateComponent(owner, connector, command, project);
    }
    // Passes to the caller only when the wizard returns 1; after a cancelled or failed run it is
    // deleted and the caller gets null.
    auto* component = new SQLStatementComponent();
    if (RunInsertWizard(static_cast<HWND>(owner), connector, *component) == 1) return component;
    delete component;
    return nullptr;
  }
  int EditComponent(void* owner, Connector& connector, ConnectorComponent& component,
                    EditMode mode, const std::string& project, bool project_optional) override {
    return others_->EditComponent(owner, connector, component, mode, project, project_optional);
  }
  int EditConnectorParameters(void* owner, Connector& connector) override {
    return others_->EditConnectorParameters(owner, connector);
  }

 private:
  ComponentDialogs* others_;
};

}  // namespace

// Runs the sheet modally. Each page carries the same `state` pointer as its parameter, so the
// state must stay alive until this returns.
INT_PTR ShowInsertWizard(HWND owner, HINSTANCE instance, InsertWizardState* state) {
  // The order here is the order of the steps.
  constexpr int kPages[] = {IDD_INSERT_INTRO, IDD_INSERT_TABLE, IDD_INSERT_ATTRIBUTES,
                            IDD_INSERT_VALUES, IDD_INSERT_READ_BACK};
  PackedPropertySheetPages pages;
  for (int template_id : kPages) {
    PROPSHEETPAGEW page;
    InitPropertySheetPage(&page, instance, template_id, InsertWizardPageProc,
                          reinterpret_cast<LPARAM>(state));
    pages.Add(page);
  }
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof(header);
  // PSH_PROPSHEETPAGE makes the sheet read page descriptions from `ppsp` instead of handles, and
  // PSH_HASHELP gives it the Help button that leads to PSN_HELP.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_NOAPPLYNOW | PSH_HASHELP;
  header.hwndParent = owner;
  header.hInstance = instance;
  header.nPages = pages.count();
  header.nStartPage = 0;
  // Points into `pages`, which therefore has to live until PropertySheetW returns.
  header.ppsp = pages.data();
  return PropertySheetW(&header);
}

// The sheet's own result is ignored: only `finished` tells that the wizard was completed, so a
// cancelled sheet and one that could not open both give 0. The component is filled before the
// local state goes away.
int RunInsertWizard(HWND owner, Connector& connector, SQLStatementComponent& component) {
  InsertWizardState state(connector);
  (void)ShowInsertWizard(owner, static_cast<HINSTANCE>(Library().instance), &state);
  if (!state.finished) return 0;
  return CompleteInsertWizard(owner, state, component);
}

void InstallInsertWizard() {
  // Static, because the object has to outlive this call. It takes the dialogs installed at the
  // first call, so those must be set beforehand, as Attach does; otherwise the other commands
  // would not reach them.
  static InsertWizardDialogs dialogs(&Dialogs());
  SetComponentDialogs(&dialogs);
}

}  // namespace dv::ui
