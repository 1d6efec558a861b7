// The template editing dialog's rules.
#include "designer/template_mode_dialog.h"

namespace dv {

int TemplateModeDialog::SaveChoice() const {
  switch (do_not_ask_) {
    case CheckState::kTicked: return 1;
    case CheckState::kClear: return 0;
    case CheckState::kUndecided: break;
  }
  return -1;
}

}  // namespace dv
