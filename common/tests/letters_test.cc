// Tests of the letter table: classes, case folding, comparison without regard to case, the
// "ascii" transliteration, the UTF-8 decoder and cutting without splitting a sequence.
#include "common/letters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace dv {
namespace {

constexpr char kSmall[] = "příliš žluťoučký kůň úpěl ďábelské ódy; ľ ĺ ŕ ô ä ňa";
constexpr char kCapital[] = "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY; Ľ Ĺ Ŕ Ô Ä ŇA";

TEST(LettersTest, Classes) {
  struct Case {
    char32_t code_point;
    bool letter;
    bool upper;
    bool lower;
  };
  const Case cases[] = {
      {U'a', true, false, true},
      {U'Z', true, true, false},
      {U'1', false, false, false},
      {U' ', false, false, false},
      {U'\u017E', true, false, true},    // ž
      {U'\u016E', true, true, false},    // Ů
      {U'\u013D', true, true, false},    // Ľ
      {U'\u00E4', true, false, true},    // ä
      {U'\u00F6', false, false, false},  // ö: not one of the letters
      {U'\u00D7', false, false, false},  // ×
      {U'\u0179', false, false, false},  // Ź
      {kInvalidCodePoint, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.code_point));
    EXPECT_EQ(IsLetter(c.code_point), c.letter);
    EXPECT_EQ(IsUpper(c.code_point), c.upper);
    EXPECT_EQ(IsLower(c.code_point), c.lower);
  }
  EXPECT_EQ(ToUpperLetter(U'\u0159'), U'\u0158');  // ř Ř
  EXPECT_EQ(ToLowerLetter(U'\u010E'), U'\u010F');  // Ď ď
  EXPECT_EQ(ToUpperLetter(U'\u00F6'), U'\u00F6');
}

TEST(LettersTest, CaseFoldingOfTexts) {
  EXPECT_EQ(ToUpper(kSmall), kCapital);
  EXPECT_EQ(ToLower(kCapital), kSmall);
  char in_place[sizeof(kSmall)];
  std::memcpy(in_place, kSmall, sizeof(kSmall));
  ToUpperInPlace(in_place);
  EXPECT_STREQ(in_place, kCapital);
  ToLowerInPlace(in_place);
  EXPECT_STREQ(in_place, kSmall);
  ToUpperInPlace(nullptr);
  // Characters outside the table and broken sequences pass unchanged.
  EXPECT_EQ(ToUpper("ö\xC5\xFFz\xC5"),
            "ö\xC5\xFF"
            "Z\xC5");
}

TEST(LettersTest, CompareNoCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {kSmall, kCapital, 0},
      {"Název", "NÁZEV", 0},
      {"", "", 0},
      {"abc", "abd", -1},
      {"a", "ab", -1},
      {"ab", "A", 1},
      {"č", "d", 1},  // by code point, not by Czech collation
      {"ö", "Ö", 1},  // no case outside the table
      {"\xC3", "\xC3", 0},
      {"\xC3", "\xC4", -1},
      {"\xC3", "\xEF\xBF\xBD", 1},  // a broken byte is not U+FFFD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    int result = CompareNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    EXPECT_EQ(EqualNoCase(c.a, c.b), c.sign == 0);
  }
}

TEST(LettersTest, PrefixLengthNoCase) {
  EXPECT_EQ(PrefixLengthNoCase("ULOŽIT = x", "uložit"), 7);
  EXPECT_EQ(PrefixLengthNoCase("abc", ""), 0);
  EXPECT_EQ(PrefixLengthNoCase("ab", "abc"), -1);
  EXPECT_EQ(PrefixLengthNoCase("abd", "abc"), -1);
}

TEST(LettersTest, AsciiTransliteration) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Příliš žluťoučký", "Prilis zlutoucky"},
      {kCapital, "PRILIS ZLUTOUCKY KUN UPEL DABELSKE ODY; L L R O A NA"},
      {kSmall, "prilis zlutoucky kun upel dabelske ody; l l r o a na"},
      {"plain ASCII 1+1", "plain ASCII 1+1"},
      {"a€b", "a b"},     // a character outside the table gives one blank
      {"a\xC5z", "a z"},  // so does a broken byte
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToAscii(c.text), c.expected) << c.text;
}

TEST(LettersTest, DecodeUtf8) {
  struct Case {
    std::string bytes;
    size_t length;
    char32_t code_point;
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\xC5\xBE", 2, U'\u017E'},
      {"\xE2\x82\xAC", 3, U'\u20AC'},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"\xC5", 1, kInvalidCodePoint},  // truncated at the end
      {"\xE2\x82", 1, kInvalidCodePoint},
      {"\xC0\xAF", 1, kInvalidCodePoint},          // overlong
      {"\xE0\x80\xAF", 1, kInvalidCodePoint},      // overlong
      {"\xED\xA0\x80", 1, kInvalidCodePoint},      // surrogate
      {"\xF4\x90\x80\x80", 1, kInvalidCodePoint},  // beyond U+10FFFF
      {"\x80", 1, kInvalidCodePoint},              // continuation byte
      {"\xC5z", 1, kInvalidCodePoint},             // lead byte without continuation
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // An exactly sized heap block: reading past it shows under AddressSanitizer.
    std::unique_ptr<char[]> block(new char[c.bytes.size() + 1]);
    std::memcpy(block.get(), c.bytes.data(), c.bytes.size());
    char32_t cp = 1;
    EXPECT_EQ(DecodeUtf8(std::string_view(block.get(), c.bytes.size()), &cp), c.length);
    EXPECT_EQ(cp, c.code_point);
  }
}

TEST(LettersTest, DecoderStopsAtTheViewsEnd) {
  // The view ends inside a sequence whose remaining bytes follow in memory.
  const char text[] = "\xC5\xBE";
  char32_t cp;
  EXPECT_EQ(DecodeUtf8(std::string_view(text, 1), &cp), 1u);
  EXPECT_EQ(cp, kInvalidCodePoint);
}

TEST(LettersTest, CutUtf8) {
  struct Case {
    const char* text;
    size_t max_bytes;
    size_t expected;
  };
  // A byte that starts no valid sequence is a unit of its own and may be cut after.
  const Case cases[] = {
      {"abcé", 4, 3}, {"abcé", 5, 5}, {"abcé", 9, 5}, {"", 3, 0},          {"é", 1, 0},
      {"€x", 2, 0},   {"€x", 3, 3},   {"abc", 0, 0},  {"a\xC5\xC5", 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CutUtf8(c.text, c.max_bytes), c.expected) << c.text;

  // A 31-byte name field of two-byte letters keeps 15 of them.
  std::string name;
  for (int i = 0; i < 20; ++i) name += "ž";
  EXPECT_EQ(CutUtf8(name, 31), 30u);
}

}  // namespace
}  // namespace dv
