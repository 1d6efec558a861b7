// NamedMutex: exclusion between holders (threads of one process with their own objects),
// recursion for the owning thread, and release when a holding process dies.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/named_mutex.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>

#include "platform/wide_text.h"
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace platform {
namespace {

// Long enough that a holder that should get the mutex gets it on a loaded machine; a
// failing wait only makes the test slower, never flaky.
constexpr uint32_t kGenerousWaitMs = 20000;
constexpr uint32_t kShortWaitMs = 50;

class NamedMutexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    platform_test::SetEnvironment("DORVANE_ROOT",
                                  platform_test::FreshScratchDirectory("mutex-" + name));
    mutex_name_ = "DorvaneTest-" + name + "-" + platform_test::ProcessTag();
  }

  // Whether another thread, with its own object, gets the mutex within `wait_ms`.
  bool OtherThreadGets(uint32_t wait_ms) {
    bool got = false;
    std::thread other([&] {
      NamedMutex mutex(mutex_name_);
      got = mutex.Acquire(wait_ms);
      if (got) mutex.Release();
    });
    other.join();
    return got;
  }

  std::string mutex_name_;
};

TEST_F(NamedMutexTest, SecondHolderTimesOutWhileTheFirstHoldsIt) {
  NamedMutex first(mutex_name_);
  ASSERT_TRUE(first.IsValid());
  ASSERT_TRUE(first.Acquire(0));
  EXPECT_FALSE(OtherThreadGets(kShortWaitMs));
  EXPECT_FALSE(OtherThreadGets(0));
  first.Release();
  EXPECT_TRUE(OtherThreadGets(kGenerousWaitMs));
}

TEST_F(NamedMutexTest, OwnerMayAcquireAgainAndReleasesAsOften) {
  NamedMutex mutex(mutex_name_);
  ASSERT_TRUE(mutex.Acquire(0));
  ASSERT_TRUE(mutex.Acquire(0));
  mutex.Release();
  EXPECT_FALSE(OtherThreadGets(kShortWaitMs));
  mutex.Release();
  EXPECT_TRUE(OtherThreadGets(kGenerousWaitMs));
}

TEST_F(NamedMutexTest, ThreadsSharingOneObjectExcludeEachOther) {
  NamedMutex mutex(mutex_name_);
  ASSERT_TRUE(mutex.Acquire(0));
  bool got = true;
  std::thread other([&] { got = mutex.Acquire(kShortWaitMs); });
  other.join();
  EXPECT_FALSE(got);
  // A thread that does not hold it cannot release it for the owner.
  std::thread stranger([&] { mutex.Release(); });
  stranger.join();
  EXPECT_FALSE(OtherThreadGets(0));
  mutex.Release();
  EXPECT_TRUE(OtherThreadGets(kGenerousWaitMs));
}

TEST_F(NamedMutexTest, ScopedLockReleasesAtTheEndOfTheScope) {
  NamedMutex mutex(mutex_name_);
  {
    NamedMutexLock lock(mutex, 0);
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(OtherThreadGets(0));
  }
  EXPECT_TRUE(OtherThreadGets(kGenerousWaitMs));
}

TEST_F(NamedMutexTest, DestroyingTheHolderReleases) {
  {
    NamedMutex mutex(mutex_name_);
    ASSERT_TRUE(mutex.Acquire(0));
  }
  EXPECT_TRUE(OtherThreadGets(kGenerousWaitMs));
}

TEST_F(NamedMutexTest, NamesThatAreNotPlainIdentifiersAreRefused) {
  const char* const kBad[] = {"", ".", "..", "a/b", "a\\b", "with space", "new\nline"};
  for (const char* name : kBad) EXPECT_FALSE(NamedMutex(name).IsValid()) << name;
  EXPECT_TRUE(NamedMutex("DVCGIMutexWriteLog").IsValid());
  EXPECT_FALSE(NamedMutex(std::string(201, 'm')).IsValid());
}

#ifdef _WIN32

// The holder child: this test program started again with DV_MUTEX_HOLDER=<mutex>|<event>
// takes the mutex, signals the event and waits to be killed; gtest never starts.
[[maybe_unused]] const bool kIsHolderChild = [] {
  wchar_t value[512];
  const DWORD length = GetEnvironmentVariableW(L"DV_MUTEX_HOLDER", value, 512);
  if (length == 0 || length >= 512) return false;
  const std::string spec = WideToUtf8(std::wstring_view(value, length));
  const size_t bar = spec.find('|');
  NamedMutex* mutex = new NamedMutex(spec.substr(0, bar));
  if (!mutex->Acquire(kGenerousWaitMs)) ExitProcess(3);
  HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, Utf8ToWide(spec.substr(bar + 1)).c_str());
  if (ready == nullptr) ExitProcess(4);
  SetEvent(ready);
  Sleep(INFINITE);
  return true;
}();

TEST_F(NamedMutexTest, ReleasedWhenTheHoldingProcessDies) {
  const std::string event_name = mutex_name_ + "-ready";
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, Utf8ToWide(event_name).c_str());
  ASSERT_NE(ready, nullptr);
  SetEnvironmentVariableW(L"DV_MUTEX_HOLDER", Utf8ToWide(mutex_name_ + "|" + event_name).c_str());
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  std::wstring command = L"\"" + std::wstring(self) + L"\"";
  ASSERT_TRUE(CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &child));
  SetEnvironmentVariableW(L"DV_MUTEX_HOLDER", nullptr);
  ASSERT_EQ(WaitForSingleObject(ready, kGenerousWaitMs), WAIT_OBJECT_0);

  NamedMutex mine(mutex_name_);
  EXPECT_FALSE(mine.Acquire(kShortWaitMs));
  TerminateProcess(child.hProcess, 9);
  WaitForSingleObject(child.hProcess, kGenerousWaitMs);
  EXPECT_TRUE(mine.Acquire(kGenerousWaitMs));  // abandoned by the child: ours now
  mine.Release();
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  CloseHandle(ready);
}

#else

TEST_F(NamedMutexTest, ReleasedWhenTheHoldingProcessDies) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    NamedMutex mutex(mutex_name_);
    const char held = mutex.Acquire(kGenerousWaitMs) ? 'y' : 'n';
    if (write(pipe_ends[1], &held, 1) != 1) _exit(2);
    for (;;) pause();  // holds it until killed
  }
  close(pipe_ends[1]);
  char held = 0;
  ASSERT_EQ(read(pipe_ends[0], &held, 1), 1);
  close(pipe_ends[0]);
  ASSERT_EQ(held, 'y');

  NamedMutex mine(mutex_name_);
  EXPECT_FALSE(mine.Acquire(kShortWaitMs));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(mine.Acquire(kGenerousWaitMs));
  mine.Release();
}

TEST_F(NamedMutexTest, LockFileLivesInTheLocksDirectory) {
  NamedMutex mutex("DVCGIMutexWriteLog");
  ASSERT_TRUE(mutex.IsValid());
  const char* root = std::getenv("DORVANE_ROOT");
  ASSERT_NE(root, nullptr);
  struct stat info;
  ASSERT_EQ(stat((std::string(root) + "/locks").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0750u);
  EXPECT_EQ(stat((std::string(root) + "/locks/DVCGIMutexWriteLog").c_str(), &info), 0);
}

#endif

}  // namespace
}  // namespace platform
