// The survey wizard's test fixture.
#include "wizards/survey/tests/survey_test_support.h"

namespace dvtest {

// Prepares a connected server for the survey tests and makes the survey's objects on it without
// the wizard's windows. SetUp adds the Web_user role on top of the base fixture, before any test
// generates a survey. CreateSurvey then goes from the summary through the generated texts and
// MakeObjects to the first question, using the same connection and prompts_ throughout.
void SurveyServerTest::SetUp() {
  ConnectedServerTest::SetUp();
  ASSERT_EQ(ObjectCreate(connection(), "Web_user", kDvCategoryRole, &role_), 0);
}

void SurveyServerTest::MakeObjects(const std::vector<dv::SurveyRecord>& records) {
  for (const dv::SurveyRecord& record : records) {
    // Such a record stands for a step, not an object, so there is nothing to store.
    if (record.action_only) continue;
    if (record.category == kDvCategoryWww) {
      ASSERT_NE(dv::scratch::StoreObject(connection(), record.name.c_str(), kDvCategoryWww,
                                         record.text, true),
                DV_NO_NUMBER);
    } else {
      Sql(record.text);
    }
  }
}

void SurveyServerTest::CreateSurvey(const dv::SurveyAnswers& first) {
  std::vector<dv::SurveyRecord> records = dv::BuildSurveySummary(first.operation);
  std::string html;
  // The records must pass through here before MakeObjects reads their texts, and FinishSurvey
  // needs the tables that MakeObjects creates.
  ASSERT_TRUE(dv::GenerateSurvey(connection(), first, "u", &prompts_, &records, &html));
  MakeObjects(records);
  ASSERT_TRUE(dv::FinishSurvey(connection(), first, &prompts_));
}

void SurveyServerTest::Sql(const std::string& text) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0) << text;
}

std::vector<std::string> SurveyServerTest::Column(const std::string& select) {
  std::vector<std::string> values;
  DvNumber cursor = DV_NO_NUMBER;
  EXPECT_EQ(CursorOpen(connection(), select.c_str(), &cursor), 0) << select;
  // EXPECT does not stop the function, so a cursor that failed to open has to be caught here.
  if (cursor == DV_NO_NUMBER) return values;
  uint32_t count = 0;
  EXPECT_EQ(RecordCountGet(connection(), cursor, &count), 0);
  // Texts as they are; numbers are selected as texts by the callers (CAST).
  for (uint32_t record = 0; record < count; ++record) {
    char buffer[512] = {};
    EXPECT_EQ(CursorAttributeRead(connection(), cursor, record, 1, 0xFFFF, buffer, sizeof buffer),
              0);
    values.emplace_back(buffer);
  }
  EXPECT_EQ(CursorClose(connection(), cursor), 0);
  return values;
}

}  // namespace dvtest
