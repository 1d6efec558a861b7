// TempFile: private files in the process's private directory, readable and writable,
// gone when the object dies or Remove is called.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/directories.h"
#include "platform/temp_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace platform {
namespace {

TEST(TempFileTest, CreatedPrivateAndRemovedOnDestruction) {
  std::string path;
  {
    TempFile file;
    ASSERT_TRUE(file.Create("dvi"));
    ASSERT_TRUE(file.IsOpen());
    path = file.path();
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(path.rfind(JoinPath(PrivateTempDirectory(), "dvi"), 0), 0u) << path;
#ifndef _WIN32
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(PrivateTempDirectory().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif
    const std::string text("bytes\0and\r\nmore", 15);
    ASSERT_EQ(fwrite(text.data(), 1, text.size(), file.file()), text.size());
    ASSERT_EQ(fflush(file.file()), 0);
    rewind(file.file());
    std::string back(text.size(), '\0');
    ASSERT_EQ(fread(back.data(), 1, back.size(), file.file()), back.size());
    EXPECT_EQ(back, text);
  }
  EXPECT_FALSE(FileExists(path));
}

TEST(TempFileTest, EveryFileGetsItsOwnName) {
  TempFile a;
  TempFile b;
  ASSERT_TRUE(a.Create());
  ASSERT_TRUE(b.Create());
  EXPECT_NE(a.path(), b.path());
}

TEST(TempFileTest, RemoveAndCreateAgain) {
  TempFile file;
  ASSERT_TRUE(file.Create());
  const std::string first = file.path();
  ASSERT_TRUE(file.Create());  // the first file goes
  EXPECT_FALSE(FileExists(first));
  EXPECT_TRUE(FileExists(file.path()));
  const std::string second = file.path();
  file.Remove();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(FileExists(second));
}

TEST(TempFileTest, PrefixesThatAreNotPlainAreRefused) {
  const char* const kBad[] = {"../up", "a/b", "a\\b", "with space",
                              "a-prefix-longer-than-thirty-two-bytes"};
  for (const char* prefix : kBad) {
    TempFile file;
    EXPECT_FALSE(file.Create(prefix)) << prefix;
    EXPECT_FALSE(file.IsOpen());
  }
}

TEST(TempFileTest, PrivateDirectoryCanBeRemovedAndRemadeBeforeAnEarlyExit) {
  const std::string first = PrivateTempDirectory();
  ASSERT_FALSE(first.empty());
  TempFile left;
  ASSERT_TRUE(left.Create());
  const std::string left_path = left.path();
  RemovePrivateTempDirectory();
#ifdef _WIN32
  // Windows deletes a file that is still open when it is closed.
  left.Remove();
#else
  EXPECT_FALSE(DirectoryExists(first));
#endif
  EXPECT_FALSE(FileExists(left_path));
  const std::string second = PrivateTempDirectory();
  EXPECT_TRUE(DirectoryExists(second));
  EXPECT_NE(second, first);
}

}  // namespace
}  // namespace platform
