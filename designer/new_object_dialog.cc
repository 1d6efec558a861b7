// The new object dialog's rules.
#include "designer/new_object_dialog.h"

namespace dv {

NewObjectDialog::NewObjectDialog(const NewObjectChoice& choice)
    : text_editor_(choice.text_editor) {}

NewObjectChoice NewObjectDialog::Result() const {
  NewObjectChoice result;
  result.text_editor = text_editor_;
  result.form_wizard = form_wizard_;
  if (form_wizard_) {
    result.kind = 0;
    return result;
  }
  switch (button_) {
    case NewObjectButton::kConnector: result.kind = 1; break;
    case NewObjectButton::kTemplate: result.kind = 0; break;
    case NewObjectButton::kSelector: result.kind = 2; break;
    case NewObjectButton::kNone: result.kind = -1; break;
  }
  return result;
}

}  // namespace dv
