// Settings read once per process: another process's edit is not seen until the next
// process, this process's own writes are, and a write never starts from a kept text.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/directories.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "platform/settings_snapshot.h"
#include "test_support.h"

namespace platform {
namespace {

class SettingsSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = platform_test::FreshScratchDirectory("snapshot-" + name);
    platform_test::SetEnvironment("DORVANE_ROOT", root_);
    ini_ = JoinPath(root_, "dvcgi.ini");
  }
  void TearDown() override { KeepSettingsReads(false); }

  // Runs `change` in a child process, as another program writing meanwhile.
  template <typename Change>
  void InOtherProcess(Change change) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KeepSettingsReads(false);
      _exit(change() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  std::string root_;
  std::string ini_;
};

TEST_F(SettingsSnapshotTest, ProfileFileIsReadOnceAndOwnWritesAreSeen) {
  ASSERT_TRUE(platform_test::WriteRawFile(ini_, "[Logging]\nLevel=normal\n"));
  KeepSettingsReads(true);
  EXPECT_EQ(ProfileReadString(ini_, "Logging", "Level", ""), "normal");
  // A missing file is kept as missing too.
  const std::string other = JoinPath(root_, "other.ini");
  EXPECT_EQ(ProfileReadString(other, "A", "b", "none"), "none");
  ASSERT_TRUE(platform_test::WriteRawFile(other, "[A]\nb=1\n"));
  EXPECT_EQ(ProfileReadString(other, "A", "b", "none"), "none");

  InOtherProcess([&] { return ProfileWriteString(ini_, "Logging", "Level", "debug"); });
  EXPECT_EQ(ProfileReadString(ini_, "Logging", "Level", ""), "normal");
  EXPECT_EQ(ProfileReadInt(ini_, "Logging", "DeleteLog", 7), 7);

  // This process's write starts from the file as it is now, not from the kept text, and
  // is read back.
  ASSERT_TRUE(ProfileWriteString(ini_, "Logging", "DeleteLog", "1"));
  EXPECT_EQ(ProfileReadString(ini_, "Logging", "Level", ""), "debug");
  EXPECT_EQ(ProfileReadInt(ini_, "Logging", "DeleteLog", 7), 1);

  KeepSettingsReads(false);
  EXPECT_EQ(ProfileReadString(other, "A", "b", "none"), "1");
}

TEST_F(SettingsSnapshotTest, RegistryStoreIsReadOnceAndOwnWritesAreSeen) {
  {
    RegistryKey key;
    ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, "Soft"));
    ASSERT_TRUE(key.SetDword("n", 1));
  }
  KeepSettingsReads(true);
  RegistryKey key;
  ASSERT_TRUE(key.Open(RegistryRoot::kLocalMachine, "Soft", true));
  uint32_t n = 0;
  ASSERT_TRUE(key.QueryDword("n", &n));
  EXPECT_EQ(n, 1u);

  InOtherProcess([] {
    RegistryKey theirs;
    return theirs.Open(RegistryRoot::kLocalMachine, "Soft", true) && theirs.SetDword("n", 2) &&
           theirs.SetString("s", "theirs");
  });
  ASSERT_TRUE(key.QueryDword("n", &n));
  EXPECT_EQ(n, 1u);
  std::string s;
  EXPECT_FALSE(key.QueryString("s", &s));

  // The write keeps the other process's values: it read the store afresh under the lock.
  ASSERT_TRUE(key.SetDword("m", 3));
  ASSERT_TRUE(key.QueryDword("n", &n));
  EXPECT_EQ(n, 2u);
  EXPECT_TRUE(key.QueryString("s", &s));
  EXPECT_EQ(s, "theirs");
}

}  // namespace
}  // namespace platform
