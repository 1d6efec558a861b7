// The web survey wizard's output: the records of the objects page, the statements that
// make the survey's sequences and tables, its two templates, the deletion of a question,
// and the completion that grants the rights and stores a new question with its answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dv_api.h"
#include "wizards/survey/survey_answers.h"
#include "wizards/survey/survey_prompts.h"

namespace dv {

inline constexpr std::string_view kSurveySummaryCaption = "odkazu na seznam anketních otázek";

// One record of the objects page: an object to make (its text is the statement or the
// template) or, with `action_only`, a line of the summary only.
struct SurveyRecord {
  std::string name;
  int category = 0;
  std::string description;
  bool action_only = false;
  std::string text;
};

// The records of `operation`: for a new survey the seven objects in the order they are
// made, then the action line; otherwise the action line alone.
std::vector<SurveyRecord> BuildSurveySummary(SurveyOperation operation);

// The definitions of the survey's objects (the statements and the two templates).
std::string SurveyObjectText(std::string_view name);
std::string QuestionListTemplate();
std::string QuestionTemplate();
std::string SurveyDeleteText(int question_id);
// The link to the question list for the user's page; `client_url` is the application's
// static client URL.
std::string SurveyLinkHtml(std::string_view client_url);

// Fills the texts of `records` (those of BuildSurveySummary), runs the deletion of
// operation 3 and writes the link into `html_code`. False after the failure was shown.
bool GenerateSurvey(void* connection, const SurveyAnswers& answers, std::string_view client_url,
                    SurveyPrompts* prompts, std::vector<SurveyRecord>* records,
                    std::string* html_code);

// Gives `role` the right to read (or, with `full`, to read and write) every column of
// `table` and, with `insert`, to insert its records, keeping the rights it has.
bool GrantTableRights(void* connection, std::string_view table, DvNumber role, bool full,
                      bool insert);

// The statements that store the question and its answers (quotes doubled; the answers
// numbered from 0).
std::vector<std::string> QuestionInsertTexts(const SurveyAnswers& answers);

// After the records were carried out: the rights of "Web_user" for a new survey, then the
// question and its answers in one transaction. False after the failure was shown.
bool FinishSurvey(void* connection, const SurveyAnswers& answers, SurveyPrompts* prompts);

}  // namespace dv
