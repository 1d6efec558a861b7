// The SQL tests' fixture: running statements and rendering answers.
#include "sql_fixture.h"

#include <cstring>

#include "outside/dvkernel/cursor_value_text.h"

namespace dvtest {
namespace {

std::vector<std::string>* g_names = nullptr;

int DV_STDCALL CollectName(const char* name, uint8_t, uint8_t, uint16_t) {
  g_names->push_back(name);
  return 1;
}

std::string Field(void* c, DvNumber cursor, uint32_t record, int column, uint8_t kind) {
  std::string text;
  EXPECT_TRUE(dv::kernel_client::ReadCursorValueText(c, cursor, record, column, kind, &text))
      << "column " << column << " of record " << record;
  return text;
}

}  // namespace

AnswerText RenderCursor(void* c, DvNumber cursor) {
  AnswerText answer;
  std::vector<std::string> names;
  g_names = &names;
  EXPECT_NE(AttributesEnumerate(c, cursor, CollectName), 0);
  g_names = nullptr;
  std::vector<uint8_t> kinds;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) answer.header += "|";
    answer.header += names[i];
    uint8_t column = 0;
    uint8_t kind = 0;
    EXPECT_NE(AttributeInfoGet(c, cursor, names[i].c_str(), &column, &kind, nullptr, nullptr), 0);
    kinds.push_back(kind);
  }
  uint32_t count = 0;
  EXPECT_EQ(RecordCountGet(c, cursor, &count), 0);
  for (uint32_t r = 0; r < count; ++r) {
    std::string line;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) line += "|";
      line += Field(c, cursor, r, static_cast<int>(i) + 1, kinds[i]);
    }
    answer.records.push_back(line);
  }
  return answer;
}

uint32_t SqlTest::Exec(void* c, const std::string& text) {
  uint32_t result = 0;
  EXPECT_EQ(SqlExecute(c, text.c_str(), &result), 0) << text << "\n" << Message(c);
  return result;
}

int SqlTest::ExecError(void* c, const std::string& text) {
  uint32_t result = 0;
  EXPECT_NE(SqlExecute(c, text.c_str(), &result), 0) << text;
  return ErrorNumberGet(c);
}

AnswerText SqlTest::Query(void* c, const std::string& text) {
  uint32_t result = 0;
  EXPECT_EQ(SqlExecute(c, text.c_str(), &result), 0) << text << "\n" << Message(c);
  if (!DV_RESULT_IS_CURSOR(result)) {
    ADD_FAILURE() << "no cursor: " << text;
    return AnswerText();
  }
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  AnswerText answer = RenderCursor(c, cursor);
  EXPECT_EQ(CursorClose(c, cursor), 0);
  return answer;
}

std::string SqlTest::Message(void* c) {
  char text[256];
  // Without a text the buffer holds "", which is what is shown.
  (void)ErrorTextGet(c, ErrorDetailGet(c), text, sizeof(text));
  return std::to_string(ErrorDetailGet(c)) + ": " + text;
}

void SqlTest::ConnectWebUser(Block& block) {
  DvNumber user;
  if (ObjectFind(owner_.handle(), "__web", kDvCategoryUser, &user) != 0) {
    ASSERT_EQ(UserCreate(owner_.handle(), "__web", "", "", "", "", nullptr, &user), 0);
  }
  Connect(block);
  ASSERT_EQ(WebUserLogin(block.handle()), 0);
  ASSERT_EQ(ApplicationSelect(block.handle(), "App", 0), 0);
}

}  // namespace dvtest
