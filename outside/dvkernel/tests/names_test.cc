// The name operations: the identifier case, comparison without regard to case with the
// Czech letters, the display form and stored fixed-width names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dvkernel.h"

namespace {

TEST(KernelNames, IdentifiersTakeTheUpperCase) {
  struct Case {
    const char* name;
    const char* normal;
  };
  const Case cases[] = {
      {"příliš_žluťoučký1", "PŘÍLIŠ_ŽLUŤOUČKÝ1"},
      {"žluť", "ŽLUŤ"},              // a letter beyond ASCII first
      {"abc_xyz09", "ABC_XYZ09"},    // ASCII alone
      {"a\xff" "b", "A\xff" "B"},  // a byte that starts no character keeps its place
      {"x\xc5", "X\xc5"},          // a sequence cut at the end
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    ASSERT_EQ(IdentifierNormalize(name.data()), 0);
    EXPECT_EQ(name, c.normal) << c.name;
  }
  EXPECT_NE(IdentifierNormalize(nullptr), 0);
}

TEST(KernelNames, NamesCompareWithoutRegardToCase) {
  EXPECT_EQ(NameCompare("Čtenář", "čTENÁŘ"), 0);
  EXPECT_LT(NameCompare("abc", "abd"), 0);
  EXPECT_GT(NameCompare("abd", "ABC"), 0);
  EXPECT_LT(NameCompare("ab", "abc"), 0);
}

TEST(KernelNames, DisplayFormCapitalisesTheFirstLetter) {
  char name[] = "ŠKOLNÍ ROK";
  ASSERT_EQ(NameDisplayFormat(name, 1), 0);
  EXPECT_STREQ(name, "Školní rok");
  char kept[] = "ŠKOLA";
  ASSERT_EQ(NameDisplayFormat(kept, 0), 0);
  EXPECT_STREQ(kept, "ŠKOLA");
}

TEST(KernelNames, StoredNamesLoseTheirPadding) {
  char padded[DV_NAME_BUFFER];
  std::memset(padded, ' ', sizeof(padded));
  std::memcpy(padded, "folder", 6);
  ASSERT_EQ(StoredNameConvert(padded), 0);
  EXPECT_STREQ(padded, "folder");
  char full[DV_NAME_BUFFER];
  std::memset(full, 'x', sizeof(full));  // 32 bytes, no terminator
  ASSERT_EQ(StoredNameConvert(full), 0);
  EXPECT_EQ(std::strlen(full), 31u);
}

}  // namespace
