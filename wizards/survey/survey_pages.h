// The rules of the web survey wizard's three pages: the operation, the question with its
// answer list, and the question to delete. The windows show these models; a check that
// keeps a page open answers with its warning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wizards/survey/survey_answers.h"
#include "wizards/survey/survey_prompts.h"

namespace dv {

// The item that Insert adds to the answer list, ready to be edited.
inline constexpr std::string_view kNewAnswerText = "zadejte odpověď";

// The answer of a page to Next or Finish.
struct SurveyPageCheck {
  bool accepted = true;
  std::string warning;
};

// The operation page, shown with the survey's state (1 complete, 0 absent, -1 neither).
enum class SurveyChoice { kNone, kNewQuestion, kDeleteQuestion };
enum class SurveyPage { kOperation = 184, kQuestion = 185, kDelete = 186 };
struct OperationPageView {
  bool offers_next;     // false: only Back (an inconsistent survey)
  bool offers_choices;  // the two choices of a complete survey
};
OperationPageView ShowOperationPage(int state);
// Next with `choice`: sets the operation and names the page that follows.
SurveyPageCheck OperationPageNext(int state, SurveyChoice choice, SurveyAnswers* answers,
                                  SurveyPage* next);

// The answer list of the question page: its items, the selection and the editing of one
// item (Insert, Delete and F2).
class AnswerList {
 public:
  static constexpr int kNoSelection = -1;

  // Insert: "zadejte odpověď" after the selected item (first when none is), selected and
  // being edited.
  void Insert();
  // Delete: removes the selected item and selects the one now at its place, or the last.
  void Delete();
  // F2: edits the selected item.
  void BeginEdit();
  // The edit ends: a text (cut to kSurveyAnswerMax bytes) replaces the item's text; an
  // empty one leaves it.
  void EndEdit(std::string_view text);

  void Select(int index) { selected_ = index; }
  int selected() const { return selected_; }
  int editing() const { return editing_; }
  const std::vector<std::string>& items() const { return items_; }

  // ShowAnswers: the list shows `answers`, nothing selected.
  void ShowAnswers(const std::vector<std::string>& answers);
  // TakeAnswers: the answers become the list's items.
  void TakeAnswers(std::vector<std::string>* answers) const;

 private:
  std::vector<std::string> items_;
  int selected_ = kNoSelection;
  int editing_ = kNoSelection;
};

// Finish on the question page: title and question (cut to their lengths) and at least two
// answers.
SurveyPageCheck QuestionPageFinish(std::string_view title, std::string_view question,
                                   const AnswerList& list, SurveyAnswers* answers);

// One row of the delete page: a question.
struct QuestionRow {
  int id = 0;
  std::string title;
  std::string question;
};
// FillQuestionList: the questions ordered by title. False after the kernel's error was
// shown (the list is then empty).
bool FillQuestionList(void* connection, SurveyPrompts* prompts, std::vector<QuestionRow>* rows);
// Finish on the delete page with the selected row (null: none).
SurveyPageCheck DeletePageFinish(const QuestionRow* selected, SurveyAnswers* answers);

}  // namespace dv
