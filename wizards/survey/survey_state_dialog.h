// The window seam of the survey's state dialog ("Anketa: Nezjistitelný stav"): it lists the
// survey objects that exist while others do not and asks whether to delete them. The
// windowed library installs the real dialog; until then the answer is No.
#pragma once

#include <string>
#include <vector>

namespace dv {

class SurveyStateDialog {
 public:
  virtual ~SurveyStateDialog() = default;
  // True for Yes (delete the listed objects).
  virtual bool AskDeletePresent(void* owner, const std::vector<std::string>& lines) {
    return false;
  }
};

SurveyStateDialog& StateDialog();
// Installs `dialog` (null restores the stand-in); the caller keeps it alive meanwhile.
void SetSurveyStateDialog(SurveyStateDialog* dialog);

}  // namespace dv
