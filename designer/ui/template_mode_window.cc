// Dialog "Editace šablony": a thin layer over TemplateModeDialog.
#include <windows.h>

#include "designer/library_state.h"
#include "designer/template_mode_dialog.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/template_mode_ids.h"
#include "designer/ui/win32_windows.h"

namespace dv::ui {

namespace {

// Reads the model and not the check box, so the model has to be brought up to date first.
void ShowHint(HWND dialog, const TemplateModeDialog& model) {
  ShowWindow(GetDlgItem(dialog, IDC_MODE_HINT), model.HintVisible() ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK TemplateModeDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* model = DialogParameter<TemplateModeDialog>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, IDC_MODE_DESIGNER, IDC_MODE_TEXT_EDITOR,
                       model->text_editor() ? IDC_MODE_TEXT_EDITOR : IDC_MODE_DESIGNER);
      // CheckState is cast to a button state here and back again below, so its values must stay
      // equal to the BST_ constants.
      CheckDlgButton(dialog, IDC_MODE_DO_NOT_ASK, static_cast<UINT>(model->do_not_ask()));
      ShowHint(dialog, *model);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_MODE_DO_NOT_ASK:
          // The model follows the box at once, because the hint depends on it while the dialog is
          // still open.
          model->SetDoNotAsk(
              static_cast<CheckState>(IsDlgButtonChecked(dialog, IDC_MODE_DO_NOT_ASK)));
          ShowHint(dialog, *model);
          return TRUE;
        case IDOK:
          // The editor choice is read at OK alone; switching the radio buttons before that leaves
          // the model as it was.
          model->SelectTextEditor(IsDlgButtonChecked(dialog, IDC_MODE_TEXT_EDITOR) == BST_CHECKED);
          model->SetDoNotAsk(
              static_cast<CheckState>(IsDlgButtonChecked(dialog, IDC_MODE_DO_NOT_ASK)));
          EndDialog(dialog, IDOK);
          return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpTemplateMode) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kCommonButtonTopics, lparam);
  }
  return FALSE;
}

}  // namespace

// `default_choice` is input and output: it sets the opening state and receives the new default.
// Returns 1 after OK; on Cancel or a failed dialog it returns 0 and leaves both integers
// untouched.
int RunTemplateModeDialog(HWND owner, int* save_choice, int* default_choice) {
  TemplateModeDialog model(*default_choice);
  INT_PTR end = DialogBoxParamW(static_cast<HINSTANCE>(Library().instance),
                                MAKEINTRESOURCEW(IDD_TEMPLATE_MODE), owner, TemplateModeDialogProc,
                                reinterpret_cast<LPARAM>(&model));
  if (end != IDOK) return 0;
  *save_choice = model.SaveChoice();
  *default_choice = model.DefaultChoice();
  return 1;
}

}  // namespace dv::ui
