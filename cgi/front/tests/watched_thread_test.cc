// The watch of the calling thread: the watchdog acts once at the time-out, and never after
// EndWatch, also though EndWatch no longer wakes it and it wakes at the time-out anyway. The
// deadline of a time-out's last steps ends a process whose threads are all stuck.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <thread>

#include "cgi/front/watched_thread.h"

namespace dv {
namespace {

// What the time-out did; the test's watchdog only counts, it does not stop the caller.
std::atomic<int> g_timeouts{0};

// The watches stay reachable until the process ends, as dvcgi's does: a watchdog may be on
// its way out after the test.
WatchedThread* g_watches[3];

void CountTimeout(WatchedThread& /*executive*/) {
  g_timeouts.fetch_add(1);
}

struct WatchCase {
  const char* name;
  uint32_t timeout_ms;
  bool end_before_timeout;  // EndWatch right after the watch starts
  int timeouts_expected;
};

TEST(WatchedThreadTest, TheWatchdogActsAtTheTimeOutUnlessTheWatchEnded) {
  const WatchCase cases[] = {
      {"ended at once, time-out later", 40, true, 0},
      {"a time-out of 0, never ended", 0, false, 1},
      {"never ended", 40, false, 1},
  };
  static_assert(std::size(cases) <= std::size(g_watches));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const WatchCase& c = cases[i];
    SCOPED_TRACE(c.name);
    g_timeouts.store(0);
    WatchedThread* watch = g_watches[i] = new WatchedThread();
    ASSERT_TRUE(watch->WatchCaller(c.timeout_ms, CountTimeout));
    if (c.end_before_timeout) watch->EndWatch();
    // Past the time-out by far: a watchdog that would act has acted by then.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    if (c.timeouts_expected > 0) {
      while (g_timeouts.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(c.timeout_ms * 5 + 100));
    }
    EXPECT_EQ(g_timeouts.load(), c.timeouts_expected);
    // A watch that has acted is not acted on again by a late EndWatch.
    watch->EndWatch();
    EXPECT_EQ(g_timeouts.load(), c.timeouts_expected);
  }
}

// Never unlocked: a thread that takes it waits for good.
pthread_mutex_t g_never_unlocked = PTHREAD_MUTEX_INITIALIZER;

void* WaitForGood(void* /*unused*/) {
  pthread_mutex_lock(&g_never_unlocked);
  return nullptr;
}

// A deadline and the exit code it ends the process with.
struct DeadlineCase {
  const char* name;
  uint32_t ms;
  int exit_code;
};

TEST(WatchedThreadTest, TheDeadlineEndsAProcessWhoseThreadsAreStuck) {
  const DeadlineCase cases[] = {{"at once", 0, 3}, {"after 50 ms", 50, 7}, {"after 1.2 s", 1200, 0}};
  for (const DeadlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A second thread stuck on a lock that the first holds, then the first stuck too: as
      // a watchdog whose helper cannot start while the stopped request holds the heap's lock.
      pthread_mutex_lock(&g_never_unlocked);
      pthread_t stuck;
      if (pthread_create(&stuck, nullptr, WaitForGood, nullptr) != 0) _exit(90);
      if (!EndProcessAfter(c.ms, c.exit_code)) _exit(91);
      for (;;) pause();
    }
    int status = 0;
    pid_t ended = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the process did not end";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
  }
}

}  // namespace
}  // namespace dv
