// The state of the survey's seven objects: all, none or some, and the removal of some.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvkernel.h"
#include "wizards/survey/survey_object_state.h"
#include "wizards/survey/tests/survey_test_support.h"

namespace dv {
namespace {

using Lines = std::vector<std::string>;

// Checks how CheckExistingObjects sorts a database into no survey (0), a whole one (1) or a
// partial one (-1), and how it clears a partial one. The tests make all seven objects, delete one
// by hand and run the check with prompts_ answering the question whether to delete the rest. The
// recorded questions, deletions and errors then show what the user would have seen.
class SurveyStateTest : public dvtest::SurveyServerTest {
 protected:
  void MakeAll() { MakeObjects(BuildSurveyRecordsWithTexts()); }
  static std::vector<SurveyRecord> BuildSurveyRecordsWithTexts() {
    std::vector<SurveyRecord> records = BuildSurveySummary(SurveyOperation::kCreateSurvey);
    // The texts are filled in directly, so no answers or generation are needed to make the
    // objects.
    for (SurveyRecord& record : records) record.text = SurveyObjectText(record.name);
    return records;
  }
  // Deletes one object by hand, as a user of the environment may.
  void DeleteByHand(const char* name, int category) {
    DvNumber number = DV_NO_NUMBER;
    ASSERT_EQ(ObjectFind(connection(), name, category, &number), 0);
    // A table is deleted with 0 as the second argument, a sequence or a WWW object with 1.
    ASSERT_EQ(RecordDelete(connection(), category == kDvCategoryTable ? 0 : 1, number), 0);
  }
};

TEST_F(SurveyStateTest, NoneAndAll) {
  EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), 0);
  MakeAll();
  EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), 1);
  EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(SurveyStateTest, PartialStatesListThePresentObjects) {
  struct Case {
    const char* deleted;
    int category;
    Lines listed;
  };
  // This is the lookup order: tables, sequences, then WWW objects. Both the question to the user
  // and the deletion follow it.
  const Lines all = {"Fw_alternatives (tabulka)", "Fw_answers (tabulka)",
                     "Fw_questions (tabulka)",    "Fw_answer_id (sekvence)",
                     "Fw_question_id (sekvence)", "Fw_question_list (WWW objekt)",
                     "Fw_question (WWW objekt)"};
  const Case cases[] = {
      {"Fw_question", kDvCategoryWww, Lines(all.begin(), all.end() - 1)},
      {"Fw_answer_id", kDvCategorySequence, {all[0], all[1], all[2], all[4], all[5], all[6]}},
      {"Fw_answers", kDvCategoryTable, {all[0], all[2], all[3], all[4], all[5], all[6]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    MakeAll();
    DeleteByHand(c.deleted, c.category);
    // Fresh prompts drop what the previous round recorded. The objects need no such reset, because
    // each round ends with all of them deleted.
    prompts_ = dvtest::RecordingSurveyPrompts();
    prompts_.delete_answer = false;
    EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), -1);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0], c.listed);
    EXPECT_TRUE(prompts_.deleted.empty());
    // Yes deletes them in lookup order and leaves no survey behind.
    prompts_.delete_answer = true;
    // After a full deletion the result is 0, the same as for a database that never had a survey.
    EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), 0);
    Lines names;
    // Cuts "Fw_answers (tabulka)" down to "Fw_answers", the form in which deletions are recorded.
    for (const std::string& line : c.listed) names.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(prompts_.deleted, names);
    EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), 0);
    EXPECT_TRUE(prompts_.errors.empty());
  }
}

TEST_F(SurveyStateTest, DeletionGoesOnAfterAFailure) {
  MakeAll();
  // Without this the survey would be complete, and the check would return 1 without deleting
  // anything.
  DeleteByHand("Fw_question", kDvCategoryWww);
  // Another connection holds a lock on the question list: its deletion is refused.
  scratch::ConnectionBlock other;
  ASSERT_EQ(scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
  DvNumber list = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(other.handle(), "Fw_question_list", kDvCategoryWww, &list), 0);
  ASSERT_EQ(RecordWriteLock(other.handle(), 1, list), 0);

  // The five objects before the locked one are gone, and they stay gone. The refusal gives one
  // kernel error and one closing message, and the result stays -1 because the list is still there.
  EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), -1);
  EXPECT_EQ(prompts_.deleted, (Lines{"Fw_alternatives", "Fw_answers", "Fw_questions",
                                     "Fw_answer_id", "Fw_question_id"}));
  EXPECT_EQ(prompts_.kernel_errors.size(), 1u);
  EXPECT_EQ(prompts_.errors, Lines{"Nedaří se smazat existující objekty internetové ankety."});

  // Once the lock is gone the rest goes too.
  ASSERT_EQ(RecordWriteUnlock(other.handle(), 1, list), 0);
  (void)ServerDisconnect(other.handle());
  EXPECT_EQ(CheckExistingObjects(connection(), &prompts_), 0);
  // prompts_ was not reset, so the new deletion is appended to the five earlier ones.
  EXPECT_EQ(prompts_.deleted.back(), "Fw_question_list");
}

}  // namespace
}  // namespace dv
