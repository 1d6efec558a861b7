// Tests of the shared text helpers: trimming, duplicating, line and INI reading, URL coding,
// quote doubling and span replacement, written as tables where the cases share a shape.
#include "common/text_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/limits.h"
#include "common/test_alloc.h"

namespace dv {
namespace {

// Owns a C-heap string that a helper returned.
struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};
using HeapText = std::unique_ptr<char, FreeDeleter>;

// A writable copy of a text for the in-place helpers.
std::vector<char> Writable(const std::string& text) {
  return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

// An in-place helper applied to a copy of `input`.
std::string InPlace(void (*helper)(char*), const std::string& input) {
  std::vector<char> buffer = Writable(input);
  helper(buffer.data());
  return buffer.data();
}

class TextHelpersTest : public ::testing::Test {
 protected:
  void TearDown() override { FailNthAllocation(0); }
};

struct InPlaceCase {
  const char* input;
  const char* expected;
};

TEST_F(TextHelpersTest, TrimLine) {
  const InPlaceCase cases[] = {
      {"a", "a"},     {"a   ", "a"},
      {"   ", ""},    {"", ""},
      {"\fa", "\fa"},  // form feed is no blank here
      {"a\f", "a\f"}, {" \t\r\n\va b\v\n\r\t ", "a b"},
      {"  x", "x"},
  };
  for (const InPlaceCase& c : cases) EXPECT_EQ(InPlace(TrimLine, c.input), c.expected) << c.input;
  TrimLine(nullptr);
}

TEST_F(TextHelpersTest, TrimWhitespace) {
  const InPlaceCase cases[] = {
      {"\fa\f", "a"}, {"\f \t\v\r\n", ""}, {"", ""}, {" a b ", "a b"}, {"b", "b"},
  };
  for (const InPlaceCase& c : cases) {
    EXPECT_EQ(InPlace(TrimWhitespace, c.input), c.expected) << c.input;
  }
  TrimWhitespace(nullptr);
}

TEST_F(TextHelpersTest, PlusToSpace) {
  EXPECT_EQ(InPlace(PlusToSpace, "a+b"), "a b");
  EXPECT_EQ(InPlace(PlusToSpace, "++x+"), "  x ");
  PlusToSpace(nullptr);
}

TEST_F(TextHelpersTest, DecodePercentEscapes) {
  const InPlaceCase cases[] = {
      {"%41%62", "Ab"}, {"a%2fb%2F", "a/b/"}, {"%e9", "\xE9"}, {"%", "%"},  // at the very end
      {"a%4", "a%4"},                    // one digit before the end
      {"100%", "100%"}, {"%zz", "%zz"},  // not hexadecimal: copied as it stands
      {"%4g", "%4g"},   {"%g4", "%g4"},       {"%%41", "%A"},  {"%25", "%"}, {"", ""},
  };
  for (const InPlaceCase& c : cases) {
    EXPECT_EQ(InPlace([](char* text) { DecodePercentEscapes(text); }, c.input), c.expected)
        << c.input;
  }
  EXPECT_EQ(DecodePercentEscapes(nullptr), 0u);
  // The decoded length counts a decoded NUL and the bytes after it.
  char text[] = "a%00b%41";
  EXPECT_EQ(DecodePercentEscapes(text), 4u);
  EXPECT_EQ(std::string(text, 4), std::string("a\0bA", 4));
}

TEST_F(TextHelpersTest, DecodingNeverReadsPastTheEnd) {
  // Exactly sized heap blocks: a read past the NUL shows under AddressSanitizer.
  for (const char* text : {"%", "%4", "x%", "x%A"}) {
    size_t size = std::strlen(text) + 1;
    HeapText block(static_cast<char*>(std::malloc(size)));
    std::memcpy(block.get(), text, size);
    DecodePercentEscapes(block.get());
    EXPECT_STREQ(block.get(), text);
  }
}

TEST_F(TextHelpersTest, HexPairValue) {
  struct Case {
    char first;
    char second;
    int expected;
  };
  const Case cases[] = {
      {'4', '1', 0x41}, {'f', 'F', 0xFF}, {'0', '0', 0}, {'A', '9', 0xA9},
      {'a', 'b', 0xAB}, {'x', '1', 0x01},  // a character that is not a digit counts as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexPairValue(c.first, c.second), c.expected) << c.first << c.second;
  }
  EXPECT_EQ(HexDigitValue('g'), -1);
  EXPECT_EQ(HexDigitValue('\0'), -1);
}

TEST_F(TextHelpersTest, Duplicates) {
  HeapText whole(DuplicateString("hello"));
  EXPECT_STREQ(whole.get(), "hello");
  HeapText empty(DuplicateString(""));
  EXPECT_STREQ(empty.get(), "");
  EXPECT_EQ(DuplicateString(nullptr), nullptr);

  HeapText part(DuplicateStringN("hello", 3));
  EXPECT_STREQ(part.get(), "hel");
  HeapText all(DuplicateStringN("hi", 10));
  EXPECT_STREQ(all.get(), "hi");
  HeapText none(DuplicateStringN("hi", 0));
  EXPECT_STREQ(none.get(), "");
  EXPECT_EQ(DuplicateStringN(nullptr, 3), nullptr);

  // Reads no further than n bytes: an unterminated block of three bytes.
  HeapText unterminated(static_cast<char*>(std::malloc(3)));
  std::memcpy(unterminated.get(), "abc", 3);
  HeapText prefix(DuplicateStringN(unterminated.get(), 3));
  EXPECT_STREQ(prefix.get(), "abc");

  FailNthAllocation(1);
  EXPECT_EQ(DuplicateString("x"), nullptr);
  FailNthAllocation(1);
  EXPECT_EQ(DuplicateStringN("x", 1), nullptr);
}

TEST_F(TextHelpersTest, ReadLineKeepsEachLineEnd) {
  const char* cursor = "a\r\nb\rc\nd";
  const char* expected[] = {"a\r\n", "b\r", "c\n", "d"};
  char line[kReadLineMax + 1];
  for (const char* want : expected) {
    ASSERT_EQ(ReadLine(line, kReadLineMax, &cursor), 1);
    EXPECT_STREQ(line, want);
  }
  EXPECT_EQ(ReadLine(line, kReadLineMax, &cursor), 0);
  EXPECT_EQ(*cursor, '\0');
}

TEST_F(TextHelpersTest, ReadLineAtTheEnd) {
  char line[8] = "keep";
  const char* empty = "";
  EXPECT_EQ(ReadLine(line, 7, &empty), 0);
  EXPECT_STREQ(line, "keep");
  const char* null_text = nullptr;
  EXPECT_EQ(ReadLine(line, 7, &null_text), 0);
  EXPECT_EQ(ReadLine(line, 7, nullptr), 0);

  // Empty lines are lines; a final CR is read without looking beyond the NUL.
  const char* cursor = "\n\r\n\r";
  const char* expected[] = {"\n", "\r\n", "\r"};
  for (const char* want : expected) {
    ASSERT_EQ(ReadLine(line, 7, &cursor), 1);
    EXPECT_STREQ(line, want);
  }
  EXPECT_EQ(ReadLine(line, 7, &cursor), 0);
}

TEST_F(TextHelpersTest, ReadLineCutsLongLinesAndSkipsTheirRest) {
  struct Case {
    const char* text;
    int maximum;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"abcdefgh\nx", 5, "abcde", "x"},
      {"abcd\r\nx", 5, "abcd\r", "x"},
      {"abcdé\ny", 5, "abcd", "y"},  // é takes bytes 5 and 6: not split
      {"abcé\ny", 5, "abcé", "y"},
      {"ab\ny", 1, "a", "y"},
      {"ab\ny", 0, "", ""},  // nothing fits, yet the lines are passed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<char> line(c.maximum + 1, 'x');
    const char* cursor = c.text;
    ASSERT_EQ(ReadLine(line.data(), c.maximum, &cursor), 1);
    EXPECT_STREQ(line.data(), c.first);
    ASSERT_EQ(ReadLine(line.data(), c.maximum, &cursor), 1);
    EXPECT_STREQ(line.data(), c.second);
  }
}

TEST_F(TextHelpersTest, ReadLineWritesNoMoreThanTheBuffer) {
  std::string long_line(1000, 'q');
  const char* cursor = long_line.c_str();
  // Exactly maximum + 1 bytes on the heap: an overrun shows under AddressSanitizer.
  HeapText buffer(static_cast<char*>(std::malloc(kReadLineMax + 1)));
  ASSERT_EQ(ReadLine(buffer.get(), kReadLineMax, &cursor), 1);
  EXPECT_EQ(std::strlen(buffer.get()), static_cast<size_t>(kReadLineMax));
  EXPECT_EQ(ReadLine(buffer.get(), kReadLineMax, &cursor), 0);
}

// The selector-like text that the INI cases read.
constexpr char kSelector[] =
    "; a comment line\r\n"
    "[Submit]\r\n"
    "Uložit = objekt_ulozit\r\n"
    "Delete=objekt_smazat\r\n"
    "keyx=wrong\r\n"
    "  spaced   =  =  value  \n"
    "[Other]\n"
    "Later=other section\n"
    "[]\n"
    "[submit\n"
    "orphan=not in a section\n"
    "[SUBMIT]\r"
    "later=second appearance\r"
    "empty=\n";

TEST_F(TextHelpersTest, ReadIniValue) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // null: not found, the default is given
  };
  const Case cases[] = {
      {"Submit", "DELETE", "objekt_smazat"},     // key in another case
      {"submit", "Delete", "objekt_smazat"},     // section header in another case
      {"Submit", "ULOŽIT", "objekt_ulozit"},     // Czech letters compare without case
      {"Submit", "spaced", "value"},             // blanks and "=" characters before the value
      {"Submit", "key", nullptr},                // other characters before the "="
      {"Submit", "Later", "second appearance"},  // the second [Submit] is searched too
      {"Other", "later", "other section"},
      {"Submit", "orphan", nullptr},  // after "[submit" the section is closed
      {"Missing", "Delete", nullptr},
      {"Submit", "absent", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.key);
    char out[64];
    int length = ReadIniValue(c.section, c.key, "dflt", out, 63, kSelector);
    if (c.expected == nullptr) {
      EXPECT_EQ(length, 0);
      EXPECT_STREQ(out, "dflt");
    } else {
      EXPECT_EQ(length, static_cast<int>(std::strlen(c.expected)));
      EXPECT_STREQ(out, c.expected);
    }
  }
}

TEST_F(TextHelpersTest, ReadIniValueEmptyValueAndNullArguments) {
  char out[16];
  EXPECT_EQ(ReadIniValue("Submit", "empty", "dflt", out, 15, kSelector), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ReadIniValue("Submit", "Delete", nullptr, out, 15, nullptr), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(ReadIniValue(nullptr, "Delete", "d", out, 15, kSelector), 0);
  EXPECT_STREQ(out, "d");
  EXPECT_EQ(ReadIniValue("Submit", "Delete", "d", nullptr, 15, kSelector), 0);
}

TEST_F(TextHelpersTest, ReadIniValueCutsToTheOutBuffer) {
  // The out buffer holds maximum + 1 bytes, exactly, on the heap.
  const int maximum = 8;
  HeapText out(static_cast<char*>(std::malloc(maximum + 1)));
  EXPECT_EQ(ReadIniValue("s", "k", "a very long default", out.get(), maximum, ""), 0);
  EXPECT_STREQ(out.get(), "a very l");
  EXPECT_EQ(ReadIniValue("s", "k", "", out.get(), maximum, "[s]\nk=0123456789\n"), maximum);
  EXPECT_STREQ(out.get(), "01234567");
  EXPECT_EQ(ReadIniValue("s", "k", "", out.get(), maximum, "[s]\nk=0123456ž\n"), 7);
  EXPECT_STREQ(out.get(), "0123456");  // ž would be split
}

TEST_F(TextHelpersTest, ReadIniValueOverOverlongLines) {
  // A line beyond 255 bytes is cut; what follows it is a line of its own no more.
  std::string text = "[s]\n" + std::string(300, 'x') + "\nk=found\n";
  char out[16];
  EXPECT_EQ(ReadIniValue("s", "k", "", out, 15, text.c_str()), 5);
  EXPECT_STREQ(out, "found");
  std::string key_cut = "[s]\n" + std::string(254, ' ') + "k=cut away\n";
  EXPECT_EQ(ReadIniValue("s", "k", "none", out, 15, key_cut.c_str()), 0);
  EXPECT_STREQ(out, "none");
}

TEST_F(TextHelpersTest, UrlEncode) {
  struct Case {
    const char* text;
    int mask;
    const char* expected;
  };
  const Case cases[] = {
      {"a b/c", kUrlEncodeName, "a%20b%2Fc"},
      {"a b/c", kUrlEncodePath, "a%20b/c"},
      {"x+y", kUrlEncodeName, "x%2By"},
      {"x+y", kUrlEncodePath, "x+y"},
      {"Az09*-.@_", kUrlEncodeName, "Az09*-.@_"},
      {"é", kUrlEncodePath, "%C3%A9"},
      {"%&=?#\x01", kUrlEncodePath, "%25%26%3D%3F%23%01"},
      {"", kUrlEncodeName, ""},
      {"ab", 0, "%61%62"},
  };
  for (const Case& c : cases) {
    HeapText encoded(UrlEncode(c.text, c.mask));
    ASSERT_NE(encoded, nullptr);
    EXPECT_STREQ(encoded.get(), c.expected) << c.text << " " << c.mask;
  }
  EXPECT_EQ(UrlEncode(nullptr, kUrlEncodeName), nullptr);
  FailNthAllocation(1);
  EXPECT_EQ(UrlEncode("a", kUrlEncodeName), nullptr);
}

TEST_F(TextHelpersTest, UrlClasses) {
  EXPECT_EQ(UrlCharClass('a'), 7);
  EXPECT_EQ(UrlCharClass('_'), 7);
  EXPECT_EQ(UrlCharClass('/'), 4);
  EXPECT_EQ(UrlCharClass(' '), 0);
  EXPECT_EQ(UrlCharClass(0xC3), 0);
  int kept = 0;
  for (int byte = 0; byte < 256; ++byte)
    kept += UrlCharClass(static_cast<unsigned char>(byte)) != 0;
  EXPECT_EQ(kept, 26 + 26 + 10 + 5 + 2);
}

TEST_F(TextHelpersTest, DoubleQuoteChars) {
  const InPlaceCase cases[] = {
      {"it's", "it''s"},
      {"say \"hi\"", "say \"\"hi\"\""},
      {"'", "''"},
      {"'\"", "''\"\""},
  };
  for (const InPlaceCase& c : cases) {
    char* text = DuplicateString(c.input);
    EXPECT_EQ(DoubleQuoteChars(&text), 1);
    EXPECT_STREQ(text, c.expected);
    std::free(text);
  }
}

TEST_F(TextHelpersTest, DoubleQuoteCharsLeavesTheTextWhenNothingOrNoMemory) {
  char* plain = DuplicateString("plain");
  char* before = plain;
  EXPECT_EQ(DoubleQuoteChars(&plain), 1);
  EXPECT_EQ(plain, before);
  std::free(plain);

  char* quoted = DuplicateString("it's");
  before = quoted;
  FailNthAllocation(1);
  EXPECT_EQ(DoubleQuoteChars(&quoted), 0);
  EXPECT_EQ(quoted, before);
  EXPECT_STREQ(quoted, "it's");
  std::free(quoted);

  char* null_text = nullptr;
  EXPECT_EQ(DoubleQuoteChars(&null_text), 1);
  EXPECT_EQ(DoubleQuoteChars(nullptr), 1);
}

TEST_F(TextHelpersTest, ReplaceSpan) {
  const char storage[] = "#hello world";  // a byte before the text, for the case below
  const char* text = storage + 1;
  struct Case {
    size_t offset;
    size_t length;
    const char* replacement;
    const char* expected;  // null: refused
  };
  const Case cases[] = {
      {6, 5, "there", "hello there"},
      {0, 5, "HI", "HI world"},
      {5, 0, ",", "hello, world"},
      {11, 0, "!", "hello world!"},  // an empty span at the end
      {0, 11, "", ""},
      {2, 3, nullptr, "he world"},
      {6, 6, "x", nullptr},   // reaches past the end
      {12, 0, "x", nullptr},  // starts past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    HeapText result(ReplaceSpan(text, text + c.offset, c.length, c.replacement));
    if (c.expected == nullptr) {
      EXPECT_EQ(result, nullptr);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_STREQ(result.get(), c.expected);
    }
  }
  EXPECT_EQ(ReplaceSpan(text, storage, 1, "x"), nullptr);  // starts before the text
  EXPECT_EQ(ReplaceSpan(nullptr, text, 0, "x"), nullptr);
  EXPECT_EQ(ReplaceSpan(text, nullptr, 0, "x"), nullptr);
  EXPECT_EQ(ReplaceSpan(text, text, SIZE_MAX, "x"), nullptr);
  FailNthAllocation(1);
  EXPECT_EQ(ReplaceSpan(text, text, 1, "x"), nullptr);
}

}  // namespace
}  // namespace dv
