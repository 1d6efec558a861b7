// EmailWizard: the e-mail registration form wizard: two pages (the table and its columns,
// the success page), one generated WWW object, and its answers kept as five strings.
#pragma once

#include "wizards/email/email_answers.h"
#include "wizards/framework/form_wizard.h"

namespace dv {

inline constexpr const char kEmailWizardTitle[] = "Formulář pro registraci e-mailů";
inline constexpr const char kEmailWizardDescription[] =
    "Prostřednictvím registračního formuláře umožní shromažďovat e-maily uživatelů Internetu.";
inline constexpr int kEmailPageCount = 2;

class EmailWizard : public FormWizard {
 public:
  EmailWizard(void* parent, void* connection, WebserverList* webservers);

  bool CreatePages() override { return true; }
  // Creates or widens the table, grants "Web_user" its rights, and fills the WWW object's
  // record (under the name it has now) and the form's HTML code.
  bool Generate(void* owner) override;
  bool BuildSummary(void* owner) override;
  void Reset() override;
  int KindId() const override { return kWizardEmail; }
  int StreamVersion() const override { return kEmailStreamVersion; }
  bool Load(SavedConfiguration& entry) override;
  bool Save(SavedConfiguration& entry) override;

  EmailAnswers& answers() { return answers_; }

 private:
  EmailAnswers answers_;
};

// The catalogue's factory of the wizard.
FormWizard* MakeEmailWizard(void* parent, void* connection, WebserverList* webservers);

}  // namespace dv
