// The web survey wizard's pages.
#include "wizards/survey/survey_pages.h"

#include "common/letters.h"
#include "dvkernel.h"

namespace dv {
namespace {

// Holds the rules of the survey wizard's pages apart from their windows. The operation page sets
// the operation and the next page; the question page edits offered answers in an AnswerList and
// copies them into SurveyAnswers; the delete page picks a row that FillQuestionList read. A page
// check returned empty accepts the page, and one with a message refuses it. Cut shortens texts to
// their byte limits on the way into the answers.
std::string Cut(std::string_view text, size_t max_bytes) {
  return std::string(text.substr(0, CutUtf8(text, max_bytes)));
}

}  // namespace

// For the results of CheckExistingObjects: -1 gives false and false, 0 gives true and false, 1
// gives true and true.
OperationPageView ShowOperationPage(int state) {
  return {state >= 0, state == 1};
}

SurveyPageCheck OperationPageNext(int state, SurveyChoice choice, SurveyAnswers* answers,
                                  SurveyPage* next) {
  // Without a complete survey there is nothing to add to or delete from, so the choice is ignored
  // and creation is set.
  if (state != 1) {
    answers->operation = SurveyOperation::kCreateSurvey;
    *next = SurveyPage::kQuestion;
    return {};
  }
  switch (choice) {
    case SurveyChoice::kNewQuestion:
      answers->operation = SurveyOperation::kAddQuestion;
      *next = SurveyPage::kQuestion;
      return {};
    case SurveyChoice::kDeleteQuestion:
      answers->operation = SurveyOperation::kDeleteQuestion;
      *next = SurveyPage::kDelete;
      return {};
    case SurveyChoice::kNone:
      break;
  }
  *next = SurveyPage::kOperation;
  // The operation in answers is left as it was.
  return {false, "Zvolte operaci: buď vytvoření nové otázky, nebo smazání existující otázky."};
}

// The new item goes below the selected one, or to the top without a selection: with item 1
// selected it becomes item 2. It is selected and opened for editing at once.
void AnswerList::Insert() {
  int at = selected_ == kNoSelection ? 0 : selected_ + 1;
  items_.insert(items_.begin() + at, std::string(kNewAnswerText));
  selected_ = at;
  editing_ = at;
}

// The index stays, so the following item becomes selected. Deleting the last of three (index 2)
// leaves two items and moves the selection to 1.
void AnswerList::Delete() {
  if (selected_ == kNoSelection || selected_ >= static_cast<int>(items_.size())) return;
  items_.erase(items_.begin() + selected_);
  // Ends any edit, since its index could now name another item or none.
  editing_ = kNoSelection;
  if (items_.empty()) {
    selected_ = kNoSelection;
  } else if (selected_ >= static_cast<int>(items_.size())) {
    selected_ = static_cast<int>(items_.size()) - 1;
  }
}

void AnswerList::BeginEdit() {
  if (selected_ != kNoSelection && selected_ < static_cast<int>(items_.size()))
    editing_ = selected_;
}

void AnswerList::EndEdit(std::string_view text) {
  if (editing_ == kNoSelection) return;
  // An empty text keeps the item's previous wording.
  if (!text.empty()) items_[editing_] = Cut(text, kSurveyAnswerMax);
  editing_ = kNoSelection;
}

// Old indices mean nothing in the new list, so selection and edit are dropped.
void AnswerList::ShowAnswers(const std::vector<std::string>& answers) {
  items_ = answers;
  selected_ = kNoSelection;
  editing_ = kNoSelection;
}

void AnswerList::TakeAnswers(std::vector<std::string>* answers) const {
  answers->clear();
  // Cut again here because ShowAnswers takes its items over at any length.
  for (const std::string& item : items_) answers->push_back(Cut(item, kSurveyAnswerMax));
}

SurveyPageCheck QuestionPageFinish(std::string_view title, std::string_view question,
                                   const AnswerList& list, SurveyAnswers* answers) {
  if (title.empty()) return {false, "Zadejte nadpis anketní otázky."};
  if (question.empty()) return {false, "Zadejte znění anketní otázky."};
  answers->title = Cut(title, kSurveyTitleMax);
  answers->question = Cut(question, kSurveyQuestionMax);
  // Stored before the count is checked, so a refusal for too few answers still leaves the entered
  // texts in answers.
  list.TakeAnswers(&answers->answers);
  if (answers->answers.size() < 2)
    return {false, "Zadejte aspoň dvě varianty odpovědi na anketní otázku."};
  return {};
}

// The result is all or nothing: a failed read empties rows, and an opened cursor is closed on
// either path.
bool FillQuestionList(void* connection, SurveyPrompts* prompts, std::vector<QuestionRow>* rows) {
  rows->clear();
  std::string text =
      "SELECT id,title,question FROM `" + std::string(kFwQuestions) + "` ORDER BY title";
  DvNumber cursor = DV_NO_NUMBER;
  if (CursorOpen(connection, text.c_str(), &cursor) != 0) {
    prompts->KernelError(connection);
    return false;
  }
  uint32_t count = 0;
  bool ok = RecordCountGet(connection, cursor, &count) == 0;
  for (uint32_t record = 0; ok && record < count; ++record) {
    int32_t id = 0;
    char title[DV_FORMAT_BUFFER * 2] = {};
    char question[DV_FORMAT_BUFFER * 2] = {};
    // Attributes are numbered from 1 in the order of the SELECT list. The first failed read ends
    // the loop through ok.
    ok = CursorAttributeRead(connection, cursor, record, 1, 0xFFFF, &id, sizeof id) == 0 &&
         CursorAttributeRead(connection, cursor, record, 2, 0xFFFF, title, sizeof title) == 0 &&
         CursorAttributeRead(connection, cursor, record, 3, 0xFFFF, question, sizeof question) == 0;
    if (ok) rows->push_back({id, title, question});
  }
  if (!ok) {
    prompts->KernelError(connection);
    rows->clear();
  }
  (void)CursorClose(connection, cursor);
  return ok;
}

SurveyPageCheck DeletePageFinish(const QuestionRow* selected, SurveyAnswers* answers) {
  if (selected == nullptr) return {false, "Vyberte otázku, kterou chcete smazat."};
  answers->question_id = selected->id;
  return {};
}

}  // namespace dv
