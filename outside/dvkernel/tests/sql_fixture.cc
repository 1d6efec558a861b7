// The SQL tests' fixture: running statements and rendering answers.
#include "sql_fixture.h"

#include <cstdio>
#include <cstring>

namespace dvtest {
namespace {

std::vector<std::string>* g_names = nullptr;

int DV_STDCALL CollectName(const char* name, uint8_t, uint8_t, uint16_t) {
  g_names->push_back(name);
  return 1;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out = "x'";
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out + "'";
}

std::string Field(void* c, DvNumber cursor, uint32_t record, int column, uint8_t kind) {
  unsigned char buffer[256] = {};
  auto fixed = [&]() {
    EXPECT_EQ(CursorAttributeRead(c, cursor, record, column, 0xFFFF, buffer, sizeof(buffer)), 0);
  };
  char text[64];
  switch (kind) {
    case 1:
      fixed();
      return buffer[0] == 0x80 ? "" : buffer[0] != 0 ? "TRUE" : "FALSE";
    case 2:
      fixed();
      return buffer[0] == 0 ? "" : std::string(1, static_cast<char>(buffer[0]));
    case 3: {
      fixed();
      int16_t v;
      std::memcpy(&v, buffer, 2);
      return v == -32768 ? "" : std::to_string(v);
    }
    case 4: {
      fixed();
      int32_t v;
      std::memcpy(&v, buffer, 4);
      return v == INT32_MIN ? "" : std::to_string(v);
    }
    case 45: {
      fixed();
      auto v = static_cast<int8_t>(buffer[0]);
      return v == -128 ? "" : std::to_string(v);
    }
    case 46: {
      fixed();
      int64_t v;
      std::memcpy(&v, buffer, 8);
      return v == INT64_MIN ? "" : std::to_string(v);
    }
    case 5: {
      fixed();
      DvMoney money;
      std::memcpy(money.bytes, buffer, 6);
      double real;
      if (MoneyToReal(&money, &real) != 0 || real == DV_NULL_REAL) return "";
      std::snprintf(text, sizeof(text), "%.2f", real);
      return text;
    }
    case 6: {
      fixed();
      double v;
      std::memcpy(&v, buffer, 8);
      if (v == DV_NULL_REAL) return "";
      std::snprintf(text, sizeof(text), "%g", v);
      return text;
    }
    case 11: {
      fixed();
      int32_t v;
      std::memcpy(&v, buffer, 4);
      if (v == DV_NULL_DATE) return "";
      std::snprintf(text, sizeof(text), "%04d-%02d-%02d", DateYearGet(v), DateMonthGet(v),
                    DateDayGet(v));
      return text;
    }
    case 12: {
      fixed();
      int32_t v;
      std::memcpy(&v, buffer, 4);
      if (v == DV_NULL_DATE) return "";
      std::snprintf(text, sizeof(text), "%02d:%02d:%02d.%03d", TimeHourGet(v), TimeMinuteGet(v),
                    TimeSecondGet(v), TimeMillisecondGet(v));
      return text;
    }
    case 13: {
      fixed();
      int32_t v;
      std::memcpy(&v, buffer, 4);
      if (v == DV_NULL_DATE) return "";
      DvDate d = TimestampDateGet(v);
      DvTime t = TimestampTimeGet(v);
      std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", DateYearGet(d),
                    DateMonthGet(d), DateDayGet(d), TimeHourGet(t), TimeMinuteGet(t),
                    TimeSecondGet(t));
      return text;
    }
    default: {
      uint32_t length = 0;
      EXPECT_EQ(CursorVarLengthGet(c, cursor, record, column, 0xFFFF, &length), 0);
      std::string bytes(length, '\0');
      uint32_t read = 0;
      EXPECT_EQ(
          CursorVarPartRead(c, cursor, record, column, 0xFFFF, 0, length, bytes.data(), &read), 0);
      bytes.resize(read);
      return kind == 21 || kind == 10 ? (bytes.empty() ? "" : Hex(bytes)) : bytes;
    }
  }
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
  ErrorTextGet(c, ErrorDetailGet(c), text, sizeof(text));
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
