// Dialogs "Vlastnosti komponenty SQLStatement - SELECT" and "Vlastnosti komponenty
// SQLStatement".
#include <windows.h>

#include <utility>
#include <vector>

#include "designer/component_help_topics.h"
#include "designer/connector.h"
#include "designer/library_state.h"
#include "designer/sql_statement_dialogs.h"
#include "designer/ui/choice_controls.h"
#include "designer/ui/component_dialog_ids.h"
#include "designer/ui/component_windows.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"
#include "dvkernel.h"

namespace dv::ui {
namespace {

constexpr char kCaptionDesignerError[] = "Návrhář - chyba";

HINSTANCE Instance() { return static_cast<HINSTANCE>(Library().instance); }

std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Lives on the stack of RunSelectPropertiesDialog for the length of the modal dialog. The controls
// are copied into `model`, which answers what is enabled and finally writes to `component`.
struct SelectState {
  Connector* connector;
  SQLStatementComponent* component;
  SelectPropertiesDialog model;
  // False while WM_INITDIALOG fills the fields. Setting the text of a single-line edit sends
  // EN_CHANGE; without this flag, setting the name would read the still empty first and count
  // fields back into the model and lose the values about to be shown.
  bool filled = false;
};

// Copies the raw texts and radio states without judging them. The model's RangeEnabled,
// CountEnabled and OkEnabled answer from these copies, so call this before asking them.
void ReadSelectControls(HWND dialog, SelectPropertiesDialog& model) {
  model.name = ItemText(dialog, IDC_SELECT_NAME);
  model.first = ItemText(dialog, IDC_SELECT_FIRST);
  model.count = ItemText(dialog, IDC_SELECT_COUNT);
  model.range = Checked(dialog, IDC_SELECT_ALL) ? SelectPropertiesDialog::Range::kAll
                                                : SelectPropertiesDialog::Range::kSome;
  model.this_record_only = Checked(dialog, IDC_SELECT_ONE);
}

// Runs after each change of a field or radio button: controls into the model, then the model's
// answers back as enabled states. With "some" records chosen, for instance, the first-record field
// opens, while the count stays grey until the counted choice is made.
void UpdateSelectPropertiesControls(HWND dialog, SelectState& state) {
  if (!state.filled) return;
  ReadSelectControls(dialog, state.model);
  bool range = state.model.RangeEnabled();
  for (int id : {IDC_SELECT_FIRST_LABEL, IDC_SELECT_FIRST, IDC_SELECT_FIRST_AFTER, IDC_SELECT_ONE,
                 IDC_SELECT_COUNTED}) {
    EnableWindow(GetDlgItem(dialog, id), range);
  }
  for (int id : {IDC_SELECT_COUNT, IDC_SELECT_COUNT_LABEL}) {
    EnableWindow(GetDlgItem(dialog, id), state.model.CountEnabled());
  }
  EnableWindow(GetDlgItem(dialog, IDOK), state.model.OkEnabled());
}

INT_PTR CALLBACK SelectPropertiesDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
  auto* state = DialogParameter<SelectState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG: {
      const SelectPropertiesDialog& model = state->model;
      SendDlgItemMessageW(dialog, IDC_SELECT_NAME, EM_LIMITTEXT, kResultNameFieldMax, 0);
      SendDlgItemMessageW(dialog, IDC_SELECT_FIRST, EM_LIMITTEXT, kRangeFieldMax, 0);
      SendDlgItemMessageW(dialog, IDC_SELECT_COUNT, EM_LIMITTEXT, kRangeFieldMax, 0);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_SELECT_NAME), model.name);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_SELECT_FIRST), model.first);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_SELECT_COUNT), model.count);
      CheckRadioButton(dialog, IDC_SELECT_ALL, IDC_SELECT_SOME,
                       model.range == SelectPropertiesDialog::Range::kAll ? IDC_SELECT_ALL
                                                                          : IDC_SELECT_SOME);
      CheckRadioButton(dialog, IDC_SELECT_ONE, IDC_SELECT_COUNTED,
                       model.this_record_only ? IDC_SELECT_ONE : IDC_SELECT_COUNTED);
      // Set once the fields and both radio pairs are in place; the single update after it then
      // gives the controls their first enabled state.
      state->filled = true;
      UpdateSelectPropertiesControls(dialog, *state);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: {
          ReadSelectControls(dialog, state->model);
          // The command can arrive by other ways than a click on the enabled button, so the
          // condition is tested again on freshly read controls. TRUE takes the message and leaves
          // the dialog open.
          if (!state->model.OkEnabled()) return TRUE;
          // Whatever result is not kOk is reported as a duplicate name. The other fields keep
          // their contents, so the user has to type just a new name.
          if (state->model.Apply(*state->connector, *state->component) !=
              StatementDialogCheck::kOk) {
            ShowMessageBox(dialog, kDuplicateStatementName, kCaptionDesignerError,
                           MB_OK | MB_ICONERROR);
            // Emptying the field sends EN_CHANGE, so the update runs again and judges OK by the
            // empty name.
            SetWindowTextUtf8(GetDlgItem(dialog, IDC_SELECT_NAME), "");
            SetFocus(GetDlgItem(dialog, IDC_SELECT_NAME));
            return TRUE;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDC_SELECT_NAME:
        case IDC_SELECT_FIRST:
        case IDC_SELECT_COUNT:
          // Other notifications of these fields, such as focus changes, are taken without work;
          // the text has not changed.
          if (HIWORD(wparam) == EN_CHANGE) UpdateSelectPropertiesControls(dialog, *state);
          return TRUE;
        case IDC_SELECT_ALL:
        case IDC_SELECT_SOME:
        case IDC_SELECT_ONE:
        case IDC_SELECT_COUNTED:
          UpdateSelectPropertiesControls(dialog, *state);
          return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpSelectProperties) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kSelectPropertiesTopics, lparam);
    case WM_CONTEXTMENU:
      return ShowContextHelp(kSelectPropertiesTopics, wparam);
  }
  return FALSE;
}

// ---- The statement's properties ----

// The attributes of one enumeration: the kernel's callback takes no context; set for the
// enumeration's length and cleared afterwards.
std::vector<std::pair<std::string, int>>* collected_attributes = nullptr;

// Takes in every attribute it is handed, whatever its kind; sorting out dates and times is left to
// the model's SetAttributes. The pair stores the name as a std::string, so the kernel's buffer is
// not needed after the call.
int DV_STDCALL CollectDateTimeAttribute(const char* name, uint8_t kind, uint8_t, uint16_t) {
  if (collected_attributes != nullptr) collected_attributes->emplace_back(name, kind);
  return 1;
}

struct SqlState {
  Connector* connector;
  SQLStatementComponent* component;
  SqlStatementPropertiesDialog model;
};

INT_PTR CALLBACK SqlStatementPropertiesDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                                  LPARAM lparam) {
  auto* state = DialogParameter<SqlState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageW(dialog, IDC_SQLPROP_NAME, EM_LIMITTEXT, kResultNameFieldMax, 0);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_SQLPROP_NAME), state->model.name);
      // An UPDATE has nothing to read back, so the group is hidden and the dialog shows the name
      // alone; an INSERT shows both combos.
      if (!state->model.ReadBackShown()) {
        for (int id : {IDC_SQLPROP_GROUP, IDC_SQLPROP_DATE_LABEL, IDC_SQLPROP_DATE,
                       IDC_SQLPROP_TIME_LABEL, IDC_SQLPROP_TIME}) {
          ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        }
      } else {
        FillCombo(GetDlgItem(dialog, IDC_SQLPROP_DATE), state->model.dates());
        FillCombo(GetDlgItem(dialog, IDC_SQLPROP_TIME), state->model.times());
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        SqlStatementPropertiesDialog& model = state->model;
        model.name = ItemText(dialog, IDC_SQLPROP_NAME);
        // This also runs when the combos are hidden and were left empty, so Select has to accept
        // the value that stands for no selection.
        model.dates().Select(ComboSelection(GetDlgItem(dialog, IDC_SQLPROP_DATE)));
        model.times().Select(ComboSelection(GetDlgItem(dialog, IDC_SQLPROP_TIME)));
        // Each result but kOk leaves the dialog open after its message. A rejected name is
        // cleared; a missing date or time choice leaves the fields as they are.
        switch (model.Apply(*state->connector, *state->component)) {
          case StatementDialogCheck::kOk:
            EndDialog(dialog, IDOK);
            break;
          case StatementDialogCheck::kNameRejected:
            ShowMessageBox(dialog, kDuplicateStatementName, kCaptionDesignerError,
                           MB_OK | MB_ICONERROR);
            SetWindowTextUtf8(GetDlgItem(dialog, IDC_SQLPROP_NAME), "");
            break;
          case StatementDialogCheck::kAskDate:
            ShowMessageBox(dialog, kAskDateAttribute, kCaptionDesignerError,
                           MB_OK | MB_ICONWARNING);
            break;
          case StatementDialogCheck::kAskTime:
            ShowMessageBox(dialog, kAskTimeAttribute, kCaptionDesignerError,
                           MB_OK | MB_ICONWARNING);
            break;
        }
        return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpSqlProperties) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kSqlPropertiesTopics, lparam);
    case WM_CONTEXTMENU:
      return ShowContextHelp(kSqlPropertiesTopics, wparam);
  }
  return FALSE;
}

}  // namespace

bool RunSelectPropertiesDialog(HWND owner, Connector& connector, SQLStatementComponent& component) {
  SelectState state{&connector, &component, SelectPropertiesDialog(component)};
  return DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_SELECT_PROPERTIES), owner,
                         SelectPropertiesDialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

bool RunSqlPropertiesDialog(HWND owner, Connector& connector, SQLStatementComponent& component) {
  SqlState state{&connector, &component, SqlStatementPropertiesDialog(component)};
  // The combos offer the columns of the INSERT's table, so the table is looked up and its
  // attributes listed before the dialog opens. If either step fails, no dialog appears and the
  // component stays as it was.
  if (state.model.ReadBackShown()) {
    DvNumber table = 0;
    void* connection = connector.connection();
    // ObjectFind returns zero when it finds the object and then fills `table`; another result here
    // is shown as a missing table.
    if (ObjectFind(connection, state.model.insert_table().c_str(), kDvCategoryTable, &table) != 0) {
      std::string message = kMissingTableMessage;
      // The message must contain "%s", since replace throws when given the position of a failed
      // find. For the table Chybi the two characters become that name: "Databázová tabulka `Chybi`
      // neexistuje!".
      message.replace(message.find("%s"), 2, state.model.insert_table());
      ShowMessageBox(owner, message.c_str(), kCaptionDesignerError, MB_OK | MB_ICONERROR);
      return false;
    }
    std::vector<std::pair<std::string, int>> attributes;
    // The callback reaches the local vector through this global, so one enumeration may run at a
    // time. It is cleared right after the call, before the vector can go out of scope.
    collected_attributes = &attributes;
    int listed = AttributesEnumerate(connection, table, CollectDateTimeAttribute);
    collected_attributes = nullptr;
    if (listed == 0) return false;
    // Must come before the dialog opens, because WM_INITDIALOG fills the combos from the lists
    // this prepares.
    state.model.SetAttributes(attributes);
  }
  return DialogBoxParamW(Instance(), MAKEINTRESOURCEW(IDD_SQL_PROPERTIES), owner,
                         SqlStatementPropertiesDialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace dv::ui
