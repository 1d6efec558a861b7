// The page providers of the built-in form wizards.
#include <memory>

#include "wizards/framework/form_wizard.h"
#include "wizards/ui/data_entry_pages.h"
#include "wizards/ui/wizard_page_providers.h"
#include "wizards/ui/wizard_pages.h"

namespace dv::ui {
namespace {

// Pages 164 and 165.
bool EmailPages(FormWizard& wizard, HINSTANCE instance, WizardPages* pages) {
  auto* email = static_cast<EmailWizard*>(&wizard);
  auto table = std::make_shared<EmailTablePageState>();
  table->wizard = email;
  pages->records.resize(kEmailPageCount);
  InitEmailTablePage(&pages->records[0], instance, table.get());
  InitEmailSuccessUrlPage(&pages->records[1], instance, email);
  pages->state = table;
  return true;
}

// What the survey's three pages keep together.
struct SurveySheetState {
  SurveyPagesState pages;
  SurveyQuestionPageState question;
};

// Pages 184, 185 and 186.
bool SurveyPages(FormWizard& wizard, HINSTANCE instance, WizardPages* pages) {
  auto* survey = static_cast<SurveyWizard*>(&wizard);
  auto state = std::make_shared<SurveySheetState>();
  state->pages.wizard = survey;
  state->question.wizard = survey;
  pages->records.resize(kSurveyPageCount);
  InitSurveyOperationPage(&pages->records[0], instance, &state->pages);
  InitSurveyQuestionPage(&pages->records[1], instance, &state->question);
  InitSurveyDeletePage(&pages->records[2], instance, &state->pages);
  pages->state = state;
  return true;
}

}  // namespace

void RegisterBuiltInWizardPages() {
  RegisterWizardPages(kWizardEmail, EmailPages);
  RegisterWizardPages(kWizardSurvey, SurveyPages);
  RegisterWizardPages(kWizardInput, InputWizardPages);
}

}  // namespace dv::ui
