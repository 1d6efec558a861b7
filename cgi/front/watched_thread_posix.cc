// The watched thread on POSIX systems: pthreads, a timed wait on a condition variable, and
// a park signal that stops the thread in its handler.
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "cgi/front/front_limits.h"
#include "cgi/front/watched_thread.h"

namespace dv {
namespace {

// Set by the park handler once the thread that received it has stopped.
std::atomic<bool> g_parked{false};

// The park handler: the thread stays here until the process ends.
void OnPark(int /*signal*/) {
  g_parked.store(true);
  for (;;) pause();
}

// The exit code of the deadline's end (EndProcessAfter).
volatile sig_atomic_t g_deadline_exit_code = 0;

void OnDeadline(int /*signal*/) {
  _exit(g_deadline_exit_code);
}

int ParkSignal() {
  return SIGRTMIN;
}

bool InstallParkHandler() {
  static const bool installed = [] {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnPark;
    sigfillset(&action.sa_mask);
    return sigaction(ParkSignal(), &action, nullptr) == 0;
  }();
  return installed;
}

}  // namespace

struct WatchedThread::Impl {
  pthread_t thread{};
  bool started = false;
  bool joined = false;
  void (*routine)(void*) = nullptr;
  void* argument = nullptr;
  std::mutex mutex;
  std::condition_variable ended_signal;
  bool ended = false;
  // The watch of the calling thread (WatchCaller): the watchdog's thread, its time and
  // what it does when the time runs out.
  WatchedThread* owner = nullptr;
  pthread_t watchdog{};
  uint32_t timeout_ms = 0;
  void (*on_timeout)(WatchedThread&) = nullptr;

  static void* Watch(void* self) {
    Impl* impl = static_cast<Impl*>(self);
    {
      std::unique_lock<std::mutex> lock(impl->mutex);
      if (impl->ended_signal.wait_for(lock, std::chrono::milliseconds(impl->timeout_ms),
                                      [impl] { return impl->ended; })) {
        return nullptr;
      }
    }
    impl->on_timeout(*impl->owner);
    return nullptr;
  }

  static void* Main(void* self) {
    Impl* impl = static_cast<Impl*>(self);
    impl->routine(impl->argument);
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->ended = true;
    impl->ended_signal.notify_all();
    return nullptr;
  }
};

WatchedThread::WatchedThread() : impl_(std::make_unique<Impl>()) {}

WatchedThread::~WatchedThread() {
  if (impl_->started && !impl_->joined && impl_->owner == nullptr) pthread_detach(impl_->thread);
}

bool WatchedThread::Start(void (*routine)(void*), void* argument) {
  if (impl_->started || !InstallParkHandler()) return false;
  impl_->routine = routine;
  impl_->argument = argument;
  if (pthread_create(&impl_->thread, nullptr, &Impl::Main, impl_.get()) != 0) return false;
  impl_->started = true;
  return true;
}

bool WatchedThread::Wait(uint32_t timeout_ms) {
  if (!impl_->started) return true;
  {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    if (!impl_->ended_signal.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                      [this] { return impl_->ended; })) {
      return false;
    }
  }
  if (!impl_->joined) pthread_join(impl_->thread, nullptr);
  impl_->joined = true;
  return true;
}

bool WatchedThread::Stop() {
  if (!impl_->started || impl_->joined) return false;
  g_parked.store(false);
  if (pthread_kill(impl_->thread, ParkSignal()) != 0) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kThreadStopWaitMs);
  while (!g_parked.load()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool WatchedThread::WatchCaller(uint32_t timeout_ms, void (*on_timeout)(WatchedThread&)) {
  if (impl_->started || !InstallParkHandler()) return false;
  impl_->thread = pthread_self();
  impl_->owner = this;
  impl_->timeout_ms = timeout_ms;
  impl_->on_timeout = on_timeout;
  // Started before the watchdog runs, so that even a time-out of 0 finds it so.
  impl_->started = true;
  pthread_attr_t attributes;
  bool created = pthread_attr_init(&attributes) == 0;
  if (created) {
    created = pthread_attr_setstacksize(&attributes, kWatchdogStackSize) == 0 &&
              pthread_create(&impl_->watchdog, &attributes, &Impl::Watch, impl_.get()) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!created) {
    impl_->started = false;
    return false;
  }
  // The watched thread is the caller: it is never joined, and the watchdog is detached
  // (it ends on its own after EndWatch, or ends the process).
  pthread_detach(impl_->watchdog);
  return true;
}

void WatchedThread::EndWatch() {
  // The watchdog is not woken: should it wake at the time-out, it finds the watch ended and
  // does nothing; in practice the process has ended long before. Waking it would cost every
  // request a futex call and the wake-up of a thread on another processor.
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->ended = true;
}

bool WatchedThread::Terminate(int /*exit_code*/) {
  return false;
}

void EndProcessNow(int exit_code) {
  _exit(exit_code);
}

bool EndProcessAfter(uint32_t ms, int exit_code) {
  g_deadline_exit_code = exit_code;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnDeadline;
  sigfillset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, nullptr) != 0) return false;
  itimerval timer;
  std::memset(&timer, 0, sizeof timer);
  timer.it_value.tv_sec = static_cast<time_t>(ms / 1000);
  // A value of 0 would disarm the timer: the shortest time instead.
  timer.it_value.tv_usec = ms == 0 ? 1 : static_cast<suseconds_t>((ms % 1000) * 1000);
  return setitimer(ITIMER_REAL, &timer, nullptr) == 0;
}

}  // namespace dv
