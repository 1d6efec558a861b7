// The import description format: keys, separators, header, and the names it refuses.
#include <gtest/gtest.h>

#include "data_import.h"

namespace dv::prezen {
namespace {

TEST(ImportDescriptionTest, ReadsEveryKey) {
  ImportDescription d;
  std::string error;
  ASSERT_TRUE(ParseImportDescription(
      "-- stock import\nTable = stock\n  columns = item, qty ,price\nseparator = semicolon\n"
      "HEADER = yes\n",
      &d, &error))
      << error;
  EXPECT_EQ(d.table, "stock");
  EXPECT_EQ(d.columns, (std::vector<std::string>{"item", "qty", "price"}));
  EXPECT_EQ(d.separator, ';');
  EXPECT_TRUE(d.header);
}

TEST(ImportDescriptionTest, SeparatorsByNameOrCharacter) {
  const std::pair<const char*, char> kSeparators[] = {
      {"comma", ','}, {"tab", '\t'}, {"Pipe", '|'}, {"|", '|'}, {";", ';'}};
  for (const auto& [text, expected] : kSeparators) {
    ImportDescription d;
    std::string error;
    ASSERT_TRUE(
        ParseImportDescription(std::string("table=t\ncolumns=a\nseparator=") + text, &d, &error))
        << text << ": " << error;
    EXPECT_EQ(d.separator, expected) << text;
  }
}

TEST(ImportDescriptionTest, RefusesWhatCouldChangeTheStatement) {
  const char* kTexts[] = {
      "table = t; DROP TABLE t\ncolumns = a",  // not a plain name
      "table = `t`\ncolumns = a",
      "table = t\ncolumns = a, b`c",
      "table = t\ncolumns = a,,b",
      "table = t",    // no columns
      "columns = a",  // no table
      "table = t\ncolumns = a\nseparator = \"",
      "table = t\ncolumns = a\nheader = maybe",
      "table = t\ncolumns = a\nencoding = latin2",  // unknown key
      "table t",
  };
  for (const char* text : kTexts) {
    ImportDescription d;
    std::string error;
    EXPECT_FALSE(ParseImportDescription(text, &d, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace dv::prezen
