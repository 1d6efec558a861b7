// A thread that main starts and watches: started, awaited with a time limit, and stopped
// where it stands when it overran the limit.
#pragma once

#include <cstdint>
#include <memory>

namespace dv {

// Owns the thread's handle. The object must outlive the thread unless Release was called.
// Not copyable.
class WatchedThread {
 public:
  WatchedThread();
  // Releases the handle; a thread that still runs goes on.
  ~WatchedThread();
  WatchedThread(const WatchedThread&) = delete;
  WatchedThread& operator=(const WatchedThread&) = delete;

  // Starts `routine(argument)` on a new thread with the default stack: true when started.
  bool Start(void (*routine)(void*), void* argument);

  // Waits at most `timeout_ms` milliseconds for the thread to end: true when it ended
  // (its handle is then closed), false at the time-out.
  bool Wait(uint32_t timeout_ms);

  // Stops the running thread where it stands, without its cooperation: Windows suspends it;
  // POSIX systems park it in a signal handler that never returns. True once it has
  // stopped (within kThreadStopWaitMs). A stopped thread may hold any lock it held then.
  bool Stop();

  // Ends a stopped thread with `exit_code`: true when it was ended. POSIX threads cannot
  // be ended alone (false): the process ends instead.
  bool Terminate(int exit_code);

#if !defined(_WIN32)
  // Watches the calling thread instead of a new one, and starts no thread unless its time
  // runs out: a timer signals the caller after `timeout_ms` milliseconds unless EndWatch
  // came first. The signal stops the caller at the first point where the C library's state
  // is whole (in the program's own code, or waiting in a system call; looked at every
  // kSafePointRetryMs) and there starts the watchdog's thread, with a small stack
  // (kWatchdogStackSize), which calls `on_timeout(*this)`; Stop then says the caller is
  // stopped. Should the caller stay inside the C library for kThreadStopWaitMs, or the
  // thread not start, `on_timeout` runs in the caller's signal handler instead, where Stop
  // says false and only what a signal handler may do is safe. True when the watch started;
  // one watch per process. The object must live until the process ends.
  bool WatchCaller(uint32_t timeout_ms, void (*on_timeout)(WatchedThread&));
  // The watched work is done: from now on the time-out never acts.
  void EndWatch();
#endif

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Ends the process at once with `exit_code`: no exit handlers, no static destructors, no
// flushing of the C streams and no heap use (a stopped thread may hold their locks).
// Whatever must be cleaned up is the caller's, before.
[[noreturn]] void EndProcessNow(int exit_code);

#if !defined(_WIN32)
// Ends the process with `exit_code` once `ms` milliseconds have passed (at once for 0),
// whatever its threads are doing then: a timer signal whose handler only calls _exit, and
// nothing on the heap, so that a step that blocks on a lock a stopped thread holds cannot
// keep the process alive. True when the timer is set. Replaces an earlier deadline.
bool EndProcessAfter(uint32_t ms, int exit_code);
#endif

}  // namespace dv
