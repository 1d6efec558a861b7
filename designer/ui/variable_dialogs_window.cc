// Dialogs "Vlastnosti komponenty GetVariable", "Vlastnosti komponenty %s" (DeclareVariable
// and SetVariable), "Řízení průběhu transakce" and "Vlastnosti komentáře".
#include <windows.h>

#include <memory>

#include "designer/component_dialog_rules.h"
#include "designer/component_help_topics.h"
#include "designer/connector.h"
#include "designer/library_state.h"
#include "designer/process_heap.h"
#include "designer/ui/choice_controls.h"
#include "designer/ui/component_dialog_ids.h"
#include "designer/ui/component_windows.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/message_box.h"
#include "designer/ui/window_text.h"

namespace dv::ui {
namespace {

constexpr char kCaptionError[] = "Chyba";

HINSTANCE Instance() { return static_cast<HINSTANCE>(Library().instance); }

std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

// ---- GetVariable ----

void UpdateGetVariableOkButton(HWND dialog, GetVariableDialog& model) {
  model.variables().Select(ComboSelection(GetDlgItem(dialog, IDC_GETVAR_VARIABLE)));
  model.alias = ItemText(dialog, IDC_GETVAR_ALIAS);
  EnableWindow(GetDlgItem(dialog, IDOK), model.OkEnabled());
}

struct GetVariableState {
  GetVariableDialog model;
  GetVariableComponent* component;
  bool filled = false;
};

INT_PTR CALLBACK GetVariableDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogParameter<GetVariableState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      FillCombo(GetDlgItem(dialog, IDC_GETVAR_VARIABLE), state->model.variables());
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_GETVAR_ALIAS), state->model.alias);
      state->filled = true;
      UpdateGetVariableOkButton(dialog, state->model);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_GETVAR_VARIABLE:
          if (HIWORD(wparam) == CBN_SELCHANGE) UpdateGetVariableOkButton(dialog, state->model);
          return TRUE;
        case IDC_GETVAR_ALIAS:
          if (HIWORD(wparam) == EN_CHANGE && state->filled) {
            UpdateGetVariableOkButton(dialog, state->model);
          }
          return TRUE;
        case IDOK:
          UpdateGetVariableOkButton(dialog, state->model);
          if (state->model.Apply(*state->component)) EndDialog(dialog, IDOK);
          return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpGetVariable) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kGetVariableTopics, lparam);
    case WM_CONTEXTMENU:
      return ShowContextHelp(kGetVariableTopics, wparam);
  }
  return FALSE;
}

// ---- DeclareVariable and SetVariable ----

struct VariableState {
  VariableDialog model;
  AssignmentComponent* component;
};

INT_PTR CALLBACK VariableComponentDialogProc(HWND dialog, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* state = DialogParameter<VariableState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextUtf8(dialog, state->model.Caption());
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_VARIABLE_NAME), state->model.name);
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_VARIABLE_VALUE), state->model.value);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        state->model.name = ItemText(dialog, IDC_VARIABLE_NAME);
        state->model.value = ItemText(dialog, IDC_VARIABLE_VALUE);
        DialogCheck check = state->model.Check();
        if (check != DialogCheck::kOk) {
          bool name = check == DialogCheck::kAskName;
          ShowMessageBox(dialog, name ? kAskVariableName : kAskVariableValue, kCaptionError,
                         MB_OK | MB_ICONWARNING);
          SetFocus(GetDlgItem(dialog, name ? IDC_VARIABLE_NAME : IDC_VARIABLE_VALUE));
          return TRUE;
        }
        state->model.Apply(*state->component);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// ---- Transaction control ----

struct TransactionState {
  TransactionDialog model;
  TransactionComponent* component;
};

INT_PTR CALLBACK TransactionDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* state = DialogParameter<TransactionState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, IDC_TRANSACTION_KIND);
      AddComboStrings(combo, {TransactionDialog::kKinds[0], TransactionDialog::kKinds[1],
                              TransactionDialog::kKinds[2]});
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(state->model.selected), 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        state->model.selected = ComboSelection(GetDlgItem(dialog, IDC_TRANSACTION_KIND));
        if (!state->model.Apply(*state->component)) {
          ShowMessageBox(dialog, kAskTransactionKind, kCaptionError, MB_OK | MB_ICONWARNING);
          SetFocus(GetDlgItem(dialog, IDC_TRANSACTION_KIND));
          return TRUE;
        }
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// ---- Comment ----

INT_PTR CALLBACK CommentDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* component = DialogParameter<CommentComponent>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextUtf8(GetDlgItem(dialog, IDC_COMMENT_FIELD), TextForEditField(component->text));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        component->text = ItemText(dialog, IDC_COMMENT_FIELD);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpComment) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kDesignerTopics, lparam);
    case WM_CONTEXTMENU:
      return ShowContextHelp(kDesignerTopics, wparam);
  }
  return FALSE;
}

bool Run(HWND owner, int template_id, DLGPROC procedure, void* parameter) {
  return DialogBoxParamW(Instance(), MAKEINTRESOURCEW(template_id), owner, procedure,
                         reinterpret_cast<LPARAM>(parameter)) == IDOK;
}

}  // namespace

bool RunGetVariableDialog(HWND owner, Connector& connector, GetVariableComponent& component,
                          const std::string& project) {
  char* variables = connector.GetProgramVariables(owner, project.c_str());
  GetVariableState state{GetVariableDialog(variables, component), &component};
  ProcessHeapFree(variables);
  return Run(owner, IDD_GET_VARIABLE, GetVariableDialogProc, &state);
}

bool RunVariableDialog(HWND owner, int mode, AssignmentComponent& component) {
  VariableState state{VariableDialog(mode, component), &component};
  return Run(owner, IDD_VARIABLE, VariableComponentDialogProc, &state);
}

bool RunTransactionDialog(HWND owner, TransactionComponent& component) {
  TransactionState state{TransactionDialog(component), &component};
  return Run(owner, IDD_TRANSACTION, TransactionDialogProc, &state);
}

bool RunCommentDialog(HWND owner, CommentComponent& component) {
  return Run(owner, IDD_COMMENT, CommentDialogProc, &component);
}

}  // namespace dv::ui
