// Dialog templates and control ids of the e-mail and survey wizards' pages and of the
// survey's state dialog.
#pragma once

// Templates.
#define IDD_EMAIL_SUCCESS_URL 165
#define IDD_SURVEY_QUESTION 185
#define IDD_SURVEY_STATE 187

// Page 165: the success URL.
#define IDC_EMAIL_URL_LABEL 16501
#define IDC_EMAIL_URL 16502

// Page 185: the question and its answers.
#define IDC_SURVEY_TITLE_LABEL 18501
#define IDC_SURVEY_TITLE 18502
#define IDC_SURVEY_QUESTION_LABEL 18503
#define IDC_SURVEY_QUESTION_TEXT 18504
#define IDC_SURVEY_ANSWERS_LABEL 18505
#define IDC_SURVEY_ANSWERS 18506
#define IDC_SURVEY_ANSWERS_HINT 18507

// Dialog 187: the survey's objects in an inconsistent state.
#define IDC_SURVEY_STATE_TEXT 18701
#define IDC_SURVEY_STATE_LIST 18702
#define IDC_SURVEY_STATE_QUESTION 18703
