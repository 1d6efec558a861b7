// The watch of the calling thread: the time-out acts once, on a thread of its own with the
// caller stopped, wherever the caller stands (its own code, a wait in a system call, the
// heap), and never after EndWatch. The deadline of a time-out's last steps ends a process
// whose threads are all stuck.
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

#include "cgi/front/watched_thread.h"

namespace dv {
namespace {

// ---- The watch, in a child process each (the time-out stops the caller for good) ----

// The child's end of the pipe to the test, the watched thread, and a counter its own code
// spins on.
int g_report_pipe = -1;
pthread_t g_caller;
std::atomic<uint64_t> g_spins{0};

// The time-out as a watch reports it: 's' when the caller was stopped and this is another
// thread, then 'h' when the heap serves a thousand blocks; the child ends with 0.
void ReportTimeout(WatchedThread& executive) {
  std::string report;
  report += executive.Stop() && !pthread_equal(pthread_self(), g_caller) ? 's' : 'n';
  bool heap_whole = true;
  for (int i = 0; i < 1000 && heap_whole; ++i) {
    void* block = std::malloc(static_cast<size_t>(16 + i));
    heap_whole = block != nullptr;
    if (block != nullptr) std::memset(block, i, static_cast<size_t>(16 + i));
    std::free(block);
  }
  if (heap_whole) report += 'h';
  (void)!write(g_report_pipe, report.data(), report.size());
  _exit(0);
}

// Where the caller is when the time runs out.
enum class CallerDoes {
  kEndsTheWatch,    // EndWatch at once, then sleeps past the time-out and ends with 5
  kSpinsInOwnCode,  // a loop of its own
  kReadsAPipe,      // blocked in read() on a pipe nobody writes
  kSleeps,          // in nanosleep
  kAllocates,       // malloc and free in a loop, mostly inside the C library's heap
};

struct WatchCase {
  const char* name;
  uint32_t timeout_ms;
  CallerDoes caller;
  const char* report;  // what the time-out reported ("" for none)
  int exit_code;
};

[[noreturn]] void RunWatchedChild(const WatchCase& c) {
  g_caller = pthread_self();
  static WatchedThread watch;
  if (!watch.WatchCaller(c.timeout_ms, ReportTimeout)) _exit(90);
  switch (c.caller) {
    case CallerDoes::kEndsTheWatch:
      watch.EndWatch();
      std::this_thread::sleep_for(std::chrono::milliseconds(c.timeout_ms * 5 + 100));
      _exit(5);
    case CallerDoes::kSpinsInOwnCode:
      for (;;) g_spins.fetch_add(1, std::memory_order_relaxed);
    case CallerDoes::kReadsAPipe: {
      int unread[2];
      if (pipe(unread) != 0) _exit(91);
      char byte;
      for (;;) (void)!read(unread[0], &byte, 1);
    }
    case CallerDoes::kSleeps:
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(10));
    case CallerDoes::kAllocates:
      for (;;) {
        void* volatile block = std::malloc(static_cast<size_t>(64 + g_spins++ % 4000));
        std::free(block);
      }
  }
  _exit(92);
}

TEST(WatchedThreadTest, TheTimeOutStopsTheCallerWhereverItStandsUnlessTheWatchEnded) {
  const WatchCase cases[] = {
      {"ended at once, time-out later", 40, CallerDoes::kEndsTheWatch, "", 5},
      {"a time-out of 0", 0, CallerDoes::kSpinsInOwnCode, "sh", 0},
      {"spinning in its own code", 40, CallerDoes::kSpinsInOwnCode, "sh", 0},
      {"blocked reading a pipe", 40, CallerDoes::kReadsAPipe, "sh", 0},
      {"asleep", 40, CallerDoes::kSleeps, "sh", 0},
      {"allocating and freeing", 40, CallerDoes::kAllocates, "sh", 0},
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      g_report_pipe = report[1];
      RunWatchedChild(c);
    }
    close(report[1]);
    // Read until the child has ended (its end of the pipe closes with it), for 10 s at most.
    std::string reported;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      pollfd readable{report[0], POLLIN, 0};
      if (poll(&readable, 1, 50) == 1) {
        char buffer[16];
        ssize_t got = read(report[0], buffer, sizeof buffer);
        if (got <= 0) break;
        reported.append(buffer, static_cast<size_t>(got));
      } else if (std::chrono::steady_clock::now() >= deadline) {
        kill(child, SIGKILL);
        break;
      }
    }
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
    // Once: a second report would follow the first before the child ends.
    EXPECT_EQ(reported, c.report);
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
  const DeadlineCase cases[] = {
      {"at once", 0, 3}, {"after 50 ms", 50, 7}, {"after 1.2 s", 1200, 0}};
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
