// SameName: names equal without regard to case exactly when their folded forms are equal,
// for ASCII, Czech and Slovak letters, stray bytes and names of different lengths.
#include <gtest/gtest.h>

#include <string>

#include "platform/name_fold.h"

namespace platform {
namespace {

TEST(NameFoldTest, SameNameAgreesWithTheFoldedForms) {
  struct Row {
    std::string a;
    std::string b;
    bool same;
  };
  const Row kRows[] = {
      {"Logging", "LOGGING", true},
      {"logging", "Logging2", false},
      {"Logging2", "logging", false},
      {"", "", true},
      {"", "a", false},
      {"[x]_9", "[X]_9", true},
      {"@", "`", false},                                  // either side of the capitals
      {"Z[", "z{", false},
      {"\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", "\xC5\xBELU\xC5\xA4OU\xC4\x8CK\xC3\x9D", true},
      {"\xC3\x80", "\xC3\xA0", true},                     // À, à
      {"\xC3\x97", "\xC3\xB7", false},                    // ×, ÷ are no pair
      {"\xC5\xB8", "\xC3\xBF", true},                     // Ÿ, ÿ
      {"a\xC4\x8C", "A\xC4\x8D", true},                   // ASCII, then Č and č
      {"\xC4\x8C", "c", false},
      {"\xFF", "\xFF", true},                             // stray bytes stand for themselves
      {"\xFF", "\xFE", false},
      {"\xC3", "\xC3\x80", false},                        // a cut sequence
      {"\xED\xB3\xBF", "\xFF", false},                    // an encoded surrogate is stray bytes
      {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80X", true},   // beyond the BMP
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(SameName(row.a, row.b), row.same) << row.a << " / " << row.b;
    EXPECT_EQ(SameName(row.a, row.b), FoldName(row.a) == FoldName(row.b)) << row.a << " / " << row.b;
    EXPECT_EQ(SameName(row.b, row.a), row.same) << row.b << " / " << row.a;
  }
}

// The folded units themselves: ASCII around the capitals, then letters beyond it, mixed.
TEST(NameFoldTest, FoldNameGivesTheLowerCaseUnits) {
  struct Row {
    const char* name;
    std::u16string folded;
  };
  const Row kRows[] = {
      {"@AZ[`az{\x7F", u"@az[`az{\x7F"},
      {"HKLM\\Dorvane", u"hklm\\dorvane"},
      {"A\xC4\x8C" "B", u"a\u010D" "b"},   // A, Č, B
      {"\xFF" "Q", u"\xDCFF" "q"},          // a stray byte, then ASCII
  };
  for (const Row& row : kRows) EXPECT_EQ(FoldName(row.name), row.folded) << row.name;
}

}  // namespace
}  // namespace platform
