// Reading cursor attributes into typed values: every kind from a real server's answer,
// NONE values, long strings and texts whole, line ends, and chains of multi-valued attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cgi/diag/dvkernel_access.h"
#include "cgi/values/attribute_descriptor.h"
#include "cgi/values/cursor_read_context.h"
#include "cgi/values/kernel_conversions.h"
#include "cgi/values/row_arena.h"
#include "cgi/values/tests/values_test_support.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/value_kinds.h"
#include "cgi/values/variable.h"
#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dv {
namespace {

using test::BytesOf;
using test::MoneyCount;

struct Block {
  alignas(8) unsigned char bytes[DV_CONNECTION_BLOCK_SIZE] = {};
  void* handle() { return bytes; }
};

// A server of the test's own in a scratch DORVANE_ROOT, with the owner logged in and the
// application "App" selected; the diagnostics pair with the kernel's error access.
class CursorRead : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scratch_.Create("cr", "cursor." + scratch::CurrentTestFolderName()), "");
    ASSERT_EQ(scratch::ConnectAsOwner(block_.handle(), scratch_.server(), "App"), "");
    diag_.errors.SetKernel(&kernel_access_);
    context_.log = &diag_.log;
    context_.errors = &diag_.errors;
    context_.connection = block_.handle();
  }

  void TearDown() override {
    // Cleanup: a cursor that does not close goes with its connection.
    if (cursor_ != DV_NO_NUMBER) (void)CursorClose(block_.handle(), cursor_);
    diag_.errors.SetKernel(nullptr);
    // Cleanup: the connection is finished with either way.
    (void)ServerDisconnect(block_.handle());
    scratch_.Remove();
  }

  void Exec(const std::string& text) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(block_.handle(), text.c_str(), &result), 0) << text;
  }

  // Opens the answer of `select` as the test's cursor.
  void Open(const std::string& select) {
    ASSERT_EQ(CursorOpen(block_.handle(), select.c_str(), &cursor_), 0) << select;
  }

  // The descriptor of column `name` of the cursor as the kernel describes it; `kind` and
  // `multiplicity` replace the kernel's when given.
  AttributeDescriptor* Describe(const char* name, int kind = -1, int multiplicity = -1) {
    uint8_t column = 0, kernel_kind = 0, kernel_multiplicity = 0;
    uint16_t length = 0;
    EXPECT_NE(AttributeInfoGet(block_.handle(), cursor_, name, &column, &kernel_kind,
                               &kernel_multiplicity, &length),
              0)
        << name;
    descriptors_.push_back(std::make_unique<AttributeDescriptor>(
        kind >= 0 ? static_cast<uint8_t>(kind) : kernel_kind, name,
        multiplicity >= 0 ? static_cast<uint8_t>(multiplicity) : kernel_multiplicity, length,
        column));
    return descriptors_.back().get();
  }

  // Reads column `name` of `record` into `variable` the way a fetched record is read.
  int Read(Variable* variable, const char* name, uint32_t record = 0) {
    return variable->ReadAttribute(cursor_, record, *Describe(name), context_);
  }

  scratch::ScratchServer scratch_;
  Block block_;
  DvNumber cursor_ = DV_NO_NUMBER;
  DvKernelAccess kernel_access_;
  test::Diagnostics diag_;
  CursorReadContext context_;
  std::vector<std::unique_ptr<AttributeDescriptor>> descriptors_;
};

// The bytes as a Dorvane SQL binary constant X'..'.
std::string HexLiteral(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "X'";
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out + "'";
}

const char kKindsTable[] =
    "CREATE TABLE v (b BOOLEAN, ch CHAR, sh SHORT, i INTEGER, m MONEY, r REAL, d DATE,"
    " t TIME, ts TIMESTAMP, ti TINYINT, bi BIGINT, s CHAR(20), x TEXT, bl BLOB, l CHAR(1000))";

TEST_F(CursorRead, EveryFixedKindArrivesInItsPayload) {
  Exec(kKindsTable);
  Exec(
      "INSERT INTO v (b, ch, sh, i, m, r, d, t, ts, ti, bi) VALUES (TRUE, 'Z', -12, 123456,"
      " 1234.5, 0.25, str2date('27.12.1995'), str2time('12:44:59.999'),"
      " str2timestamp('27.12.1995 12:45:56'), -5, 9007199254740993)");
  Open("SELECT * FROM v");
  struct Case {
    const char* column;
    ValueKind kind;
    std::function<int64_t(const TypedValue&)> get;
    int64_t expected;
  };
  const DvDate date = DateMake(27, 12, 1995);
  const Case cases[] = {
      {"b", ValueKind::kBoolean, [](const TypedValue& v) { return v.GetBoolean(); }, 1},
      {"ch", ValueKind::kChar, [](const TypedValue& v) { return v.GetChar(); }, 'Z'},
      {"sh", ValueKind::kShort, [](const TypedValue& v) { return v.GetShort(); }, -12},
      {"i", ValueKind::kInteger, [](const TypedValue& v) { return v.GetInteger(); }, 123456},
      {"m", ValueKind::kMoney, [](const TypedValue& v) { return MoneyCount(v); }, 123450},
      {"r", ValueKind::kReal, [](const TypedValue& v) { return int64_t(v.GetReal() * 100); }, 25},
      {"d", ValueKind::kDate, [](const TypedValue& v) { return v.GetInteger(); }, date},
      {"t", ValueKind::kTime, [](const TypedValue& v) { return v.GetInteger(); },
       TimeMake(12, 44, 59, 999)},
      {"ts", ValueKind::kTimestamp, [](const TypedValue& v) { return v.GetInteger(); },
       TimestampMake(date, TimeMake(12, 45, 56, 0))},
      {"ti", ValueKind::kTinyInt, [](const TypedValue& v) { return v.GetTinyInt(); }, -5},
      {"bi", ValueKind::kBigInt, [](const TypedValue& v) { return v.GetBigInt(); },
       9007199254740993},
  };
  for (const Case& c : cases) {
    Variable variable(nullptr, 0);
    ASSERT_EQ(Read(&variable, c.column), 1) << c.column << diag_.Lines();
    EXPECT_STREQ(variable.name(), c.column);
    EXPECT_EQ(variable.value().kind(), c.kind) << c.column;
    EXPECT_FALSE(variable.value().IsNull()) << c.column;
    EXPECT_EQ(c.get(variable.value()), c.expected) << c.column;
    EXPECT_EQ(variable.value().CountValues(), 1) << c.column;
  }
  EXPECT_FALSE(diag_.errors.HasError());
}

TEST_F(CursorRead, EmptyColumnsGiveTheNoneOfTheirKinds) {
  Exec(kKindsTable);
  Exec("INSERT INTO v (b) VALUES (FALSE)");
  Open("SELECT * FROM v");
  const struct {
    const char* column;
    ValueKind kind;
  } cases[] = {
      {"ch", ValueKind::kChar},   {"sh", ValueKind::kShort},     {"i", ValueKind::kInteger},
      {"m", ValueKind::kMoney},   {"r", ValueKind::kReal},       {"d", ValueKind::kDate},
      {"t", ValueKind::kTime},    {"ts", ValueKind::kTimestamp}, {"ti", ValueKind::kTinyInt},
      {"bi", ValueKind::kBigInt}, {"s", ValueKind::kString},     {"x", ValueKind::kText},
      {"bl", ValueKind::kBlob},   {"l", ValueKind::kText},
  };
  for (const auto& c : cases) {
    Variable variable(nullptr, 0);
    ASSERT_EQ(Read(&variable, c.column), 1) << c.column << diag_.Lines();
    EXPECT_EQ(variable.value().kind(), c.kind) << c.column;
    EXPECT_TRUE(variable.value().IsNull()) << c.column;
  }
  Variable flag(nullptr, 0);
  ASSERT_EQ(Read(&flag, "b"), 1);
  EXPECT_FALSE(flag.value().IsNull());
  EXPECT_EQ(flag.value().GetBoolean(), 0);
}

TEST_F(CursorRead, StringsBecomeStringsAndLongOnesArriveWholeAsText) {
  Exec("CREATE TABLE w (n INTEGER, s CHAR(20), l CHAR(1000))");
  // Lengths in bytes about the 255 of the short buffer; the last of two-byte letters, so that
  // a cut would fall inside a character.
  std::string two_byte;
  for (int i = 0; i < 300; ++i) two_byte += "\xc4\x8d";
  const std::vector<std::string> texts = {"x",
                                          std::string(254, 'a'),
                                          std::string(255, 'b'),
                                          std::string(256, 'c'),
                                          std::string(999, 'd'),
                                          two_byte};
  for (size_t n = 0; n < texts.size(); ++n) {
    Exec("INSERT INTO w VALUES (" + std::to_string(n) + ", 'x', '" + texts[n] + "')");
  }
  Open("SELECT n, s, l FROM w ORDER BY n");
  for (size_t n = 0; n < texts.size(); ++n) {
    auto record = static_cast<uint32_t>(n);
    // As a String attribute (the kind a connector may declare) ...
    TypedValue value;
    value.SetKind(ValueKind::kString);
    ASSERT_EQ(value.ReadStringAttribute(cursor_, record, *Describe("l", int(ValueKind::kString)),
                                        context_),
              1)
        << n << diag_.Lines();
    EXPECT_EQ(BytesOf(value), texts[n]) << n;
    EXPECT_EQ(value.length(), texts[n].size()) << n;
    EXPECT_EQ(value.kind(), texts[n].size() < 255 ? ValueKind::kString : ValueKind::kText) << n;
    // ... and as the kernel reports the column (a Text, for its declared length).
    Variable variable(nullptr, 0);
    ASSERT_EQ(Read(&variable, "l", record), 1) << n << diag_.Lines();
    EXPECT_EQ(variable.value().kind(), ValueKind::kText) << n;
    EXPECT_EQ(BytesOf(variable.value()), texts[n]) << n;
  }
  // A CSString attribute of "x" is a String "x".
  TypedValue value;
  value.SetKind(ValueKind::kCSString);
  ASSERT_EQ(
      value.ReadStringAttribute(cursor_, 0, *Describe("s", int(ValueKind::kCSString)), context_),
      1);
  EXPECT_EQ(value.kind(), ValueKind::kString);
  EXPECT_EQ(BytesOf(value), "x");
  EXPECT_FALSE(diag_.errors.HasError());
}

TEST_F(CursorRead, LongExpressionValuesArriveWhole) {
  Exec("CREATE TABLE w (l CHAR(1000))");
  Exec("INSERT INTO w VALUES ('" + std::string(600, 'e') + "')");
  Open("SELECT l || 'z' AS joined FROM w");
  Variable variable(nullptr, 0);
  ASSERT_EQ(Read(&variable, "joined"), 1) << diag_.Lines();
  EXPECT_EQ(BytesOf(variable.value()), std::string(600, 'e') + "z");
}

TEST_F(CursorRead, TextTurnsCrLfIntoLfAndBlobKeepsItsBytes) {
  Exec("CREATE TABLE x (n INTEGER, x TEXT, bl BLOB)");
  std::string long_text;
  std::string long_joined;
  for (int i = 0; i < 7000; ++i) {
    long_text += "line " + std::to_string(i) + "\r\n";
    long_joined += "line " + std::to_string(i) + "\n";
  }
  const struct {
    const char* literal;  // as Dorvane SQL writes it
    std::string stored;
    std::string read;
  } cases[] = {
      {"'a'#13#10'b'#13#10", "a\r\nb\r\n", "a\nb\n"},
      {"#13#10", "\r\n", "\n"},
      {"'a'#13", "a\r", "a\r"},
      {"#13#13#10#10", "\r\r\n\n", "\r\n\n"},
      {"'no breaks'", "no breaks", "no breaks"},
  };
  int n = 0;
  for (const auto& c : cases) {
    Exec("INSERT INTO x VALUES (" + std::to_string(n++) + ", " + c.literal + ", " +
         HexLiteral(c.stored) + ")");
  }
  Exec("INSERT INTO x VALUES (" + std::to_string(n++) + ", '" + long_text + "', X'610D0A00FF')");
  Open("SELECT n, x, bl FROM x ORDER BY n");
  for (int record = 0; record < n; ++record) {
    bool last = record == n - 1;
    Variable text(nullptr, 0);
    ASSERT_EQ(Read(&text, "x", record), 1) << record << diag_.Lines();
    EXPECT_EQ(text.value().kind(), ValueKind::kText);
    std::string expected = last ? long_joined : cases[record].read;
    EXPECT_EQ(BytesOf(text.value()), expected) << record;
    EXPECT_EQ(text.value().length(), expected.size()) << record;
    EXPECT_EQ(text.value().data()[expected.size()], '\0') << record;

    Variable blob(nullptr, 0);
    ASSERT_EQ(Read(&blob, "bl", record), 1) << record << diag_.Lines();
    EXPECT_EQ(blob.value().kind(), ValueKind::kBlob);
    std::string bytes = last ? std::string("a\r\n\0\xff", 5) : cases[record].stored;
    EXPECT_EQ(BytesOf(blob.value()), bytes) << record;
    EXPECT_EQ(blob.value().length(), bytes.size()) << record;
  }
}

TEST_F(CursorRead, EmptyTextIsNone) {
  Exec("CREATE TABLE x (x TEXT)");
  Exec("INSERT INTO x VALUES ('')");
  Open("SELECT x FROM x");
  Variable text(nullptr, 0);
  ASSERT_EQ(Read(&text, "x"), 1);
  EXPECT_EQ(text.value().kind(), ValueKind::kText);
  EXPECT_EQ(text.value().length(), 0u);
  EXPECT_TRUE(text.value().IsNull());
}

TEST_F(CursorRead, AKernelFailureRecordsError20AndLogsTheAttribute) {
  Exec("CREATE TABLE f (i INTEGER, s CHAR(9), x TEXT, bl BLOB)");
  Exec("INSERT INTO f VALUES (1, 'one', 'text', X'00')");
  Open("SELECT i, s, x, bl FROM f");
  const struct {
    const char* column;
    int multiplicity;
    const char* line;
  } cases[] = {
      {"i", 1, "Error occured during reading of attribute i\n"},
      {"s", 1, "Error occured during reading of attribute s\n"},
      {"x", 1,
       "Error occured during retrieving the legth of attribute x of type TEXT in 5th record"},
      {"bl", 1,
       "Error occured during retrieving the legth of attribute bl of type NOSPEC (BLOB) in 5th "
       "record"},
      {"i", 0,
       "Error occured during retrieving the value count of multiattribute i in the 5th "
       "record\n"},
  };
  for (const auto& c : cases) {
    diag_.errors.Clear();
    size_t before = diag_.Lines().size();
    Variable variable(nullptr, 0);
    EXPECT_EQ(variable.ReadAttribute(cursor_, 5, *Describe(c.column, -1, c.multiplicity), context_),
              0)
        << c.column;
    EXPECT_EQ(diag_.errors.code(), 20) << c.column;
    EXPECT_EQ(diag_.errors.server_error_number(), 32) << c.column;  // record not found
    std::string lines = diag_.Lines().substr(before);
    EXPECT_NE(lines.find(c.line), std::string::npos) << c.column << "\n" << lines;
  }
}

TEST_F(CursorRead, AMultiValuedColumnOfTheKernelGivesAChainOfItsOneValue) {
  Exec("CREATE TABLE one (i INTEGER, x TEXT)");
  Exec("INSERT INTO one VALUES (7, 'a'#13#10)");
  Open("SELECT i, x FROM one");
  TypedValue number;
  number.SetKind(ValueKind::kInteger);
  ASSERT_EQ(number.ReadFixedAttribute(cursor_, 0, *Describe("i", -1, 0), context_), 1);
  EXPECT_EQ(number.CountValues(), 1);
  EXPECT_EQ(number.GetInteger(), 7);
  TypedValue text;
  text.SetKind(ValueKind::kText);
  ASSERT_EQ(text.ReadLongAttribute(cursor_, 0, *Describe("x", -1, 0), context_, true), 1);
  EXPECT_EQ(text.CountValues(), 1);
  EXPECT_EQ(BytesOf(text), "a\n");
}

TEST_F(CursorRead, AnUnsupportedKindIsError97) {
  Exec("CREATE TABLE u (i INTEGER)");
  Exec("INSERT INTO u VALUES (1)");
  Open("SELECT i FROM u");
  Variable variable(nullptr, 0);
  EXPECT_EQ(variable.ReadAttribute(cursor_, 0, *Describe("i", int(ValueKind::kPointer)), context_),
            0);
  EXPECT_EQ(diag_.errors.code(), 97);
}

// ---- Multi-valued attributes, which the kernel's answers never give: a kernel of lists ----

// The elements of the one attribute the fake kernel holds, and the index whose length fails.
struct FakeAttribute {
  ValueKind kind = ValueKind::kInteger;
  std::vector<std::string> elements;  // payload bytes (fixed kinds) or text and Blob bytes
  int failing_length = -1;
};
FakeAttribute* g_fake = nullptr;

int FakeCount(void*, DvNumber, uint32_t, int, uint16_t* count) {
  *count = static_cast<uint16_t>(g_fake->elements.size());
  return 0;
}
int FakeRead(void*, DvNumber, uint32_t, int, int index, void* buffer, uint32_t size) {
  if (index < 0 || index >= static_cast<int>(g_fake->elements.size())) return 34;
  const std::string& bytes = g_fake->elements[index];
  if (HasTextPayloadKind(g_fake->kind)) {
    size_t count = bytes.size() < size - 1 ? bytes.size() : size - 1;
    std::memcpy(buffer, bytes.data(), count);
    static_cast<char*>(buffer)[count] = '\0';
  } else {
    std::memcpy(buffer, bytes.data(), bytes.size() < size ? bytes.size() : size);
  }
  return 0;
}
int FakeLength(void*, DvNumber, uint32_t, int, int index, uint32_t* length) {
  if (index == g_fake->failing_length) return 34;
  *length = static_cast<uint32_t>(g_fake->elements[index].size());
  return 0;
}
int FakePart(void*, DvNumber, uint32_t, int, int index, uint32_t offset, uint32_t size,
             void* buffer, uint32_t* read) {
  const std::string& bytes = g_fake->elements[index];
  *read = offset < bytes.size()
              ? static_cast<uint32_t>(std::min<size_t>(size, bytes.size() - offset))
              : 0;
  std::memcpy(buffer, bytes.data() + offset, *read);
  return 0;
}
int FakeReadSized(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                  void* buffer, uint32_t size, uint32_t* length) {
  if (int error = FakeLength(connection, cursor, record, column, index, length)) return error;
  return FakeRead(connection, cursor, record, column, index, buffer, size);
}
const KernelCursorCalls kFakeKernel = {FakeCount, FakeRead, FakeLength, FakePart, FakeReadSized};

std::string IntegerBytes(int32_t number) {
  return std::string(reinterpret_cast<const char*>(&number), 4);
}

class MultiValued : public ::testing::Test {
 protected:
  void SetUp() override {
    g_fake = &fake_;
    context_.log = &diag_.log;
    context_.errors = &diag_.errors;
    context_.kernel = &kFakeKernel;
  }
  void TearDown() override { g_fake = nullptr; }

  AttributeDescriptor descriptor(ValueKind kind) {
    fake_.kind = kind;
    return AttributeDescriptor(static_cast<uint8_t>(kind), "ma", 2, 0, 1);
  }

  FakeAttribute fake_;
  test::Diagnostics diag_;
  CursorReadContext context_;
};

TEST_F(MultiValued, IntegerElementsBecomeAChainInOrder) {
  fake_.elements = {IntegerBytes(1), IntegerBytes(2), IntegerBytes(3)};
  Variable variable(nullptr, 0);
  ASSERT_EQ(variable.ReadAttribute(0x8000, 0, descriptor(ValueKind::kInteger), context_), 1);
  ASSERT_EQ(variable.value().CountValues(), 3);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(variable.value().NthValue(n)->kind(), ValueKind::kInteger);
    EXPECT_EQ(variable.value().NthValue(n)->GetInteger(), n + 1);
  }
}

TEST_F(MultiValued, NoElementsGiveTheNoneOfTheKind) {
  for (ValueKind kind : {ValueKind::kInteger, ValueKind::kString, ValueKind::kText}) {
    Variable variable(nullptr, 0);
    ASSERT_EQ(variable.ReadAttribute(0x8000, 0, descriptor(kind), context_), 1);
    EXPECT_EQ(variable.value().CountValues(), 1);
    EXPECT_EQ(variable.value().kind(), kind);
    EXPECT_TRUE(variable.value().IsNull());
  }
}

TEST_F(MultiValued, StringElementsEachTakeTheirOwnRecord) {
  fake_.elements = {"a", "b", std::string(300, 'c')};
  Variable variable(nullptr, 0);
  ASSERT_EQ(variable.ReadAttribute(0x8000, 0, descriptor(ValueKind::kString), context_), 1);
  ASSERT_EQ(variable.value().CountValues(), 3);
  EXPECT_EQ(variable.value().NthValue(0)->kind(), ValueKind::kString);
  EXPECT_EQ(BytesOf(*variable.value().NthValue(0)), "a");
  EXPECT_EQ(BytesOf(*variable.value().NthValue(1)), "b");
  EXPECT_EQ(variable.value().NthValue(2)->kind(), ValueKind::kText);
  EXPECT_EQ(BytesOf(*variable.value().NthValue(2)), std::string(300, 'c'));
}

TEST_F(MultiValued, AFailedElementLogsItsIndexAndKeepsTheElementsBefore) {
  fake_.elements = {std::string("\x00\x01", 2), "\r\n", "never"};
  fake_.failing_length = 2;
  Variable variable(nullptr, 0);
  EXPECT_EQ(variable.ReadAttribute(0x8000, 4, descriptor(ValueKind::kBlob), context_), 0);
  EXPECT_EQ(diag_.errors.code(), 20);
  EXPECT_NE(diag_.Lines().find("Error occured during retrieving the length of 2th value of "
                               "multiattribute ma of type NOSPEC (BLOB) in 4th record"),
            std::string::npos)
      << diag_.Lines();
  ASSERT_GE(variable.value().CountValues(), 2);
  EXPECT_EQ(BytesOf(*variable.value().NthValue(0)), std::string("\x00\x01", 2));
  EXPECT_EQ(BytesOf(*variable.value().NthValue(1)), "\r\n");
}

// Short texts read into an answer's storage are stored as those read into heap buffers, and
// every change that replaces or drops a buffer leaves the answer's storage alone (a free of
// it would be caught by the sanitizer as the values go, before the storage).
TEST_F(MultiValued, TextsReadIntoAnAnswersStorageAreTheTextsReadIntoTheHeap) {
  fake_.elements = {"a", "", std::string("x\0y", 3), std::string(254, 'p'),
                    std::string(255, 'q'), std::string(300, 'r')};
  RowArena arena;
  auto read = [&](ValueKind kind, RowArena* storage) {
    auto variable = std::make_unique<Variable>(nullptr, 0);
    context_.arena = storage;
    EXPECT_EQ(variable->ReadAttribute(0x8000, 0, descriptor(kind), context_), 1)
        << diag_.Lines();
    context_.arena = nullptr;
    return variable;
  };
  // Each change is made to every value of the chain.
  using Change = std::function<bool(TypedValue&)>;
  TypedValue tail;
  ASSERT_EQ(tail.SetString(nullptr, "++", 0, false), 1);
  const std::vector<std::pair<const char*, Change>> changes = {
      {"none", [](TypedValue&) { return true; }},
      {"append", [&](TypedValue& v) { return v.IsNull() || v.AppendText(tail) == 1; }},
      {"reserve", [](TypedValue& v) { return v.ReserveText(600) == 1; }},
      {"file", [](TypedValue& v) { return v.HoldInFile() == 1 && v.ReleaseFileHold() == 1; }},
      {"set", [](TypedValue& v) { return v.SetString(nullptr, "new", 0, false) == 1; }},
  };
  for (ValueKind kind : {ValueKind::kString, ValueKind::kCSString}) {
    std::unique_ptr<Variable> heap = read(kind, nullptr);
    for (const auto& [name, change] : changes) {
      std::unique_ptr<Variable> held = read(kind, &arena);
      ASSERT_EQ(held->value().CountValues(), heap->value().CountValues());
      // From the last: a change of the head's value (set) drops the values after it.
      for (int n = heap->value().CountValues() - 1; n >= 0; --n) {
        const TypedValue& expected = *heap->value().NthValue(n);
        TypedValue& value = *held->value().NthValue(n);
        EXPECT_EQ(value.kind(), expected.kind()) << n;
        EXPECT_EQ(value.IsNull(), expected.IsNull()) << n;
        EXPECT_EQ(value.length(), expected.length()) << n;
        EXPECT_EQ(BytesOf(value), BytesOf(expected)) << n;
        ASSERT_TRUE(change(value)) << name << " " << n;
        // A NONE given room or a file is an empty text: compared only as a set value.
        std::string after = BytesOf(expected);
        if (std::string(name) == "set") after = "new";
        if (std::string(name) == "append") after += "++";
        if (!expected.IsNull() || std::string(name) == "set") {
          EXPECT_EQ(BytesOf(value), after) << name << " " << n;
        }
      }
    }
  }
  EXPECT_EQ(BytesOf(*read(ValueKind::kString, &arena)->value().NthValue(2)), "x");
  EXPECT_FALSE(diag_.errors.HasError());
}

}  // namespace
}  // namespace dv
