// SurveyAnswers: what the web survey wizard asks for: the operation, and the question with
// its offered answers or the question to delete. The survey's objects have fixed names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dv {

inline constexpr int kSurveyWizardKind = 4;
inline constexpr int kSurveyStreamVersion = 1;

// The lengths of a question's texts in bytes (the columns of the survey's tables).
inline constexpr size_t kSurveyTitleMax = 50;
inline constexpr size_t kSurveyQuestionMax = 150;
inline constexpr size_t kSurveyAnswerMax = 100;

// The fixed names of the survey's objects.
inline constexpr std::string_view kFwAnswerId = "Fw_answer_id";
inline constexpr std::string_view kFwQuestionId = "Fw_question_id";
inline constexpr std::string_view kFwQuestions = "Fw_questions";
inline constexpr std::string_view kFwAlternatives = "Fw_alternatives";
inline constexpr std::string_view kFwAnswers = "Fw_answers";
inline constexpr std::string_view kFwQuestionList = "Fw_question_list";
inline constexpr std::string_view kFwQuestion = "Fw_question";

enum class SurveyOperation : int {
  kNone = 0,
  kCreateSurvey = 1,  // the survey's objects and its first question
  kAddQuestion = 2,
  kDeleteQuestion = 3,
};

struct SurveyAnswers {
  SurveyOperation operation = SurveyOperation::kNone;
  std::string title;
  std::string question;
  std::vector<std::string> answers;  // the offered answers, in order
  int question_id = 0;               // the question to delete

  void Reset() { *this = SurveyAnswers(); }
};

}  // namespace dv
