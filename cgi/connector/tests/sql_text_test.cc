// The text tables of SQL evaluation: the host parameter scanner, the ";" splitter and the
// classification of commands, without a database.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cgi/connector/sql_command_kind.h"
#include "cgi/connector/sql_parameters.h"
#include "cgi/connector/sql_splitter.h"
#include "cgi/diag/error_record.h"
#include "dvkernel.h"

namespace dv {
namespace {

struct ScanCase {
  const char* text;
  const char* parameters;  // "NAME/direction" separated by blanks
  const char* after;       // the text after the scan; null: unchanged
};

TEST(SqlParameterScanner, Table) {
  const ScanCase cases[] = {
      {"SELECT a FROM t WHERE b = :x", "X/3", nullptr},
      {"VALUES (:<a, :>b, :<>c, :><d, :e)", "A/1 B/2 C/3 D/3 E/3", nullptr},
      {"VALUES (: a, :< b, :>\tc, :<> d)", "A/3 B/1 C/2 D/3", nullptr},
      {"WHERE s = ':x'", "", nullptr},
      {"WHERE s = \"a:x\" AND t = 'it'':y'", "", nullptr},
      {"WHERE s = 'it''s' AND t = :y", "Y/3", nullptr},
      {"-- :x\nWHERE a = :y", "Y/3", nullptr},
      {"// :x\r:y", "Y/3", nullptr},
      {"/* :x\n :z */ :y", "Y/3", nullptr},
      {"{fn :x} :y", "Y/3", nullptr},
      {"SELECT `at:x` FROM `t:y` WHERE a = :z", "Z/3", nullptr},
      {"WHERE a = :<1", "", nullptr},
      {"WHERE a = :5 OR b = '12:30'", "", nullptr},
      {"WHERE a = :", "", nullptr},
      {"WHERE a = :<", "", nullptr},
      {"a = :x_1 + :Y2", "X_1/3 Y2/3", nullptr},
      {"SELECT * FROM t WHERE a = :abcdefghijklmnopqrstuv)", "ABCDEFGHIJKLMNOPQR/3",
       "SELECT * FROM t WHERE a = :abcdefghijklmnopqr)"},
      // A cut never splits a UTF-8 sequence: the 2-byte letter at bytes 18 and 19 goes whole.
      {":aaaaaaaaaaaaaaaaa\xc4\x8dx = 1", "AAAAAAAAAAAAAAAAA/3", ":aaaaaaaaaaaaaaaaa = 1"},
      {":\xc4\x8d"
       "as",
       "\xc4\x8c"
       "AS/3",
       nullptr},
      {"/* unclosed :x", "", nullptr},
  };
  for (const ScanCase& c : cases) {
    std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
    SqlParameterArray parameters;
    ErrorRecord errors;
    int count = ScanSqlParameters(text.data(), &parameters, &errors);
    std::string found;
    for (int i = 0; i < parameters.count(); ++i) {
      if (!found.empty()) found += " ";
      found +=
          std::string(parameters.At(i).name) + "/" + std::to_string(parameters.At(i).direction);
    }
    EXPECT_EQ(found, c.parameters) << c.text;
    EXPECT_EQ(count, parameters.count()) << c.text;
    EXPECT_STREQ(text.data(), c.after != nullptr ? c.after : c.text);
    EXPECT_EQ(errors.code(), 0) << c.text;
  }
}

TEST(SqlParameterScanner, RecordsAreZeroedAndTheArrayGrowsInKernelMemory) {
  std::string text = "VALUES (";
  for (int i = 0; i < 12; ++i) text += (i > 0 ? ", :p" : ":p") + std::to_string(i);
  text += ")";
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  SqlParameterArray parameters;
  ASSERT_EQ(ScanSqlParameters(buffer.data(), &parameters, nullptr), 12);
  EXPECT_EQ(KernelOwnerGet(parameters.records()), 100);
  for (int i = 0; i < 12; ++i) {
    // The record is packed: its fields are copied out before they are compared.
    const SqlParameter& record = parameters.At(i);
    int32_t kind = record.kind;
    void* data = record.data;
    uint32_t size = record.size;
    uint32_t length = record.length;
    EXPECT_EQ(std::string(record.name), "P" + std::to_string(i));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(length, 0u);
  }
  // A second scan starts over.
  char again[] = "a = :only";
  EXPECT_EQ(ScanSqlParameters(again, &parameters, nullptr), 1);
  EXPECT_STREQ(parameters.At(0).name, "ONLY");
}

constexpr const char* kUnclosed = "<unclosed>";

struct SplitCase {
  const char* text;
  std::vector<std::string> commands;  // kUnclosed last when the split stops there
};

TEST(SqlSplitter, Table) {
  const SplitCase cases[] = {
      {"a; b", {"a", " b"}},
      {"a;", {"a"}},
      {"a;;b", {"a", "", "b"}},
      {"", {}},
      {"a ';' b; c", {"a ';' b", " c"}},
      {"'it''s;' ; x", {"'it''s;' ", " x"}},
      {"\"x;\"\"y\";z", {"\"x;\"\"y\"", "z"}},
      {"`a;b`;c", {"`a;b`", "c"}},
      {"-- x;y\nz;w", {"-- x;y\nz", "w"}},
      {"// x;\rq;r", {"// x;\rq", "r"}},
      {"/* ; */ q; r", {"/* ; */ q", " r"}},
      {"a - b; c / d", {"a - b", " c / d"}},
      {"a; 'b; c", {"a", kUnclosed}},
      {"a; \"b", {"a", kUnclosed}},
      {"a; `b; c", {"a", kUnclosed}},
      {"a; /* b; c", {"a", kUnclosed}},
      {"'a''", {kUnclosed}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> found;
    size_t pos = 0;
    size_t begin = 0;
    size_t end = 0;
    for (int guard = 0; guard < 100; ++guard) {
      SqlSplit split = NextSqlCommand(c.text, &pos, &begin, &end);
      if (split == SqlSplit::kEnd) break;
      if (split == SqlSplit::kUnclosed) {
        found.push_back(kUnclosed);
        break;
      }
      found.emplace_back(c.text + begin, end - begin);
    }
    EXPECT_EQ(found, c.commands) << c.text;
  }
}

TEST(SqlCommandKind, CursorSelects) {
  const struct {
    const char* text;
    bool cursor;
  } cases[] = {
      {"SELECT * FROM t", true},
      {"select\t*\nfrom t", true},
      {"SELECT a INTO :x FROM t", false},
      {"SELECT `a` INTO :x FROM t", false},
      {"SELECT * FROM `into table`", true},
      {"SELECT a FROM t WHERE b = :x", true},
      {"SELECT checkinto FROM t", true},
      {"SELECT 'a into b' FROM t", true},
      {"SELECT a /* into */ FROM t", true},
      {"SELECT 1", true},
      {"SELECT", false},
      {"SELECTa FROM t", false},
      {"UPDATE t SET a = 1", false},
      {" SELECT * FROM t", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCursorSelect(c.text), c.cursor) << c.text;
}

TEST(SqlCommandKind, InsertsWithATable) {
  const struct {
    const char* text;
    long table;  // position of the table, -1 when no read-back applies
  } cases[] = {
      {"INSERT INTO t VALUES (1)", 12},
      {"insert\tinto  `New t` VALUES (1)", 13},
      {"INSERT INTO", -1},
      {"INSERTINTO t VALUES (1)", -1},
      {"INSERT t VALUES (1, 2, 3)", -1},
      {"UPDATE INTO t SET a = 1", -1},
  };
  for (const auto& c : cases) {
    size_t table = 0;
    bool insert = IsInsertInto(c.text, &table);
    EXPECT_EQ(insert, c.table >= 0) << c.text;
    if (insert) {
      EXPECT_EQ(static_cast<long>(table), c.table) << c.text;
    }
  }
}

}  // namespace
}  // namespace dv
