// Dialog "Vyberte druh nového objektu": a thin layer over NewObjectDialog.
#include <windows.h>

#include "designer/library_state.h"
#include "designer/new_object_dialog.h"
#include "designer/ui/dialog_support.h"
#include "designer/ui/new_object_ids.h"
#include "designer/ui/win32_windows.h"

namespace dv::ui {

namespace {

// A modal dialog is run over a NewObjectDialog model that lives in RunNewObjectDialog's frame and
// reaches the procedure as the dialog parameter. A click on the form wizard checkbox goes to the
// model at once, and the model is then asked whether the kind and text editor controls stay
// enabled. The chosen kind and the text editor flag are read only on OK, the one ending that hands
// the model's result to the caller and returns 1.
void ShowEnabled(HWND dialog, const NewObjectDialog& model) {
  for (int control : {IDC_NEW_CONNECTOR, IDC_NEW_TEMPLATE, IDC_NEW_SELECTOR, IDC_NEW_KIND_GROUP,
                      IDC_NEW_TEXT_EDITOR}) {
    EnableWindow(GetDlgItem(dialog, control), model.KindControlsEnabled() ? TRUE : FALSE);
  }
}

// The first checked button in this order decides, and kNone is the answer when none is checked.
NewObjectButton CheckedKind(HWND dialog) {
  if (IsDlgButtonChecked(dialog, IDC_NEW_CONNECTOR) == BST_CHECKED) {
    return NewObjectButton::kConnector;
  }
  if (IsDlgButtonChecked(dialog, IDC_NEW_TEMPLATE) == BST_CHECKED) {
    return NewObjectButton::kTemplate;
  }
  if (IsDlgButtonChecked(dialog, IDC_NEW_SELECTOR) == BST_CHECKED) {
    return NewObjectButton::kSelector;
  }
  return NewObjectButton::kNone;
}

INT_PTR CALLBACK NewObjectDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* model = DialogParameter<NewObjectDialog>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      // CheckRadioButton works on an id range, so the three kind ids must stay consecutive: 1145
      // is checked, 1146 and 1147 are cleared.
      CheckRadioButton(dialog, IDC_NEW_CONNECTOR, IDC_NEW_SELECTOR, IDC_NEW_CONNECTOR);
      CheckDlgButton(dialog, IDC_NEW_TEXT_EDITOR, model->text_editor() ? BST_CHECKED : 0);
      CheckDlgButton(dialog, IDC_NEW_FORM_WIZARD, BST_UNCHECKED);
      ShowEnabled(dialog, *model);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_NEW_FORM_WIZARD:
          model->SetFormWizard(IsDlgButtonChecked(dialog, IDC_NEW_FORM_WIZARD) == BST_CHECKED);
          ShowEnabled(dialog, *model);
          return TRUE;
        case IDOK:
          // A disabled button still reports its check, so a kind reaches the model even while the
          // form wizard is ticked.
          model->SelectKind(CheckedKind(dialog));
          model->SetTextEditor(IsDlgButtonChecked(dialog, IDC_NEW_TEXT_EDITOR) == BST_CHECKED);
          model->SetFormWizard(IsDlgButtonChecked(dialog, IDC_NEW_FORM_WIZARD) == BST_CHECKED);
          EndDialog(dialog, IDOK);
          return TRUE;
      }
      return HandleCommonButton(dialog, LOWORD(wparam), kHelpNewObject) ? TRUE : FALSE;
    case WM_HELP:
      return ShowControlHelp(kCommonButtonTopics, lparam);
  }
  return FALSE;
}

}  // namespace

int RunNewObjectDialog(HWND owner, NewObjectChoice* choice) {
  NewObjectDialog model(*choice);
  INT_PTR end =
      DialogBoxParamW(static_cast<HINSTANCE>(Library().instance), MAKEINTRESOURCEW(IDD_NEW_OBJECT),
                      owner, NewObjectDialogProc, reinterpret_cast<LPARAM>(&model));
  // DialogBoxParamW answers -1 when the dialog cannot be created, which ends here just like a
  // cancel.
  if (end != IDOK) {
    *choice = NewObjectChoice{-1, false, false};
    return 0;
  }
  *choice = model.Result();
  return 1;
}

}  // namespace dv::ui
