// The data wizards' generated texts.
#include "wizards/data_entry/wizard_answers.h"

namespace dv {

bool TakeGeneratedTexts(FormWizard& wizard, GeneratedObject& record, const std::string& html,
                        const std::string& text) {
  wizard.html_code().Clear();
  record.text.Clear();
  wizard.html_code().Append(html.c_str());
  record.text.Append(text.c_str());
  // A builder that could not grow holds less than it was given.
  return wizard.html_code().length() == html.size() && record.text.length() == text.size();
}

}  // namespace dv
