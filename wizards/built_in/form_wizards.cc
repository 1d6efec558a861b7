// The registrations of the built-in form wizards.
#include "wizards/built_in/form_wizards.h"

#include "wizards/email/email_wizard.h"
#include "wizards/framework/wizard_catalog.h"
#include "wizards/survey/survey_wizard.h"

namespace dv {

void RegisterFormWizards() {
  RegisterWizardKind(kWizardEmail, kGroupDataCollection, MakeEmailWizard);
  RegisterWizardKind(kWizardSurvey, kGroupApplicationParts, MakeSurveyWizard);
}

}  // namespace dv
