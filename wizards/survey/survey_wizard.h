// SurveyWizard: the web survey form wizard: three pages (the operation, the question, the
// question to delete), the survey's seven objects for a new survey, and the question stored
// after the objects were made. Its answers are never kept.
#pragma once

#include "wizards/framework/form_wizard.h"
#include "wizards/survey/survey_answers.h"

namespace dv {

inline constexpr const char kSurveyWizardTitle[] = "Anketa na Internetu";
inline constexpr const char kSurveyWizardDescription[] =
    "Rozšíří danou aplikaci o internetovou anketu a umožní přidávat a mazat anketní otázky.";
inline constexpr int kSurveyPageCount = 3;

class SurveyWizard : public FormWizard {
 public:
  SurveyWizard(void* parent, void* connection, WebserverList* webservers);

  bool CreatePages() override { return true; }
  // Fills the records' texts (a new survey), deletes the chosen question (operation 3) and
  // writes the link to the question list.
  bool Generate(void* owner) override;
  // The rights of "Web_user" on the tables (a new survey), then the question and its
  // answers in one transaction.
  bool Finish(void* owner) override;
  bool BuildSummary(void* owner) override;
  void Reset() override;
  int KindId() const override { return kWizardSurvey; }
  int StreamVersion() const override { return kSurveyStreamVersion; }
  bool Load(SavedConfiguration& entry) override { return false; }
  bool Save(SavedConfiguration& entry) override { return false; }

  // 1 when the survey's seven objects exist, 0 when none does (also after the user had the
  // present ones deleted in the state dialog), -1 otherwise.
  int CheckExistingObjects(void* owner);

  SurveyAnswers& answers() { return answers_; }

 private:
  SurveyAnswers answers_;
};

// The catalogue's factory of the wizard.
FormWizard* MakeSurveyWizard(void* parent, void* connection, WebserverList* webservers);

}  // namespace dv
