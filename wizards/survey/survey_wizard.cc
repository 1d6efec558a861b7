// The web survey wizard on the form wizard's base.
#include "wizards/survey/survey_wizard.h"

#include <new>
#include <string>
#include <vector>

#include "designer/presentation.h"
#include "dvkernel.h"
#include "wizards/framework/wizard_texts.h"
#include "wizards/survey/survey_generation.h"
#include "wizards/survey/survey_object_state.h"
#include "wizards/survey/survey_state_dialog.h"

namespace dv {
namespace {

// Carries the form wizard's steps over to the survey functions, all working on the one answers_
// member. BuildSummary lists the planned objects; Generate copies that list into records, has
// GenerateSurvey fill in their texts and copies these back by index; Finish then completes the
// survey from the same answers. Questions and errors on the way go through a BoxPrompts made for
// each call. The dialog pointer here is shared by all wizards and not owned, and null selects the
// built-in dialog.
SurveyStateDialog* g_dialog = nullptr;

// The survey's messages as message boxes and the state dialog, owned by `owner`.
class BoxPrompts : public SurveyPrompts {
 public:
  BoxPrompts(void* owner, void* connection) : owner_(owner), connection_(connection) {}
  void Error(const std::string& text) override {
    Presentation().ShowMessage(owner_, text.c_str(), kCaptionWizardError, MessageIcon::kError);
  }
  // Uses the connection it is given, while ObjectDeleted gets none from its caller and falls back
  // on the stored one.
  void KernelError(void* connection) override { Presentation().ShowLastKernelError(connection); }
  bool AskDeletePresent(const std::vector<std::string>& lines) override {
    return StateDialog().AskDeletePresent(owner_, lines);
  }
  void ObjectDeleted(const std::string& name, int category) override {
    Presentation().NotifyObjectDeleted(connection_, category, name.c_str());
  }

 private:
  void* owner_;
  void* connection_;
};

}  // namespace

SurveyStateDialog& StateDialog() {
  // Built on the first call and kept until the program ends, so the returned reference outlives
  // any installed dialog.
  static SurveyStateDialog stand_in;
  return g_dialog != nullptr ? *g_dialog : stand_in;
}

void SetSurveyStateDialog(SurveyStateDialog* dialog) {
  g_dialog = dialog;
}

SurveyWizard::SurveyWizard(void* parent, void* connection, WebserverList* webservers)
    : FormWizard(parent, connection, kSurveyPageCount, kSurveyWizardTitle,
                 kSurveyWizardDescription, webservers) {
  // Goes with Load and Save, which both return false.
  set_keepable(false);
}

bool SurveyWizard::BuildSummary(void* owner) {
  SetSummaryCaption(std::string(kSurveySummaryCaption).c_str());
  for (const SurveyRecord& record : BuildSurveySummary(answers_.operation)) {
    GeneratedObject* added =
        record.action_only
            ? AddActionLine(record.name.c_str(), record.description.c_str())
            : AddGeneratedObject(record.name.c_str(), record.description.c_str(),
                                 record.category);
    // A null line ends the summary as failed; lines added before it are not taken back here.
    if (added == nullptr) return false;
  }
  return true;
}

bool SurveyWizard::Generate(void* owner) {
  std::vector<SurveyRecord> records;
  for (int i = 0; i < generated().Count(); ++i) {
    const GeneratedObject* object = generated().At(i);
    // A null description becomes an empty text, since a std::string may not be built from null.
    records.push_back({object->name, object->category,
                       object->description != nullptr ? object->description : "",
                       object->action == kSummaryLine, ""});
  }
  StringBuilder client_url;
  BuildClientUrl(client_url, false);
  BoxPrompts prompts(owner, connection());
  std::string link;
  // On failure the objects' texts and the HTML code are still untouched.
  if (!GenerateSurvey(connection(), answers_, client_url.text(), &prompts, &records, &link))
    return false;
  for (int i = 0; i < generated().Count(); ++i) {
    GeneratedObject* object = generated().At(i);
    object->text.Clear();
    // Matching by index needs GenerateSurvey to keep the number and order of the records.
    if (!records[i].text.empty()) object->text.Append(records[i].text.c_str());
  }
  html_code().Append(link.c_str());
  return true;
}

bool SurveyWizard::Finish(void* owner) {
  BoxPrompts prompts(owner, connection());
  return FinishSurvey(connection(), answers_, &prompts);
}

void SurveyWizard::Reset() {
  FormWizard::Reset();
  answers_.Reset();
}

int SurveyWizard::CheckExistingObjects(void* owner) {
  BoxPrompts prompts(owner, connection());
  // The qualifier is needed: inside the class the plain name finds this method, which takes other
  // arguments.
  return dv::CheckExistingObjects(connection(), &prompts);
}

FormWizard* MakeSurveyWizard(void* parent, void* connection, WebserverList* webservers) {
  // Returns null when memory runs out.
  return new (std::nothrow) SurveyWizard(parent, connection, webservers);
}

}  // namespace dv
