// Dialogs "Komponenta SQLStatement" and "Komponenta Program": resizable source texts with
// the form-variable paste button.
#include <windows.h>

#include "designer/component_dialog_rules.h"
#include "designer/component_help_topics.h"
#include "designer/connector.h"
#include "designer/connector_text_window.h"
#include "designer/library_state.h"
#include "designer/process_heap.h"
#include "designer/sql_statement_component.h"
#include "designer/ui/choice_controls.h"
#include "designer/ui/component_dialog_ids.h"
#include "designer/ui/component_windows.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"

namespace dv::ui {
namespace {

// The smallest windows, dialog units.
constexpr int kSqlMinWidth = 220;
constexpr int kProgramMinWidth = 330;
constexpr int kMinHeight = 100;

HINSTANCE Instance() { return static_cast<HINSTANCE>(Library().instance); }

// The one loaded handle goes to both the title bar and the task switcher. LoadIconW returns a
// shared icon, so nothing here has to destroy it.
void SetIcon(HWND dialog, int icon_id) {
  HICON icon = LoadIconW(Instance(), MAKEINTRESOURCEW(icon_id));
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// What both dialogs share; `program` is null for the SQL text.
struct SourceState {
  Connector* connector;
  // RunSqlTextDialog sets this pointer; RunProgramDialog sets the next two together instead. Store
  // dereferences them without a check, so a new caller has to keep that pairing.
  SQLStatementComponent* sql = nullptr;
  ProgramComponent* program_component = nullptr;
  ProgramDialog* program = nullptr;
  // Comes from OpenSourceText at WM_INITDIALOG; this state owns it until End deletes it.
  HBITMAP paste = nullptr;
};

int FieldOf(const SourceState& state) {
  return state.program != nullptr ? IDC_PROGRAM_FIELD : IDC_SQL_TEXT_FIELD;
}

// OK and Cancel both finish here, so the bitmap is released on either way out. It must run before
// the state's owner returns from Run.
void End(HWND dialog, SourceState& state, int code) {
  if (state.paste != nullptr) DeleteObject(state.paste);
  state.paste = nullptr;
  EndDialog(dialog, code);
}

// "Uložit": the SQL text as typed; the Program's project and body after its check.
bool Store(HWND dialog, SourceState& state) {
  std::string text = WindowText(GetDlgItem(dialog, FieldOf(state)));
  if (state.program == nullptr) {
    state.sql->text = text;
    return true;
  }
  // Project and body go into the model first because EndingLine and Apply take no text and work on
  // what the model holds. After a refusal the model keeps the typed values, and the dialog stays
  // open.
  state.program->projects().Select(ComboSelection(GetDlgItem(dialog, IDC_PROGRAM_PROJECT)));
  state.program->body = text;
  int line = state.program->EndingLine();
  if (line != 0) {
    ShowMessageBox(dialog, ProgramDialog::EndingLineMessage(line).c_str(), "Návrhář - chyba",
                   MB_OK | MB_ICONWARNING);
    SetFocus(GetDlgItem(dialog, IDC_PROGRAM_FIELD));
    return false;
  }
  return state.program->Apply(*state.program_component);
}

INT_PTR CALLBACK SourceTextDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogParameter<SourceState>(dialog, message, lparam);
  // A resizable window gets WM_GETMINMAXINFO while it is being created, before WM_INITDIALOG
  // brings the pointer. Those early messages take the default handling.
  if (state == nullptr) return FALSE;
  bool program = state->program != nullptr;
  switch (message) {
    case WM_INITDIALOG:
      SetIcon(dialog, program ? IDI_PROGRAM : IDI_SQL_STATEMENT);
      state->paste = OpenSourceText(dialog, ConnectorTextWindow(*state->connector).FormVariables());
      if (program) {
        FillCombo(GetDlgItem(dialog, IDC_PROGRAM_PROJECT), state->program->projects());
        SetWindowTextUtf8(GetDlgItem(dialog, IDC_PROGRAM_FIELD), state->program->body);
      } else {
        SetWindowTextUtf8(GetDlgItem(dialog, IDC_SQL_TEXT_FIELD), TextForEditField(state->sql->text));
      }
      // Arranges the controls for the size the window opens with; WM_SIZE repeats it for later
      // sizes.
      LayOutSourceText(dialog, FieldOf(*state));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SOURCE_VARIABLES:
          SwitchDefaultButton(dialog, HIWORD(wparam));
          return TRUE;
        case IDC_SOURCE_PASTE:
          PasteCitation(dialog, FieldOf(*state));
          return TRUE;
        case IDOK:
          // When Store refuses, the dialog stays open with the text as typed, so the user can mend
          // it.
          if (Store(dialog, *state)) End(dialog, *state, IDOK);
          return TRUE;
        case IDCANCEL:
          End(dialog, *state, IDCANCEL);
          return TRUE;
        case IDC_DIALOG_HELP:
          ShowHelpTopic(program ? kHelpProgram : kHelpSqlText);
          return TRUE;
      }
      return FALSE;
    case WM_SIZE:
      // A minimized window reports an empty client area, which is no size to arrange controls in.
      if (wparam != SIZE_MINIMIZED) LayOutSourceText(dialog, FieldOf(*state));
      return TRUE;
    case WM_GETMINMAXINFO:
      LimitDialogSize(dialog, reinterpret_cast<MINMAXINFO*>(lparam),
                      program ? kProgramMinWidth : kSqlMinWidth, kMinHeight);
      return TRUE;
    case WM_HELP:
      return program ? ShowControlHelp(kProgramTopics, lparam)
                     : ShowControlHelp(kSqlTextTopics, lparam);
    case WM_CONTEXTMENU:
      return program ? ShowContextHelp(kProgramTopics, wparam)
                     : ShowContextHelp(kSqlTextTopics, wparam);
  }
  return FALSE;
}

// The dialog is modal, so `state` on the caller's stack outlives it. A dialog that could not be
// created returns something other than IDOK and counts as cancelled.
bool Run(HWND owner, int template_id, SourceState& state) {
  return DialogBoxParamW(Instance(), MAKEINTRESOURCEW(template_id), owner, SourceTextDialogProc,
                         reinterpret_cast<LPARAM>(&state)) == IDOK;
}

}  // namespace

// True means the component holds the new text. Cancel leaves it untouched, because Store runs for
// IDOK alone.
bool RunSqlTextDialog(HWND owner, Connector& connector, SQLStatementComponent& component) {
  SourceState state{&connector};
  state.sql = &component;
  return Run(owner, IDD_SQL_TEXT, state);
}

bool RunProgramDialog(HWND owner, Connector& connector, ProgramComponent& component,
                      bool no_project_allowed) {
  char* programs = connector.GetApplicationPrograms(owner);
  if (programs == nullptr) return false;  // after the connector's own message
  ProgramDialog model(programs, component, no_project_allowed);
  // The list is gone before the dialog opens, so the model may read `programs` during its
  // construction but not later.
  ProcessHeapFree(programs);
  SourceState state{&connector};
  state.program_component = &component;
  state.program = &model;
  return Run(owner, IDD_PROGRAM, state);
}

}  // namespace dv::ui
