// The rules of the survey wizard's pages: the operation, the answer list with its keys,
// the checks of Finish and the list of questions to delete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wizards/survey/survey_pages.h"
#include "wizards/survey/tests/survey_test_support.h"

namespace dv {
namespace {

using Lines = std::vector<std::string>;

// Checks what the wizard's pages decide, apart from any window. The first three tests need no
// server: they pass a state, a choice or texts to the page functions and compare the check, its
// warning and the SurveyAnswers that the page fills. The delete page reads its questions from the
// kernel, so its two tests run on a fixture that first makes the survey's objects and whose
// prompts_ records the errors a user would see.
TEST(SurveyOperationPage, StateAndChoiceDecideOperationAndNextPage) {
  struct Case {
    int state;
    SurveyChoice choice;
    bool accepted;
    SurveyOperation operation;
    SurveyPage next;
  };
  const Case cases[] = {
      {0, SurveyChoice::kNone, true, SurveyOperation::kCreateSurvey, SurveyPage::kQuestion},
      {1, SurveyChoice::kNewQuestion, true, SurveyOperation::kAddQuestion, SurveyPage::kQuestion},
      {1, SurveyChoice::kDeleteQuestion, true, SurveyOperation::kDeleteQuestion,
       SurveyPage::kDelete},
      {1, SurveyChoice::kNone, false, SurveyOperation::kNone, SurveyPage::kOperation},
  };
  for (const Case& c : cases) {
    SurveyAnswers answers;
    // Preset to the page itself, so a refused choice is expected to leave the wizard where it is.
    SurveyPage next = SurveyPage::kOperation;
    SurveyPageCheck check = OperationPageNext(c.state, c.choice, &answers, &next);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(answers.operation, c.operation);
    EXPECT_EQ(next, c.next);
    if (!c.accepted) {
      EXPECT_EQ(check.warning,
                "Zvolte operaci: buď vytvoření nové otázky, nebo smazání existující otázky.");
    }
  }
  // The state is the result of CheckExistingObjects: -1 for a survey that is only partly there, 0
  // for none, 1 for a complete one. Only the complete one has questions to choose between.
  EXPECT_FALSE(ShowOperationPage(-1).offers_next);
  EXPECT_FALSE(ShowOperationPage(0).offers_choices);
  EXPECT_TRUE(ShowOperationPage(0).offers_next);
  EXPECT_TRUE(ShowOperationPage(1).offers_choices);
}

// One list goes through all the steps, so each block depends on the items and the selection that
// the block before it left.
TEST(SurveyAnswerList, InsertDeleteAndEditing) {
  AnswerList list;
  list.Insert();  // nothing selected: first
  EXPECT_EQ(list.items(), Lines{"zadejte odpověď"});
  EXPECT_EQ(list.editing(), 0);
  list.EndEdit("ano");
  list.Insert();     // after the selected one
  list.EndEdit("");  // an edit without text keeps the item
  list.Insert();
  // The 98 x's and the first two-byte ž make exactly 100 bytes. The second ž would end at byte
  // 102, so it is dropped whole.
  list.EndEdit(std::string(98, 'x') + "žž");  // cut at 100 bytes, never inside a letter
  EXPECT_EQ(list.items(), (Lines{"ano", "zadejte odpověď", std::string(98, 'x') + "ž"}));
  EXPECT_EQ(list.selected(), 2);

  // Inserting behind item 0 pushes the placeholder and the long item down, so the list now has
  // four items.
  list.Select(0);
  list.Insert();
  EXPECT_EQ(list.selected(), 1);
  list.EndEdit("ne");
  EXPECT_EQ(list.items()[1], "ne");

  list.Select(1);
  list.BeginEdit();  // F2
  list.EndEdit("nevím");
  EXPECT_EQ(list.items()[1], "nevím");

  // Delete selects the item now at the place, or the new last one.
  list.Select(1);
  // "nevím" goes from place 1 and the placeholder moves up into it, so the selection stays at 1.
  // The next deletion takes the last item, at place 2, and the selection has to step back to 1.
  list.Delete();
  EXPECT_EQ(list.items(), (Lines{"ano", "zadejte odpověď", std::string(98, 'x') + "ž"}));
  EXPECT_EQ(list.selected(), 1);
  list.Select(2);
  list.Delete();
  EXPECT_EQ(list.selected(), 1);
  list.Delete();
  list.Delete();
  EXPECT_TRUE(list.items().empty());
  EXPECT_EQ(list.selected(), AnswerList::kNoSelection);
  list.Delete();  // nothing to delete
  EXPECT_TRUE(list.items().empty());
}

TEST(SurveyQuestionPage, FinishNeedsTitleQuestionAndTwoAnswers) {
  AnswerList one;
  one.ShowAnswers({"ano"});
  AnswerList two;
  two.ShowAnswers({"ano", "ne"});
  struct Case {
    const char* title;
    const char* question;
    const AnswerList* list;
    const char* warning;
  };
  // Each refused row lacks just one thing, so its warning can come from one check only.
  const Case cases[] = {
      {"", "Q?", &two, "Zadejte nadpis anketní otázky."},
      {"T", "", &two, "Zadejte znění anketní otázky."},
      {"T", "Q?", &one, "Zadejte aspoň dvě varianty odpovědi na anketní otázku."},
      {"T", "Q?", &two, ""},
  };
  for (const Case& c : cases) {
    SurveyAnswers answers;
    SurveyPageCheck check = QuestionPageFinish(c.title, c.question, *c.list, &answers);
    EXPECT_EQ(check.warning, c.warning);
    EXPECT_EQ(check.accepted, *c.warning == 0);
  }
  // Texts that are too long are accepted and cut, not refused: 60 letters become 50 in the title,
  // 200 become 150 in the question.
  SurveyAnswers answers;
  ASSERT_TRUE(
      QuestionPageFinish(std::string(60, 't'), std::string(200, 'q'), two, &answers).accepted);
  EXPECT_EQ(answers.title, std::string(50, 't'));
  EXPECT_EQ(answers.question, std::string(150, 'q'));
  EXPECT_EQ(answers.answers, (Lines{"ano", "ne"}));
}

class SurveyDeletePageTest : public dvtest::SurveyServerTest {};

TEST_F(SurveyDeletePageTest, QuestionsByTitleAndFinishNeedsARow) {
  std::vector<QuestionRow> rows;
  // Without the survey's tables the kernel's error is shown and the list stays empty.
  EXPECT_FALSE(FillQuestionList(connection(), &prompts_, &rows));
  EXPECT_EQ(prompts_.kernel_errors.size(), 1u);

  SurveyAnswers first;
  first.operation = SurveyOperation::kCreateSurvey;
  first.title = "Počasí";
  first.question = "Jaké bude?";
  first.answers = {"hezky", "ošklivě"};
  CreateSurvey(first);
  SurveyAnswers second = first;
  second.operation = SurveyOperation::kAddQuestion;
  second.title = "Auta";
  second.question = "Jezdíte?";
  // The objects exist since CreateSurvey, so adding a question needs only the final step.
  ASSERT_TRUE(FinishSurvey(connection(), second, &prompts_));

  ASSERT_TRUE(FillQuestionList(connection(), &prompts_, &rows));
  ASSERT_EQ(rows.size(), 2u);
  // "Auta" was added last but comes first: the rows are ordered by title, not by id.
  EXPECT_EQ(rows[0].title, "Auta");
  EXPECT_EQ(rows[0].question, "Jezdíte?");
  EXPECT_EQ(rows[1].title, "Počasí");
  EXPECT_NE(rows[0].id, rows[1].id);

  SurveyAnswers answers;
  // A null row stands for a list with nothing selected.
  SurveyPageCheck none = DeletePageFinish(nullptr, &answers);
  EXPECT_FALSE(none.accepted);
  EXPECT_EQ(none.warning, "Vyberte otázku, kterou chcete smazat.");
  ASSERT_TRUE(DeletePageFinish(&rows[1], &answers).accepted);
  EXPECT_EQ(answers.question_id, rows[1].id);
}

TEST_F(SurveyDeletePageTest, ASurveyWithoutQuestionsListsNothing) {
  SurveyAnswers first;
  first.operation = SurveyOperation::kCreateSurvey;
  std::vector<SurveyRecord> records = BuildSurveySummary(first.operation);
  std::string html;
  // Generates and makes the objects but leaves out FinishSurvey, so the tables exist without a
  // single question.
  ASSERT_TRUE(GenerateSurvey(connection(), first, "u", &prompts_, &records, &html));
  MakeObjects(records);
  // The stale row shows that filling replaces the old contents even when there is nothing to list.
  std::vector<QuestionRow> rows = {{1, "stale", "stale"}};
  EXPECT_TRUE(FillQuestionList(connection(), &prompts_, &rows));
  EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace dv
