// The e-mail registration wizard on the form wizard's base.
#include "wizards/email/email_wizard.h"

#include <new>
#include <string>

#include "designer/presentation.h"
#include "dvkernel.h"
#include "wizards/email/email_generation.h"
#include "wizards/framework/final_pages.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// The generation's messages as message boxes over the progress dialog.
class BoxPrompts : public EmailPrompts {
 public:
  explicit BoxPrompts(void* owner) : owner_(owner) {}
  void Error(const std::string& text) override {
    Presentation().ShowMessage(owner_, text.c_str(), kCaptionWizardError, MessageIcon::kError);
  }
  bool AskYesNo(const std::string& text) override {
    return Presentation().ShowMessage(owner_, text.c_str(), kCaptionWizardError,
                                      MessageIcon::kQuestion) == kAnswerYes;
  }

 private:
  void* owner_;
};

}  // namespace

EmailWizard::EmailWizard(void* parent, void* connection, WebserverList* webservers)
    : FormWizard(parent, connection, kEmailPageCount, kEmailWizardTitle, kEmailWizardDescription,
                 webservers) {}

bool EmailWizard::BuildSummary(void* owner) {
  SetSummaryCaption(std::string(kEmailSummaryCaption).c_str());
  return AddGeneratedWwwObject(std::string(kEmailObjectWantedName).c_str(),
                               std::string(kEmailObjectDescription).c_str(),
                               kDvCategoryWww) != nullptr;
}

bool EmailWizard::Generate(void* owner) {
  if (generated().Count() == 0) return false;
  GeneratedObject* page = generated().At(0);
  StringBuilder client_url;
  BuildClientUrl(client_url, false);
  BoxPrompts prompts(owner);
  EmailGenerated out;
  if (!GenerateEmail(connection(), &answers_, page->name, client_url.text(), &prompts, &out))
    return false;
  if (out.created_table != DV_NO_NUMBER) {
    Presentation().NotifyObjectCreated(connection(), kDvCategoryTable, answers_.table.c_str(),
                                       out.created_table);
  }
  html_code().Clear();
  html_code().Append(out.html_code.c_str());
  page->text.Clear();
  page->text.Append(out.template_text.c_str());
  return true;
}

void EmailWizard::Reset() {
  FormWizard::Reset();
  answers_.Reset();
}

bool EmailWizard::Save(SavedConfiguration& entry) {
  return answers_.Save(entry);
}

bool EmailWizard::Load(SavedConfiguration& entry) {
  if (entry.error()) return false;
  Reset();
  if (!AcceptsVersion(entry.stream_version())) return false;
  return answers_.Load(entry);
}

FormWizard* MakeEmailWizard(void* parent, void* connection, WebserverList* webservers) {
  return new (std::nothrow) EmailWizard(parent, connection, webservers);
}

}  // namespace dv
