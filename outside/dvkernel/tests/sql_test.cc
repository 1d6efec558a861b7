// SQL through the kernel: results of SqlExecute, cursors and their columns, the payload
// forms of every kind, host parameters, transactions, sequences and the errors of bad SQL.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "sql_fixture.h"

namespace dvtest {
namespace {

using Sql = SqlTest;

TEST_F(Sql, CreateTableGivesItsNumberAndTheTableIsFoundAsObject) {
  uint32_t number = Exec("CREATE TABLE `Orders` (id INTEGER, name CHAR(20))");
  DvNumber found = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(owner_.handle(), "orders", kDvCategoryTable, &found), 0);
  EXPECT_EQ(found, number);
  EXPECT_GE(number, 2u);
  EXPECT_LT(number, 0x8000u);
  EXPECT_EQ(ExecError("CREATE TABLE orders (x INTEGER)"), 172);
}

TEST_F(Sql, SelectGivesACursorWhoseCountIsKnownAndWhoseRecordsReadInAnyOrder) {
  Exec("CREATE TABLE t (id INTEGER, name CHAR(10))");
  for (int i = 0; i < 5; ++i) {
    Exec("INSERT INTO t (id, name) VALUES (" + std::to_string(i) + ", 'n" + std::to_string(i) +
         "')");
  }
  uint32_t result = Exec("SELECT id, name FROM t ORDER BY id");
  ASSERT_TRUE(DV_RESULT_IS_CURSOR(result)) << std::hex << result;
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  EXPECT_GE(cursor, 0x8000);
  uint32_t count = 0;
  ASSERT_EQ(RecordCountGet(owner_.handle(), cursor, &count), 0);
  EXPECT_EQ(count, 5u);
  char name[256];
  for (DvNumber record : {4, 0, 2}) {
    ASSERT_EQ(AttributeRead(owner_.handle(), cursor, record, 2, 0xFFFF, name), 0);
    EXPECT_EQ(std::string(name), "n" + std::to_string(record));
  }
  EXPECT_EQ(AttributeRead(owner_.handle(), cursor, 5, 1, 0xFFFF, name), 32);
  EXPECT_EQ(AttributeRead(owner_.handle(), cursor, 0, 3, 0xFFFF, name), 33);
  uint8_t deleted = 0xFF;
  ASSERT_EQ(AttributeRead(owner_.handle(), cursor, 1, 0, 0xFFFF, &deleted), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(CursorClose(owner_.handle(), cursor), 0);
  EXPECT_EQ(CursorClose(owner_.handle(), cursor), 53);
  EXPECT_EQ(RecordCountGet(owner_.handle(), cursor, &count), 53);
}

int DV_STDCALL CountColumns(const char*, uint8_t, uint8_t, uint16_t) {
  return 1;
}

struct InfoCase {
  const char* column;
  uint8_t number;
  uint8_t kind;
  uint16_t length;
};

TEST_F(Sql, ALargeAnswerIsCountedBeforeReadingAndHeldInOneStore) {
  Exec("CREATE TABLE big (a INTEGER, t CHAR(10)); INSERT INTO big VALUES (0, 'record')");
  // Doubling the table 17 times: 131072 records numbered 0 to 131071.
  for (int i = 0; i < 17; ++i)
    Exec("INSERT INTO big SELECT a + (SELECT COUNT(*) FROM big), t FROM big");
  void* c = owner_.handle();
  uint32_t result = Exec("SELECT a, t FROM big ORDER BY a");
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  uint32_t count = 0;
  ASSERT_EQ(RecordCountGet(c, cursor, &count), 0);
  EXPECT_EQ(count, 131072u);
  for (uint32_t record : {131071u, 0u, 70000u, 65535u}) {
    int32_t a = -1;
    ASSERT_EQ(CursorAttributeRead(c, cursor, record, 1, 0xFFFF, &a, sizeof(a)), 0);
    EXPECT_EQ(static_cast<uint32_t>(a), record);
  }
  char text[256];
  ASSERT_EQ(AttributeRead(c, cursor, 65535, 2, 0xFFFF, text), 0);
  EXPECT_STREQ(text, "record");
  uint64_t held = 0;
  uint64_t data = 0;
  ASSERT_EQ(CursorMemoryGet(c, cursor, &held, &data), 0);
  EXPECT_EQ(data, 131072u * (4 + 6));
  // Besides the values, one 32-bit offset per value and little else.
  EXPECT_LT(held, data + 131072u * 2 * 4 + 64 * 1024);
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(c, cursor);
}

TEST_F(Sql, ColumnsReportTheirKindsFromTheDeclaredTypes) {
  Exec(
      "CREATE TABLE k (c CHAR(20), ch CHAR, s STRING, x TEXT, m MONEY, d DATE, t TIME,"
      " ts TIMESTAMP, b BOOLEAN, sh SHORT, sm SMALLINT, i INTEGER, ti TINYINT, bi BIGINT,"
      " r REAL, n NOSPEC, bl BLOB, long CHAR(300))");
  const InfoCase cases[] = {
      {"c", 1, 7, 20},   {"ch", 2, 2, 1},       {"s", 3, 7, 255}, {"x", 4, 20, 0},
      {"m", 5, 5, 0},    {"d", 6, 11, 0},       {"t", 7, 12, 0},  {"ts", 8, 13, 0},
      {"b", 9, 1, 0},    {"sh", 10, 3, 0},      {"sm", 11, 3, 0}, {"i", 12, 4, 0},
      {"ti", 13, 45, 0}, {"bi", 14, 46, 0},     {"r", 15, 6, 0},  {"n", 16, 21, 0},
      {"bl", 17, 21, 0}, {"LONG", 18, 20, 300},
  };
  DvNumber table;
  ASSERT_EQ(ObjectFind(owner_.handle(), "k", kDvCategoryTable, &table), 0);
  uint32_t result = Exec("SELECT * FROM k");
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  for (DvNumber source : {table, cursor}) {
    for (const InfoCase& c : cases) {
      uint8_t number = 0, kind = 0, multiplicity = 0;
      uint16_t length = 0;
      ASSERT_NE(AttributeInfoGet(owner_.handle(), source, c.column, &number, &kind, &multiplicity,
                                 &length),
                0)
          << c.column;
      EXPECT_EQ(number, c.number) << c.column;
      EXPECT_EQ(kind, c.kind) << c.column;
      EXPECT_EQ(multiplicity, 1) << c.column;
      EXPECT_EQ(length, c.length) << c.column;
    }
    EXPECT_EQ(
        AttributeInfoGet(owner_.handle(), source, "nothing", nullptr, nullptr, nullptr, nullptr),
        0);
    EXPECT_EQ(ErrorNumberGet(owner_.handle()), 33);
    EXPECT_NE(AttributesEnumerate(owner_.handle(), source, CountColumns), 0);
  }
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(owner_.handle(), cursor);
}

TEST_F(Sql, ValuesComeBackInThePayloadFormsOfTheirKinds) {
  Exec(
      "CREATE TABLE v (b BOOLEAN, sh SHORT, i INTEGER, ti TINYINT, bi BIGINT, m MONEY,"
      " r REAL, d DATE, t TIME, ts TIMESTAMP, c CHAR(5), ch CHAR, x TEXT, bl BLOB)");
  Exec(
      "INSERT INTO v VALUES (TRUE, -12, 123456, -5, 9007199254740993, 1234.5, 0.25,"
      " str2date('27.12.1995'), str2time('12:44:59.999'), str2timestamp('27.12.1995 12:45:56'),"
      " 'abc', 'Z', 'long text', X'00FF10')");
  Exec("INSERT INTO v (b) VALUES (FALSE)");
  AnswerText answer = Query("SELECT * FROM v ORDER BY b DESC");
  EXPECT_EQ(answer.header, "b|sh|i|ti|bi|m|r|d|t|ts|c|ch|x|bl");
  ASSERT_EQ(answer.records.size(), 2u);
  EXPECT_EQ(answer.records[0],
            "TRUE|-12|123456|-5|9007199254740993|1234.50|0.25|1995-12-27|12:44:59.999|"
            "1995-12-27 12:45:56|abc|Z|long text|x'00ff10'");
  EXPECT_EQ(answer.records[1], "FALSE|||||||||||||");
}

TEST_F(Sql, ExpressionColumnsTakeTheirKindsFromTheirValues) {
  Exec("CREATE TABLE e (a INTEGER, s CHAR(5))");
  Exec("INSERT INTO e VALUES (1, 'x'); INSERT INTO e VALUES (2, 'y')");
  uint32_t result = Exec(
      "SELECT COUNT(*) AS n, SUM(a) * 1.5 AS r, MAX(s) || 'q' AS t, (a > 1) AS big, a = 1 OR a = 2,"
      " CASE WHEN a IS NULL THEN 0 ELSE 7 END AS c FROM e GROUP BY a ORDER BY a");
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  struct Expect {
    const char* name;
    uint8_t kind;
  };
  for (const Expect& e :
       {Expect{"n", 4}, Expect{"r", 6}, Expect{"t", 7}, Expect{"big", 1}, Expect{"c", 4}}) {
    uint8_t kind = 0;
    ASSERT_NE(AttributeInfoGet(owner_.handle(), cursor, e.name, nullptr, &kind, nullptr, nullptr),
              0)
        << e.name;
    EXPECT_EQ(kind, e.kind) << e.name;
  }
  AnswerText answer = RenderCursor(owner_.handle(), cursor);
  EXPECT_EQ(answer.records[0], "1|1.5|xq|FALSE|TRUE|7");
  EXPECT_EQ(answer.records[1], "1|3|yq|TRUE|TRUE|7");
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(owner_.handle(), cursor);
}

TEST_F(Sql, LongTextsNeverPassTheCallersBuffer) {
  Exec("CREATE TABLE lt (s CHAR(255), x TEXT, l CHAR(1000))");
  std::string s(255, 'a');
  std::string x(5000, 'b');
  // A cut never splits a character: 300 two-byte letters.
  std::string l;
  for (int i = 0; i < 300; ++i) l += "\xc4\x8d";
  Exec("INSERT INTO lt VALUES ('" + s + "', '" + x + "', '" + l + "')");
  uint32_t result = Exec("SELECT s, x, l FROM lt");
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  void* c = owner_.handle();
  for (int column : {1, 2, 3}) {
    char buffer[300];
    std::memset(buffer, '#', sizeof(buffer));
    ASSERT_EQ(AttributeRead(c, cursor, 0, column, 0xFFFF, buffer), 0);
    EXPECT_EQ(buffer[256], '#') << column;  // 255 bytes and the terminator at most
    size_t length = std::strlen(buffer);
    EXPECT_LE(length, 255u);
    if (column == 3) {
      EXPECT_EQ(length % 2, 0u);
    }
  }
  char small[8];
  ASSERT_EQ(CursorAttributeRead(c, cursor, 0, 2, 0xFFFF, small, sizeof(small)), 0);
  EXPECT_STREQ(small, "bbbbbbb");
  uint32_t length = 0;
  ASSERT_EQ(VarLengthGet(c, cursor, 0, 2, 0xFFFF, &length), 0);
  EXPECT_EQ(length, 5000u);
  std::string part(100, '\0');
  uint32_t read = 0;
  ASSERT_EQ(VarPartRead(c, cursor, 0, 2, 0xFFFF, 4950, 100, part.data(), &read), 0);
  EXPECT_EQ(read, 50u);
  uint8_t kind = 0;
  ASSERT_NE(AttributeInfoGet(c, cursor, "l", nullptr, &kind, nullptr, nullptr), 0);
  EXPECT_EQ(kind, 20);  // longer than 255 bytes: a Text
  double real;
  EXPECT_EQ(CursorAttributeRead(c, cursor, 0, 0, 0xFFFF, &real, 0), 35);
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(c, cursor);
}

TEST_F(Sql, ASizedReadGivesTheWholeLengthWithTheTextItCuts) {
  Exec("CREATE TABLE sz (s CHAR(20), x TEXT, n INTEGER)");
  std::string l;
  for (int i = 0; i < 300; ++i) l += "\xc4\x8d";  // 600 bytes of two-byte letters
  Exec("INSERT INTO sz VALUES ('short', '" + l + "', 7)");
  Exec("INSERT INTO sz VALUES ('', NULL, NULL)");
  auto cursor = static_cast<DvNumber>(Exec("SELECT s, x, n FROM sz ORDER BY s DESC") & 0xFFFF);
  void* c = owner_.handle();
  struct Row {
    uint32_t record;
    int column;
    uint32_t size;
    uint32_t length;     // the whole value's, as VarLengthGet gives it
    std::string text;    // what arrives in the buffer
  };
  const Row kRows[] = {
      {0, 1, 256, 5, "short"},
      {0, 1, 3, 5, "sh"},                  // cut to the buffer, the length still whole
      {0, 2, 256, 600, l.substr(0, 254)},  // cut before a lead byte
      {0, 2, 8, 600, l.substr(0, 6)},
      {1, 1, 256, 0, ""},
      {1, 2, 256, 0, ""},
  };
  for (const Row& row : kRows) {
    std::string buffer(row.size, '#');
    uint32_t length = 12345;
    ASSERT_EQ(CursorAttributeReadSized(c, cursor, row.record, row.column, 0xFFFF, buffer.data(),
                                       row.size, &length), 0)
        << row.record << "/" << row.column << "/" << row.size;
    EXPECT_EQ(length, row.length) << row.record << "/" << row.column << "/" << row.size;
    uint32_t var_length = 0;
    ASSERT_EQ(CursorVarLengthGet(c, cursor, row.record, row.column, 0xFFFF, &var_length), 0);
    EXPECT_EQ(length, var_length);
    EXPECT_EQ(std::string(buffer.c_str()), row.text) << row.record << "/" << row.column;
  }
  int32_t number = 0;
  uint32_t length = 0;
  ASSERT_EQ(CursorAttributeReadSized(c, cursor, 0, 3, 0xFFFF, &number, sizeof number, &length), 0);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(length, 4u);
  char buffer[8];
  EXPECT_EQ(CursorAttributeReadSized(c, cursor, 2, 1, 0xFFFF, buffer, sizeof buffer, &length), 32);
  EXPECT_EQ(CursorAttributeReadSized(c, cursor, 0, 1, 0xFFFF, buffer, sizeof buffer, nullptr), 2);
  (void)CursorClose(c, cursor);
}

// Every refusal of a cursor read answers its number, leaves it for ErrorNumberGet with its
// message, and the next read that succeeds clears it; reads on two connections in turn each
// find their own cursor.
TEST_F(Sql, CursorReadsRefuseBadArgumentsAndRecordTheErrorUntilTheNextSuccess) {
  Exec("CREATE TABLE rr (s CHAR(20), n INTEGER, m MONEY)");
  Exec("INSERT INTO rr VALUES ('abc', 7, 2.5)");
  auto cursor = static_cast<DvNumber>(Exec("SELECT s, n, m FROM rr") & 0xFFFF);
  void* c = owner_.handle();
  char text[32];
  int32_t number = 0;
  uint32_t length = 0;
  uint32_t read = 0;
  struct Refusal {
    const char* what;
    std::function<DvResult()> call;
    int number;
    const char* message;  // a part of the recorded message; "" for none
  };
  const Refusal kRefusals[] = {
      {"no buffer", [&] { return CursorAttributeRead(c, cursor, 0, 2, 0xFFFF, nullptr, 4); }, 2,
       ""},
      {"a fixed value in too small a buffer",
       [&] { return CursorAttributeRead(c, cursor, 0, 2, 0xFFFF, &number, 3); }, 35,
       "a buffer of 3 bytes is too small"},
      {"money in no buffer", [&] { return CursorAttributeRead(c, cursor, 0, 3, 0xFFFF, text, 0); },
       35, "a buffer of 0 bytes is too small"},
      {"a text in no room", [&] { return CursorAttributeRead(c, cursor, 0, 1, 0xFFFF, text, 0); },
       35, "no room for the text"},
      {"a record past the last",
       [&] { return CursorAttributeRead(c, cursor, 1, 1, 0xFFFF, text, sizeof text); }, 32,
       "the cursor has 1 records"},
      {"a column past the last",
       [&] { return CursorAttributeRead(c, cursor, 0, 4, 0xFFFF, text, sizeof text); }, 33,
       "columns 0 to 3"},
      {"a negative column",
       [&] { return CursorAttributeReadSized(c, cursor, 0, -1, 0xFFFF, text, 8, &length); }, 33,
       "columns 0 to 3"},
      {"a value index", [&] { return CursorAttributeRead(c, cursor, 0, 1, 1, text, sizeof text); },
       34, "single-valued"},
      {"no cursor of that number",
       [&] { return CursorAttributeRead(c, 0x8123, 0, 1, 0xFFFF, text, sizeof text); }, 53,
       "no open cursor numbered 33059"},
      {"a sized read without its length",
       [&] { return CursorAttributeReadSized(c, cursor, 0, 1, 0xFFFF, text, 8, nullptr); }, 2, ""},
      {"a length without its place",
       [&] { return CursorVarLengthGet(c, cursor, 0, 1, 0xFFFF, nullptr); }, 2, ""},
      {"a part without its count",
       [&] { return CursorVarPartRead(c, cursor, 0, 1, 0xFFFF, 0, 4, text, nullptr); }, 2, ""},
      {"a part of a record past the last",
       [&] { return CursorVarPartRead(c, cursor, 3, 1, 0xFFFF, 0, 4, text, &read); }, 32,
       "not record 3"},
  };
  for (const Refusal& refusal : kRefusals) {
    EXPECT_EQ(refusal.call(), refusal.number) << refusal.what;
    EXPECT_EQ(ErrorNumberGet(c), refusal.number) << refusal.what;
    EXPECT_NE(Message(c).find(refusal.message), std::string::npos)
        << refusal.what << ": " << Message(c);
    ASSERT_EQ(CursorAttributeRead(c, cursor, 0, 2, 0xFFFF, &number, sizeof number), 0);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(ErrorNumberGet(c), 0) << refusal.what;
  }
  ASSERT_EQ(CursorAttributeRead(c, cursor, 0, 1, 0xFFFF, text, 3), 0);
  EXPECT_STREQ(text, "ab");  // cut to the buffer with its terminator

  Block second;
  ConnectAsOwner(second);
  auto other = static_cast<DvNumber>(Exec(second.handle(), "SELECT n + 1 FROM rr") & 0xFFFF);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(CursorAttributeRead(c, cursor, 0, 2, 0xFFFF, &number, sizeof number), 0);
    EXPECT_EQ(number, 7);
    ASSERT_EQ(CursorAttributeRead(second.handle(), other, 0, 1, 0xFFFF, &number, sizeof number), 0);
    EXPECT_EQ(number, 8);
  }
  ASSERT_EQ(ServerDisconnect(second.handle()), 0);
  EXPECT_EQ(CursorAttributeRead(second.handle(), other, 0, 1, 0xFFFF, &number, sizeof number), 5);
  Block never_prepared;
  std::memset(never_prepared.bytes, 0xAB, sizeof(never_prepared.bytes));
  EXPECT_EQ(CursorAttributeRead(never_prepared.handle(), cursor, 0, 2, 0xFFFF, &number, 4), 4);
  EXPECT_EQ(CursorAttributeRead(nullptr, cursor, 0, 2, 0xFFFF, &number, 4), 4);
  ASSERT_EQ(CursorAttributeRead(c, cursor, 0, 2, 0xFFFF, &number, sizeof number), 0);
  (void)CursorClose(c, cursor);
}

// A thread remembers the handle it read through last; that memory must not outlive the
// state. A block prepared again frees its old state: the old bytes written back into the
// same block are refused (never followed into the freed state, which the sanitizer would
// catch), and so is a copy of them in another block.
TEST_F(Sql, AHandleWhoseStateWasFreedIsRefusedEvenRightAfterItsReads) {
  Exec("CREATE TABLE fh (n INTEGER)");
  Exec("INSERT INTO fh VALUES (3)");
  Block block;
  ConnectAsOwner(block);
  auto cursor = static_cast<DvNumber>(Exec(block.handle(), "SELECT n FROM fh") & 0xFFFF);
  int32_t number = 0;
  ASSERT_EQ(CursorAttributeRead(block.handle(), cursor, 0, 1, 0xFFFF, &number, sizeof number), 0);
  EXPECT_EQ(number, 3);
  Block old_bytes;
  std::memcpy(old_bytes.bytes, block.bytes, sizeof(block.bytes));
  ASSERT_EQ(ConnectionInit(block.handle()), 0);  // closes the connection, frees its state
  Block fresh_state;
  std::memcpy(fresh_state.bytes, block.bytes, sizeof(block.bytes));
  // Should the heap have given the freed state's place to the new one, the old bytes are
  // the new handle's (not connected); otherwise they name no live state.
  const bool same_place = std::memcmp(old_bytes.bytes, fresh_state.bytes, sizeof(block.bytes)) == 0;
  const DvResult refusal = same_place ? 5 : 4;
  // The old bytes back in the block the thread read through last.
  std::memcpy(block.bytes, old_bytes.bytes, sizeof(block.bytes));
  EXPECT_EQ(CursorAttributeRead(block.handle(), cursor, 0, 1, 0xFFFF, &number, sizeof number),
            refusal);
  std::memcpy(block.bytes, fresh_state.bytes, sizeof(block.bytes));
  EXPECT_EQ(CursorAttributeRead(block.handle(), cursor, 0, 1, 0xFFFF, &number, sizeof number), 5);
  EXPECT_EQ(CursorAttributeRead(old_bytes.handle(), cursor, 0, 1, 0xFFFF, &number, sizeof number),
            refusal);
}

TEST_F(Sql, CharColumnsKeepNoPaddingAndRefuseLongerValues) {
  Exec("CREATE TABLE p (c CHAR(5))");
  Exec("INSERT INTO p VALUES ('ab')");
  EXPECT_EQ(Records("SELECT c, CHAR_LENGTH(c) FROM p"), std::vector<std::string>{"ab|2"});
  EXPECT_EQ(ExecError("INSERT INTO p VALUES ('abcdef')"), 62);
  EXPECT_EQ(Records("SELECT COUNT(*) FROM p"), std::vector<std::string>{"1"});
}

TEST_F(Sql, StringLiteralsTakeBothQuotesDoubledQuotesAndCharacterCodes) {
  Exec("CREATE TABLE s (x TEXT)");
  Exec("INSERT INTO s VALUES (\"it's \"\"quoted\"\"\")");
  Exec("INSERT INTO s VALUES ('a''b \"\" c')");
  Exec("INSERT INTO s VALUES ('line'#13#10'next' \"joined\")");
  Exec("INSERT INTO s VALUES (#65#66'C')");
  Exec("INSERT INTO s VALUES ('')");  // the empty constant is NONE
  EXPECT_EQ(
      Records("SELECT x FROM s"),
      (std::vector<std::string>{"it's \"quoted\"", "a'b \" c", "line\r\nnextjoined", "ABC", ""}));
  EXPECT_EQ(Records("SELECT COUNT(*) FROM s WHERE x IS NULL"), std::vector<std::string>{"1"});
}

TEST_F(Sql, TheDorvaneOperatorsCompareTexts) {
  Exec("CREATE TABLE o (x CHAR(10))");
  Exec("INSERT INTO o VALUES ('abc'); INSERT INTO o VALUES ('ABX'); INSERT INTO o VALUES ('')");
  EXPECT_EQ(Records("SELECT x FROM o WHERE x .=. 'bc'"), std::vector<std::string>{"abc"});
  EXPECT_EQ(Records("SELECT x FROM o WHERE x .= 'AB'"), std::vector<std::string>{"ABX"});
  EXPECT_EQ(Records("SELECT x FROM o WHERE x ~ 'abx'"), std::vector<std::string>{"ABX"});
  // .=. with NONE on the right holds; with NONE only on the left it does not.
  EXPECT_EQ(Records("SELECT COUNT(*) FROM o WHERE x .=. ''"), std::vector<std::string>{"3"});
  EXPECT_EQ(Records("SELECT COUNT(*) FROM o WHERE x .=. 'a'"), std::vector<std::string>{"1"});
  EXPECT_EQ(Records("SELECT UPPER('příliš'), LOWER('ŽLUŤOUČKÝ'), Chr(65), CHAR_LENGTH('čaj')"),
            std::vector<std::string>{"PŘÍLIŠ|žluťoučký|A|3"});
}

TEST_F(Sql, Str2ConversionsReadTheKernelsTextForms) {
  EXPECT_EQ(Records("SELECT str2int(' 42 '), str2real('1,5'), str2date('27.12.1995'),"
                    " str2time('12:45'), str2timestamp('27.12.1995 12:45:56'), str2int('x'),"
                    " str2int(\"\")"),
            std::vector<std::string>{"42|1.5|1995-12-27|12:45:00.000|1995-12-27 12:45:56||"});
}

TEST_F(Sql, ClockValuesAreTodays) {
  Exec(
      "CREATE TABLE c (d DATE DEFAULT CURRENT_DATE, t TIME DEFAULT CURRENT_TIME,"
      " ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP, n INTEGER)");
  Exec("INSERT INTO c (n) VALUES (1)");
  uint32_t result = Exec("SELECT d, t, ts FROM c");
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  DvDate date = 0;
  ASSERT_EQ(AttributeRead(owner_.handle(), cursor, 0, 1, 0xFFFF, &date), 0);
  EXPECT_LE(TodayGet() - date, 1);  // a test that runs over midnight
  DvTimestamp stamp = 0;
  ASSERT_EQ(AttributeRead(owner_.handle(), cursor, 0, 3, 0xFFFF, &stamp), 0);
  EXPECT_NE(stamp, DV_NULL_DATE);
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(owner_.handle(), cursor);
}

TEST_F(Sql, AManyStatementTextRunsInOrderAndGivesTheLastSelectsCursor) {
  uint32_t result = Exec(
      "CREATE TABLE m (a INTEGER); INSERT INTO m VALUES (1); SELECT a FROM m;"
      " INSERT INTO m VALUES (2); SELECT a FROM m ORDER BY a;");
  ASSERT_TRUE(DV_RESULT_IS_CURSOR(result));
  auto cursor = static_cast<DvNumber>(result & 0xFFFF);
  EXPECT_EQ(RenderCursor(owner_.handle(), cursor).records, (std::vector<std::string>{"1", "2"}));
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(owner_.handle(), cursor);
  EXPECT_EQ(Exec("INSERT INTO m VALUES (3); INSERT INTO m SELECT a + 10 FROM m"), 3u);
  // The cursor of the first SELECT was closed: only one can be open now.
  uint32_t count = 0;
  EXPECT_EQ(RecordCountGet(owner_.handle(), static_cast<DvNumber>(cursor - 1), &count), 53);
}

TEST_F(Sql, AFailingStatementLeavesNoCursorAndNoTransactionOfItsText) {
  Exec("CREATE TABLE f (a INTEGER UNIQUE)");
  void* c = owner_.handle();
  uint32_t result = 0;
  EXPECT_NE(SqlExecute(c,
                       "START TRANSACTION; INSERT INTO f VALUES (1); SELECT * FROM f;"
                       " INSERT INTO f VALUES (1); COMMIT",
                       &result),
            0);
  EXPECT_EQ(ErrorNumberGet(c), 63);
  EXPECT_EQ(TransactionCommit(c), 65);  // the text's transaction was rolled back
  EXPECT_EQ(Records("SELECT COUNT(*) FROM f"), std::vector<std::string>{"0"});
  // A transaction the caller opened stays open for the caller to decide.
  ASSERT_EQ(TransactionStart(c), 0);
  Exec("INSERT INTO f VALUES (5)");
  EXPECT_EQ(ExecError("INSERT INTO f VALUES (5)"), 63);
  EXPECT_EQ(TransactionCommit(c), 0);
  EXPECT_EQ(Records("SELECT a FROM f"), std::vector<std::string>{"5"});
}

TEST_F(Sql, ARolledBackTransactionLeavesNoTraceDdlIncluded) {
  void* c = owner_.handle();
  Exec("CREATE TABLE keep (a INTEGER)");
  Exec("CREATE SEQUENCE kept_seq START WITH 1");
  ASSERT_EQ(TransactionStart(c), 0);
  EXPECT_EQ(TransactionStart(c), 65);
  Exec("CREATE TABLE gone (a INTEGER)");
  Exec("INSERT INTO gone VALUES (1)");
  Exec("ALTER TABLE keep ADD b DATE");
  Exec("ALTER TABLE keep ALTER b SET DEFAULT CURRENT_DATE");
  Exec("INSERT INTO keep (a) VALUES (1)");
  Exec("CREATE SEQUENCE gone_seq");
  EXPECT_EQ(Records("SELECT kept_seq.NEXTVAL"), std::vector<std::string>{"1"});
  ASSERT_EQ(TransactionRollback(c), 0);
  EXPECT_EQ(TransactionRollback(c), 65);
  DvNumber number;
  EXPECT_EQ(ObjectFind(c, "gone", kDvCategoryTable, &number), 31);
  EXPECT_EQ(ObjectFind(c, "gone_seq", kDvCategorySequence, &number), 30);
  EXPECT_EQ(ExecError("SELECT * FROM gone"), 61);
  EXPECT_EQ(Query("SELECT * FROM keep").header, "a");
  EXPECT_EQ(Records("SELECT COUNT(*) FROM keep"), std::vector<std::string>{"0"});
  EXPECT_EQ(Records("SELECT COUNT(*) FROM _iv_table_columns WHERE table_name = 'keep'"),
            std::vector<std::string>{"1"});
  // The sequence's value went back with the transaction.
  EXPECT_EQ(Records("SELECT kept_seq.NEXTVAL"), std::vector<std::string>{"1"});
  EXPECT_EQ(Exec("START TRANSACTION; CREATE TABLE g2 (a INTEGER); ROLLBACK"), 0u);
  EXPECT_EQ(ObjectFind(c, "g2", kDvCategoryTable, &number), 31);
}

TEST_F(Sql, SequencesHonourTheirOptionsAndCurrvalIsTheSessions) {
  Exec(
      "CREATE SEQUENCE `S1`START WITH  0 INCREMENT BY  1 NOMAXVALUE NOMINVALUE CACHE  20 CYCLE "
      "ORDER");
  Exec("CREATE SEQUENCE s2 INCREMENT BY 5 MAXVALUE 12 MINVALUE 2 START WITH 2");
  Exec("CREATE SEQUENCE s3 MAXVALUE 2 CYCLE MINVALUE 1");
  EXPECT_EQ(ExecError("SELECT s1.CURRVAL"), 66);
  EXPECT_EQ(Records("SELECT s1.NEXTVAL"), std::vector<std::string>{"0"});
  EXPECT_EQ(Records("SELECT `S1`.NEXTVAL, s1.CURRVAL"), std::vector<std::string>{"1|1"});
  EXPECT_EQ(Records("SELECT s2.NEXTVAL"), std::vector<std::string>{"2"});
  EXPECT_EQ(Records("SELECT s2.NEXTVAL"), std::vector<std::string>{"7"});
  EXPECT_EQ(Records("SELECT s2.NEXTVAL"), std::vector<std::string>{"12"});
  EXPECT_EQ(ExecError("SELECT s2.NEXTVAL"), 67);
  EXPECT_EQ(Records("SELECT s3.NEXTVAL"), std::vector<std::string>{"1"});
  EXPECT_EQ(Records("SELECT s3.NEXTVAL"), std::vector<std::string>{"2"});
  EXPECT_EQ(Records("SELECT s3.NEXTVAL"), std::vector<std::string>{"1"});
  // Another session has no current value of its own yet, and continues the sequence.
  Block other;
  ConnectAsOwner(other);
  EXPECT_EQ(ExecError(other.handle(), "SELECT s1.CURRVAL"), 66);
  EXPECT_EQ(Query(other.handle(), "SELECT s1.NEXTVAL").records, std::vector<std::string>{"2"});
  EXPECT_EQ(Records("SELECT s1.CURRVAL"), std::vector<std::string>{"1"});
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(other.handle());
  Exec("DROP SEQUENCE s3");
  EXPECT_EQ(ExecError("SELECT s3.NEXTVAL"), 61);
}

TEST_F(Sql, NextvalAsADefaultNumbersTheRecords) {
  Exec("CREATE SEQUENCE ids START WITH 10");
  Exec("CREATE TABLE n (id INTEGER DEFAULT ids.nextval, t CHAR(5), PRIMARY KEY (id))");
  Exec("INSERT INTO n (t) VALUES ('a')");
  Exec("INSERT INTO n (t) VALUES ('b')");
  Exec("INSERT INTO n (id, t) VALUES (ids.CURRVAL + 100, 'c')");
  EXPECT_EQ(Records("SELECT id, t FROM n ORDER BY id"),
            (std::vector<std::string>{"10|a", "11|b", "111|c"}));
  EXPECT_EQ(Records("SELECT default_value, data_type FROM _iv_table_columns WHERE"
                    " (default_value LIKE \"%.NEXTVAL%\") AND (table_name = \"N\")"),
            std::vector<std::string>{"ids.nextval|4"});
}

DvSqlParameter Parameter(const char* name, int direction, int kind, void* data, uint32_t size,
                         uint32_t length) {
  DvSqlParameter p{};
  std::strncpy(p.name, name, sizeof(p.name) - 1);
  p.direction = direction;
  p.kind = kind;
  p.data = data;
  p.size = size;
  p.length = length;
  return p;
}

TEST_F(Sql, HostParametersBindByNameInEveryDirection) {
  Exec("CREATE TABLE hp (id INTEGER, name CHAR(20), d DATE, m MONEY)");
  void* c = owner_.handle();
  int32_t id = 7;
  char name[32] = "Tom's \"x\"";
  DvDate date = DateMake(27, 12, 1995);
  DvMoney money;
  ASSERT_EQ(MoneyFromReal(12.5, &money), 0);
  DvSqlParameter in[] = {
      Parameter("ID", 1, 4, &id, 4, 4),
      Parameter("NAME", 3, 7, name, sizeof(name), static_cast<uint32_t>(std::strlen(name))),
      Parameter("D", 1, 11, &date, 4, 4),
      Parameter("M", 1, 5, &money, 6, 6),
  };
  uint32_t result = 0;
  ASSERT_EQ(SqlExecuteParams(c, "INSERT INTO hp VALUES (:<id, :name, :d, :m)", &result, in, 4), 0)
      << Message(c);
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(Records("SELECT * FROM hp"),
            std::vector<std::string>{"7|Tom's \"x\"|1995-12-27|12.50"});
  // SELECT ... INTO writes the first record's values into the output parameters.
  char out_name[4] = "";
  DvDate out_date = 0;
  int32_t key = 7;
  DvSqlParameter out[] = {
      Parameter("OUTNAME", 2, 7, out_name, sizeof(out_name), 0),
      Parameter("OUTDATE", 3, 11, &out_date, 4, 4),
      Parameter("KEY", 1, 4, &key, 4, 4),
  };
  ASSERT_EQ(SqlExecuteParams(c, "SELECT name, d INTO :>outname, :outdate FROM hp WHERE id = :key",
                             &result, out, 3),
            0)
      << Message(c);
  EXPECT_EQ(result, 1u);
  EXPECT_STREQ(out_name, "Tom");     // cut to the buffer
  uint32_t written = out[0].length;  // a field of the packed record: read by value
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(out_date, date);
  key = 8;
  ASSERT_EQ(SqlExecuteParams(c, "SELECT name, d INTO :>outname, :outdate FROM hp WHERE id = :key",
                             &result, out, 3),
            0);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(out_date, DV_NULL_DATE);
  EXPECT_EQ(SqlExecuteParams(c, "SELECT * FROM hp WHERE id = :missing", &result, out, 3), 61);
  EXPECT_EQ(SqlExecuteParams(c, "SELECT id INTO :key FROM hp", &result, out, 3), 60);
}

TEST_F(Sql, TheParameterTextIsNeverPartOfTheStatement) {
  Exec("CREATE TABLE inj (a CHAR(40))");
  void* c = owner_.handle();
  char value[] = "x'); DROP TABLE inj; --";
  DvSqlParameter p[] = {Parameter("V", 1, 7, value, sizeof(value), sizeof(value) - 1)};
  uint32_t result = 0;
  ASSERT_EQ(SqlExecuteParams(c, "INSERT INTO inj VALUES (:v)", &result, p, 1), 0) << Message(c);
  EXPECT_EQ(Records("SELECT a FROM inj"), std::vector<std::string>{value});
}

TEST_F(Sql, MalformedSqlUnknownNamesAndWrongTypesGiveKernelErrors) {
  Exec("CREATE TABLE w (i INTEGER, d DATE, s SHORT)");
  struct Case {
    const char* text;
    int error;
  };
  const Case cases[] = {
      {"SELEC * FROM w", 68},
      {"SELECT * FROM", 60},
      {"SELECT * FROM w WHERE (i = 1", 60},
      {"SELECT 'unterminated FROM w", 60},
      {"SELECT * FROM nowhere", 61},
      {"SELECT nothing FROM w", 61},
      {"SELECT nosuchfunction(i) FROM w", 61},
      {"SELECT x.NEXTVAL", 61},
      {"INSERT INTO w (i) VALUES ('abc')", 62},
      {"INSERT INTO w (d) VALUES ('27.12.1995')", 62},
      {"INSERT INTO w (s) VALUES (100000)", 62},
      {"INSERT INTO w VALUES (1, 2)", 60},
      {"CREATE TABLE bad (a WHATEVER)", 61},
      {"CREATE TABLE bad2 (a INTEGER DEFAULT 'x')", 62},
      {"ALTER TABLE w ALTER i CHAR(5)", 68},
      {"SELECT * FROM w; DELETE", 60},
      {"SELECT X'ABC' FROM w", 60},
      {"SELECT * FROM w WHERE i = :", 60},
      {"INSERT INTO OBJTAB VALUES (1)", 68},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExecError(c.text), c.error) << c.text;
    char text[255];
    // Without a text the buffer holds "", which is what is shown.
    (void)ErrorTextGet(owner_.handle(), ErrorDetailGet(owner_.handle()), text, sizeof(text));
    EXPECT_NE(text[0], '\0') << c.text;
  }
}

TEST_F(Sql, AlterTableWidensColumnsAndAddsKeys) {
  Exec("CREATE TABLE a (e CHAR(10), ip CHAR(5))");
  Exec("INSERT INTO a VALUES ('short', '1.2')");
  EXPECT_EQ(ExecError("INSERT INTO a VALUES ('much longer value', '1.2')"), 62);
  Exec("ALTER TABLE `a` ALTER `e` CHAR(254)");
  Exec("INSERT INTO a VALUES ('much longer value', '1.2')");
  uint16_t length = 0;
  DvNumber table;
  ASSERT_EQ(ObjectFind(owner_.handle(), "a", kDvCategoryTable, &table), 0);
  ASSERT_NE(AttributeInfoGet(owner_.handle(), table, "e", nullptr, nullptr, nullptr, &length), 0);
  EXPECT_EQ(length, 254);
  // Narrowing is refused while a stored value would not fit.
  EXPECT_EQ(ExecError("ALTER TABLE a ALTER e CHAR(6)"), 62);
  Exec("ALTER TABLE a ADD id INTEGER");
  Exec("UPDATE a SET id = NULL");
  Exec("ALTER TABLE a ADD UNIQUE (id)");
  Exec("UPDATE a SET id = 1 WHERE e = 'short'");
  EXPECT_EQ(ExecError("UPDATE a SET id = 1"), 63);
}

TEST_F(Sql, ForeignKeysCascade) {
  Exec("CREATE TABLE parent (id INTEGER, CONSTRAINT `K` PRIMARY KEY (`id`) BY `child`)");
  Exec(
      "CREATE TABLE child (pid INTEGER, v SMALLINT, CONSTRAINT `I` INDEX (`pid`),"
      " FOREIGN KEY (`pid`) REFERENCES `parent`(`id`) ON UPDATE CASCADE ON DELETE CASCADE)");
  Exec("INSERT INTO parent VALUES (1); INSERT INTO parent VALUES (2)");
  Exec("INSERT INTO child VALUES (1, 10); INSERT INTO child VALUES (2, 20)");
  EXPECT_EQ(ExecError("INSERT INTO child VALUES (3, 30)"), 63);
  Exec("UPDATE parent SET id = 5 WHERE id = 2");
  Exec("DELETE FROM parent WHERE id = 1");
  EXPECT_EQ(Records("SELECT pid, v FROM child"), std::vector<std::string>{"5|20"});
}

TEST_F(Sql, ATableGoesWithRecordDeleteUnlessAnotherRefersToIt) {
  void* c = owner_.handle();
  Exec("CREATE TABLE head (id INTEGER, PRIMARY KEY (id))");
  Exec("CREATE TABLE tail (hid INTEGER, FOREIGN KEY (hid) REFERENCES head(id) ON DELETE CASCADE)");
  Exec("INSERT INTO head VALUES (1); INSERT INTO tail VALUES (1)");
  DvNumber head;
  DvNumber tail;
  ASSERT_EQ(ObjectFind(c, "head", kDvCategoryTable, &head), 0);
  ASSERT_EQ(ObjectFind(c, "tail", kDvCategoryTable, &tail), 0);
  EXPECT_EQ(RecordDelete(c, 0, head), 63);
  EXPECT_EQ(ExecError("DROP TABLE head"), 63);
  EXPECT_EQ(Records("SELECT COUNT(*) FROM tail"), std::vector<std::string>{"1"});
  ASSERT_EQ(RecordDelete(c, 0, tail), 0);
  EXPECT_EQ(ExecError("SELECT * FROM tail"), 61);
  Exec("DROP TABLE head");
  DvNumber gone;
  EXPECT_EQ(ObjectFind(c, "head", kDvCategoryTable, &gone), 31);
}

TEST_F(Sql, NoTextCrashesTheKernel) {
  Exec("CREATE TABLE g (a INTEGER, b CHAR(10)); INSERT INTO g VALUES (1, 'x')");
  // Pieces of Dorvane SQL put together at random (a fixed seed): each text answers with
  // success or a kernel error.
  const char* pieces[] = {
      "SELECT",   "*",         "FROM", "g",        "WHERE",  "(",      ")",     "'",      "\"",
      "`",        "a",         "b",    "=",        ".=.",    "~",      ",",     ";",      ":p",
      "X'",       "#13",       "CASE", "WHEN",     "END",    "INSERT", "INTO",  "VALUES", "1",
      "1.5e3",    "NULL",      "TRUE", "str2int(", "COUNT(", "ALTER",  "TABLE", "ADD",    "CREATE",
      "SEQUENCE", "s.NEXTVAL", "--",   "/*",       "*/",     "\xc3",   "\x80",  "OBJTAB", "DROP"};
  uint32_t seed = 12345;
  void* c = owner_.handle();
  for (int i = 0; i < 400; ++i) {
    std::string text;
    int length = 1 + static_cast<int>(seed % 12);
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % (sizeof(pieces) / sizeof(pieces[0]))];
      text += (seed & 1) ? " " : "";
    }
    uint32_t result = 0;
    if (SqlExecute(c, text.c_str(), &result) == 0) {
      // Cleanup: a cursor that does not close goes with its connection.
      if (DV_RESULT_IS_CURSOR(result)) (void)CursorClose(c, static_cast<DvNumber>(result & 0xFFFF));
    } else {
      char message[255];
      ASSERT_EQ(ErrorTextGet(c, ErrorDetailGet(c), message, sizeof(message)), 0);
      EXPECT_NE(ErrorNumberGet(c), 0) << text;
    }
    // Whatever a text left open, the connection goes on working.
    // After a failure: its error is the one to report, not the rollback's.
    if (TransactionCommit(c) != 0) (void)TransactionRollback(c);
  }
  EXPECT_EQ(Records("SELECT COUNT(*) FROM g WHERE a = 1"), std::vector<std::string>{"1"});
}

TEST_F(Sql, CursorOpenTakesOneSelectAndQueryCursorOpenAStoredQuery) {
  void* c = owner_.handle();
  Exec("CREATE TABLE q (a INTEGER); INSERT INTO q VALUES (1); INSERT INTO q VALUES (2)");
  DvNumber cursor = 0;
  ASSERT_EQ(CursorOpen(c, "SELECT a FROM q WHERE a > 1", &cursor), 0);
  EXPECT_EQ(RenderCursor(c, cursor).records, std::vector<std::string>{"2"});
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(c, cursor);
  EXPECT_EQ(CursorOpen(c, "INSERT INTO q VALUES (3)", &cursor), 60);
  EXPECT_EQ(Records("SELECT COUNT(*) FROM q"), std::vector<std::string>{"2"});
  DvNumber query;
  ASSERT_EQ(ObjectCreate(c, "big_ones", kDvCategoryQuery, &query), 0);
  const char text[] = "-- a stored query\nselect a from q where a >= 2";
  ASSERT_EQ(VarPartWrite(c, 1, query, 6, 0xFFFF, 0, sizeof(text), text), 0);
  ASSERT_EQ(QueryCursorOpen(c, query, &cursor), 0) << Message(c);
  EXPECT_EQ(RenderCursor(c, cursor).records, std::vector<std::string>{"2"});
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(c, cursor);
  // A stored query reads like a table, also inside another one.
  EXPECT_EQ(Records("SELECT COUNT(*) FROM big_ones"), std::vector<std::string>{"1"});
  DvNumber numbers[DV_QUERY_SOURCES_MAX];
  uint8_t kinds[DV_QUERY_SOURCES_MAX];
  DvNumber table;
  ASSERT_EQ(ObjectFind(c, "q", kDvCategoryTable, &table), 0);
  ASSERT_EQ(QuerySourcesList(c, "SELECT * FROM q, big_ones b WHERE b.a IN (SELECT a FROM q)",
                             numbers, kinds),
            2);
  EXPECT_EQ(numbers[0], table);
  EXPECT_EQ(kinds[0], 0);
  EXPECT_EQ(numbers[1], query);
  EXPECT_NE(kinds[1], 0);
  EXPECT_EQ(QuerySourcesList(c, "SELECT * FROM nowhere", numbers, kinds), -1);
}

TEST_F(Sql, TheCatalogueViewsListObjectsAndColumns) {
  void* c = owner_.handle();
  Exec("CREATE TABLE cv (a INTEGER DEFAULT 5, b CHAR(7))");
  uint8_t uuid[12];
  ASSERT_EQ(ApplicationInfoGet(c, uuid, nullptr, nullptr), 0);
  DvNumber program;
  ASSERT_EQ(ObjectCreate(c, "Prog1", kDvCategoryProgram, &program), 0);
  char hex[25];
  for (int i = 0; i < 12; ++i) std::snprintf(hex + 2 * i, 3, "%02X", uuid[i]);
  EXPECT_EQ(Records("SELECT Obj_name FROM OBJTAB WHERE (Category=Chr(4))AND(Apl_UUID=X'" +
                    std::string(hex) + "')AND(DELETED=FALSE)"),
            std::vector<std::string>{"Prog1"});
  EXPECT_EQ(Records("SELECT column_name, data_type, default_value FROM _iv_table_columns"
                    " WHERE table_name = 'CV' ORDER BY position"),
            (std::vector<std::string>{"a|4|5", "b|7|"}));
}

}  // namespace
}  // namespace dvtest
