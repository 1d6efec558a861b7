// ProfileText: edits change only the lines they must, keep the file's line ends and byte
// order mark, and put new keys and sections where Windows puts them.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile_text.h"

namespace platform {
namespace {

TEST(ProfileTextTest, EditsKeepEveryOtherByte) {
  struct Row {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  const std::string kCrlf =
      "; top\r\n[Logging]\r\nLevel = none ; not a comment\r\n\r\n[Other]\r\nx=1";
  const Row kRows[] = {
      {"replace", kCrlf, "LOGGING", "level", "debug",
       "; top\r\n[Logging]\r\nLevel=debug\r\n\r\n[Other]\r\nx=1"},
      {"add to a section, before its blank lines", kCrlf, "logging", "Directory", "/l",
       "; top\r\n[Logging]\r\nLevel = none ; not a comment\r\nDirectory=/l\r\n\r\n"
       "[Other]\r\nx=1"},
      {"add a section after a last line without an end", kCrlf, "ErrorHTTPCodes", "62", "400",
       kCrlf + "\r\n\r\n[ErrorHTTPCodes]\r\n62=400\r\n"},
      {"add to an empty text", "", "Logging", "Level", "debug", "[Logging]\nLevel=debug\n"},
      {"keep a byte order mark", "\xEF\xBB\xBF[Logging]\nLevel=none\n", "logging", "LEVEL", "debug",
       "\xEF\xBB\xBF[Logging]\nLevel=debug\n"},
  };
  for (const Row& row : kRows) {
    ProfileText text(row.before);
    text.Set(row.section, row.key, row.value);
    EXPECT_EQ(text.Render(), row.after) << row.what;
  }
}

TEST(ProfileTextTest, ReplacingKeepsTheKeysSpellingAndOnlyTheFirstLine) {
  ProfileText text("[s]\nKey=1\nkey=2\n");
  text.Set("S", "KEY", "3");
  EXPECT_EQ(text.Render(), "[s]\nKey=3\nkey=2\n");
}

TEST(ProfileTextTest, DeletesRemoveOnlyTheirLines) {
  ProfileText text("[a]\nk=1\n; c\nj=2\n[b]\nk=3\n\n[c]\nk=4\n");
  EXPECT_TRUE(text.DeleteKey("A", "K"));
  EXPECT_FALSE(text.DeleteKey("a", "k"));
  EXPECT_TRUE(text.DeleteSection("b"));
  EXPECT_FALSE(text.DeleteSection("b"));
  EXPECT_EQ(text.Render(), "[a]\n; c\nj=2\n[c]\nk=4\n");
}

TEST(ProfileTextTest, LoneCarriageReturnsEndLines) {
  ProfileText text("[s]\rk=v\r");
  std::string value;
  EXPECT_TRUE(text.Find("s", "k", &value));
  EXPECT_EQ(value, "v");
  text.Set("s", "j", "w");
  EXPECT_EQ(text.Render(), "[s]\rk=v\rj=w\r");
}

}  // namespace
}  // namespace platform
