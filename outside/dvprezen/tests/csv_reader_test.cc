// CsvReader: quoted fields, separators, line ends and malformed records, as tables.
#include "csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv::prezen {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct Case {
  const char* text;
  char separator;
  Records records;
};

Records ReadAll(const std::string& text, char separator, int* last_result) {
  CsvReader reader(text, separator);
  Records records;
  std::vector<std::string> fields;
  int result;
  while ((result = reader.Next(&fields)) == 1) records.push_back(fields);
  *last_result = result;
  return records;
}

TEST(CsvReaderTest, SplitsRecordsAndFields) {
  const Case kCases[] = {
      {"a,b,c\n1,2,3\n", ',', {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"a,b\r\n1,2", ',', {{"a", "b"}, {"1", "2"}}},
      {"a;b,c\n", ';', {{"a", "b,c"}}},
      {"a\tb\n", '\t', {{"a", "b"}}},
      {"\"x,y\",\"say \"\"hi\"\"\"\n", ',', {{"x,y", "say \"hi\""}}},
      {"\"two\nlines\",z\n", ',', {{"two\nlines", "z"}}},
      {"\"crlf\r\ninside\",z\r\n", ',', {{"crlf\r\ninside", "z"}}},
      {",\n\"\",x,\n", ',', {{"", ""}, {"", "x", ""}}},
      {"a\n\nb\n", ',', {{"a"}, {""}, {"b"}}},
      {"\xEF\xBB\xBFid,name\n", ',', {{"id", "name"}}},
      {"", ',', {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    int result = 0;
    EXPECT_EQ(ReadAll(c.text, c.separator, &result), c.records);
    EXPECT_EQ(result, 0);
  }
}

TEST(CsvReaderTest, MalformedRecordsStopTheReader) {
  const char* kTexts[] = {
      "ok\n\"open,1\n",  // no closing quote
      "ok\n\"a\"b,1\n",  // text after the closing quote
      "ok\na\"b,1\n",    // a quote inside a plain field
  };
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    CsvReader reader(text, ',');
    std::vector<std::string> fields;
    EXPECT_EQ(reader.Next(&fields), 1);
    EXPECT_EQ(reader.Next(&fields), -1);
    EXPECT_EQ(reader.line(), 2);
    EXPECT_FALSE(reader.error().empty());
    EXPECT_EQ(reader.Next(&fields), 0);
  }
}

TEST(CsvReaderTest, LinesCountQuotedLineBreaks) {
  CsvReader reader("\"a\nb\",1\nc,2\n", ',');
  std::vector<std::string> fields;
  ASSERT_EQ(reader.Next(&fields), 1);
  EXPECT_EQ(reader.line(), 1);
  ASSERT_EQ(reader.Next(&fields), 1);
  EXPECT_EQ(reader.line(), 3);
}

}  // namespace
}  // namespace dv::prezen
