// Directories and file helpers: DORVANE_ROOT as the Windows directory, safe names,
// directory creation, whole-file reads and atomic replacement.
#include <gtest/gtest.h>

#include <string>

#include "platform/directories.h"
#include "test_support.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace platform {
namespace {

class DirectoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    scratch_ = platform_test::FreshScratchDirectory("dirs-" + name);
  }
  std::string scratch_;
};

TEST_F(DirectoriesTest, DorvaneRootStandsForTheWindowsDirectory) {
  platform_test::SetEnvironment("DORVANE_ROOT", scratch_);
  EXPECT_EQ(DorvaneRoot(), scratch_);
  EXPECT_EQ(WindowsDirectory(), scratch_);
  platform_test::SetEnvironment("DORVANE_ROOT", JoinPath(scratch_, ""));  // trailing separator
  EXPECT_EQ(DorvaneRoot(), scratch_);
#ifndef _WIN32
  platform_test::SetEnvironment("DORVANE_ROOT", "");
  EXPECT_EQ(DorvaneRoot(), "/var/lib/dorvane");
#endif
}

TEST_F(DirectoriesTest, SafeNames) {
  struct Row {
    std::string name;
    bool safe;
  };
  const Row kRows[] = {
      {"demo", true},
      {"My Database 2", true},
      {"číselník", true},
      {"v1.2", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {"c:x", false},
      {"tab\there", false},
      {"del\x7F", false},
      {"what?", false},
      {"star*", false},
      {"pipe|", false},
      {"less<", false},
      {"quote\"", false},
      {"trailing.", false},
      {"trailing ", false},
      {"CON", false},
      {"nul.txt", false},
      {"Com1", false},
      {"lpt9.log", false},
      {"CONSOLE", true},
      {"com10", true},
      {std::string(255, 'n'), true},
      {std::string(256, 'n'), false},
  };
  for (const Row& row : kRows) EXPECT_EQ(IsSafeName(row.name), row.safe) << row.name;
  EXPECT_FALSE(IsSafeName("thirty-two-characters-long-name!", 31));
  EXPECT_TRUE(IsSafeName(std::string(31, 'x'), 31));
}

TEST_F(DirectoriesTest, EnsureDirectoryMakesTheParents) {
  const std::string deep = JoinPath(JoinPath(JoinPath(scratch_, "a"), "b"), "c");
  EXPECT_FALSE(DirectoryExists(deep));
  ASSERT_TRUE(EnsureDirectory(deep, 0750));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(EnsureDirectory(deep));  // exists already
  EXPECT_FALSE(FileExists(deep));
#ifndef _WIN32
  struct stat info;
  ASSERT_EQ(stat(JoinPath(scratch_, "a").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0750u);
#endif
  // A file in the way is not a directory.
  const std::string file = JoinPath(scratch_, "file");
  ASSERT_TRUE(platform_test::WriteRawFile(file, "x"));
  EXPECT_FALSE(EnsureDirectory(JoinPath(file, "below")));
}

TEST_F(DirectoriesTest, WriteFileAtomicallyReplacesAndLeavesNoTemporaryFile) {
  const std::string path = JoinPath(scratch_, "settings.ini");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_TRUE(WriteFileAtomically(path, std::string("new\0text", 8), 0600));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, &text));
  EXPECT_EQ(text, std::string("new\0text", 8));
#ifndef _WIN32
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  int entries = 0;
  DIR* dir = opendir(scratch_.c_str());
  ASSERT_NE(dir, nullptr);
  while (dirent* entry = readdir(dir)) entries += entry->d_name[0] != '.';
  closedir(dir);
  EXPECT_EQ(entries, 1);
#endif
  // A folder that does not exist: failure, and nothing is made.
  EXPECT_FALSE(WriteFileAtomically(JoinPath(JoinPath(scratch_, "none"), "x"), "text"));
}

TEST_F(DirectoriesTest, ReadWholeFileRefusesMissingAndOversizedFiles) {
  std::string text = "stale";
  EXPECT_FALSE(ReadWholeFile(JoinPath(scratch_, "missing"), &text));
  EXPECT_EQ(text, "");
  const std::string path = JoinPath(scratch_, "ten");
  ASSERT_TRUE(platform_test::WriteRawFile(path, "0123456789"));
  EXPECT_TRUE(ReadWholeFile(path, &text, 10));
  EXPECT_EQ(text, "0123456789");
  EXPECT_FALSE(ReadWholeFile(path, &text, 9));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(ReadWholeFile(scratch_, &text));  // a directory
}

// Files around the sizes of a read step come back byte for byte, within a cap of their own
// size and refused by a cap a byte smaller.
TEST_F(DirectoriesTest, ReadWholeFileReadsEverySizeWhole) {
  const size_t sizes[] = {0, 1, 4095, 65535, 65536, 65537, 200000};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    const std::string path = JoinPath(scratch_, "sized");
    ASSERT_TRUE(platform_test::WriteRawFile(path, bytes));
    std::string text = "stale";
    ASSERT_TRUE(ReadWholeFile(path, &text));
    EXPECT_TRUE(text == bytes);
    EXPECT_TRUE(ReadWholeFile(path, &text, size));
    EXPECT_EQ(text.size(), size);
    if (size > 0) {
      EXPECT_FALSE(ReadWholeFile(path, &text, size - 1));
      EXPECT_EQ(text, "");
    }
  }
#ifndef _WIN32
  // A file that is not a regular one has no length to go by: read to its end.
  std::string text = "stale";
  EXPECT_TRUE(ReadWholeFile("/dev/null", &text));
  EXPECT_EQ(text, "");
#endif
}

TEST_F(DirectoriesTest, AbsolutePathsAndJoining) {
#ifdef _WIN32
  EXPECT_TRUE(IsAbsolutePath("C:\\Windows"));
  EXPECT_TRUE(IsAbsolutePath("c:/x"));
  EXPECT_TRUE(IsAbsolutePath("\\\\server\\share"));
  EXPECT_TRUE(IsAbsolutePath("/work/root"));
  EXPECT_TRUE(IsAbsolutePath("\\Windows"));
  EXPECT_FALSE(IsAbsolutePath("C:relative"));
  EXPECT_FALSE(IsAbsolutePath("dvcgi.ini"));
  EXPECT_FALSE(IsAbsolutePath("relative/dir"));
  EXPECT_FALSE(IsAbsolutePath(""));
  EXPECT_EQ(JoinPath("C:\\Windows", "dvcgi.ini"), "C:\\Windows\\dvcgi.ini");
  EXPECT_EQ(JoinPath("C:\\", "x"), "C:\\x");
#else
  EXPECT_TRUE(IsAbsolutePath("/var/lib/dorvane"));
  EXPECT_FALSE(IsAbsolutePath("dvcgi.ini"));
  EXPECT_FALSE(IsAbsolutePath(""));
  EXPECT_EQ(JoinPath("/var/lib/dorvane", "dvcgi.ini"), "/var/lib/dorvane/dvcgi.ini");
  EXPECT_EQ(JoinPath("/", "x"), "/x");
#endif
  EXPECT_EQ(JoinPath("", "x"), "x");
}

}  // namespace
}  // namespace platform
