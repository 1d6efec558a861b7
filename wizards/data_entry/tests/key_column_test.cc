// The key column step's parser of sequence defaults and its name generators.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wizards/data_entry/key_column.h"

namespace dv {
namespace {

// Checks, without a server, how a sequence name is read out of a column's default and how free
// names are numbered. Lambdas stand in for the catalogue and say which names are taken.
TEST(KeyColumnTest, SequenceOfDefault) {
  struct Row {
    const char* default_text;
    const char* sequence;  // null: none
  };
  // The expected names are in upper case, letters beyond ASCII included, and a backquoted name
  // keeps its space. The last two rows mark the length limit: 31 characters pass, 32 do not.
  const Row rows[] = {
      {"zbozi_seq.NEXTVAL", "ZBOZI_SEQ"},
      {"zbozi_seq .nextval", "ZBOZI_SEQ"},
      {"zbozi_seq\t\v.NEXTVAL + 1", "ZBOZI_SEQ"},
      {"`my seq`.NEXTVAL", "MY SEQ"},
      {"x`my seq`.NEXTVAL", "MY SEQ"},
      {"_s1.NEXTVAL", "_S1"},
      {"žluť.NEXTVAL", "ŽLUŤ"},
      {".NEXTVAL", nullptr},
      {" .NEXTVAL", nullptr},
      {"s.NEXTVAL", nullptr},  // the name may not be the first character alone
      {"1seq.NEXTVAL", nullptr},
      {"a+seq.NEXTVAL", nullptr},
      {"seq`.NEXTVAL", nullptr},
      {"seq.CURRVAL", nullptr},
      {"", nullptr},
      {"a234567890123456789012345678901.NEXTVAL", "A234567890123456789012345678901"},
      {"a2345678901234567890123456789012.NEXTVAL", nullptr},
  };
  for (const Row& row : rows) {
    auto sequence = SequenceOfDefault(row.default_text);
    if (row.sequence == nullptr) {
      EXPECT_FALSE(sequence.has_value()) << row.default_text << " gave " << sequence.value_or("");
    } else {
      EXPECT_EQ(sequence.value_or("(none)"), row.sequence) << row.default_text;
    }
  }
}

TEST(KeyColumnTest, NameGenerators) {
  std::set<std::string> taken = {"zbozi_seq000", "zbozi_seq001"};
  auto exists = [&](const std::string& name) { return taken.count(name) > 0; };
  EXPECT_EQ(NewSequenceName("zbozi", exists), "zbozi_seq002");
  // Thirty letters are cut to 24 so that the 7 characters of "_seq000" still fit into 31.
  std::string long_table(30, 't');
  EXPECT_EQ(NewSequenceName(long_table, exists), std::string(24, 't') + "_seq000");
  // With every name taken the search ends and returns the last one tried, so the caller can still
  // get a name that exists.
  EXPECT_EQ(NewSequenceName("x", [](const std::string&) { return true; }), "x_seq999");

  // The lowest gap wins: id002 is free although id003 is taken.
  std::set<std::string> columns = {"id000", "id001", "id003"};
  EXPECT_EQ(NewKeyColumnName([&](const std::string& name, bool*) { return columns.count(name) > 0; }),
            "id002");
  int asked = 0;
  // The second call reports a failed lookup. The generator must then give no name and stop asking,
  // which the count of 2 confirms.
  EXPECT_FALSE(NewKeyColumnName([&](const std::string&, bool* failed) {
                 *failed = ++asked == 2;
                 return true;
               }).has_value());
  EXPECT_EQ(asked, 2);
  // Takes id000 to id999, so the next name needs a fourth digit.
  for (int n = 0; n < 1000; ++n) {
    char name[16];
    std::snprintf(name, sizeof(name), "id%03d", n);
    columns.insert(name);
  }
  EXPECT_EQ(NewKeyColumnName([&](const std::string& name, bool*) { return columns.count(name) > 0; }),
            "id1000");
}

}  // namespace
}  // namespace dv
