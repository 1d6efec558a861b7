// The Win32 pages of the e-mail and survey wizards and the survey's state dialog, built
// from the templates of wizard_pages.rc in `instance` (dvcedit.dll's module).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "wizards/email/email_pages.h"
#include "wizards/email/email_wizard.h"
#include "wizards/survey/survey_state_dialog.h"
#include "wizards/survey/survey_pages.h"
#include "wizards/survey/survey_wizard.h"

namespace dv::ui {

// What page 185 keeps while its sheet is open: the wizard and the model of its answer list.
struct SurveyQuestionPageState {
  SurveyWizard* wizard = nullptr;
  AnswerList answers;
};

// What page 164 keeps while its sheet is open.
struct EmailTablePageState {
  EmailWizard* wizard = nullptr;
  EmailTablePage table;
};
// What pages 184 and 186 keep: the survey's state and the questions listed.
struct SurveyPagesState {
  SurveyWizard* wizard = nullptr;
  int state = 0;
  std::vector<QuestionRow> questions;
};

// Page 164: a new table, or an existing one with its e-mail, IP and date columns.
void InitEmailTablePage(PROPSHEETPAGEW* page, HINSTANCE instance, EmailTablePageState* state);
// Page 184: the survey's state on activation, and the operation; Next goes to page 185
// or jumps to page 186.
void InitSurveyOperationPage(PROPSHEETPAGEW* page, HINSTANCE instance, SurveyPagesState* state);
// Page 186: the questions ordered by title; Back jumps to page 184, Finish takes the
// selected one.
void InitSurveyDeletePage(PROPSHEETPAGEW* page, HINSTANCE instance, SurveyPagesState* state);
// Page 165: the page shown after a successful registration; Finish takes the URL.
void InitEmailSuccessUrlPage(PROPSHEETPAGEW* page, HINSTANCE instance, EmailWizard* wizard);
// Page 185: title, question and the answer list (Insert, Delete, F2); Finish takes them.
// `state` lives as long as the sheet.
void InitSurveyQuestionPage(PROPSHEETPAGEW* page, HINSTANCE instance,
                            SurveyQuestionPageState* state);

// Dialog 187 as the survey's state dialog: it lists the objects and answers Yes or No.
class Win32SurveyStateDialog : public SurveyStateDialog {
 public:
  explicit Win32SurveyStateDialog(HINSTANCE instance) : instance_(instance) {}
  bool AskDeletePresent(void* owner, const std::vector<std::string>& lines) override;

 private:
  HINSTANCE instance_;
};

}  // namespace dv::ui
