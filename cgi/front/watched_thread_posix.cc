// The watched thread on POSIX systems: pthreads, a timed wait on a condition variable, and
// a park signal that stops the thread in its handler. The watch of the calling thread
// starts no thread until its time runs out: a timer signal then stops the caller at the
// first point where the C library's own state is whole, and only there starts the
// watchdog's thread.
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "cgi/front/front_limits.h"
#include "cgi/front/safe_point.h"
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

// ---- The caller's watch ----

// The signal of the watch's timer, sent to the watched thread alone.
int TimeoutSignal() {
  return SIGRTMIN + 1;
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
  // The watch of the calling thread (WatchCaller): its timer, what it does when the time
  // runs out, and how far it got.
  WatchedThread* owner = nullptr;
  void (*on_timeout)(WatchedThread&) = nullptr;
  timer_t timer{};
  bool timer_made = false;
  // Set by EndWatch, or once the time-out acts: later signals of the timer do nothing.
  std::atomic<bool> watch_over{false};
  // The caller stopped itself at a safe point: the watchdog's Stop finds it so.
  std::atomic<bool> caller_stopped{false};
  // Milliseconds the time-out has waited for the caller to reach a safe point.
  uint32_t safe_point_wait_ms = 0;
  // The caller's signal mask as the time-out found it: the watchdog's thread runs with it.
  sigset_t caller_mask;
  // The memory page's size, taken when the watch starts (the handler may not ask for it).
  uintptr_t page_size = 4096;

  // Sets the timer off `ms` milliseconds from now (a value of 0 would disarm it: the
  // shortest time instead). Safe in a signal handler.
  bool Arm(uint32_t ms) {
    itimerspec time;
    std::memset(&time, 0, sizeof time);
    time.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    time.it_value.tv_nsec = ms == 0 ? 1 : static_cast<long>(ms % 1000) * 1000000L;
    return timer_settime(timer, 0, &time, nullptr) == 0;
  }

  // The watchdog's thread: on_timeout with the caller stopped.
  static void* Watch(void* self) {
    Impl* impl = static_cast<Impl*>(self);
    pthread_sigmask(SIG_SETMASK, &impl->caller_mask, nullptr);
    impl->on_timeout(*impl->owner);
    return nullptr;
  }

  // The watch in progress (one per process): the time-out signal's handler finds it here.
  static std::atomic<Impl*> watching;
  // The timer's signal, on the watched thread.
  static void OnTimeout(int signal, siginfo_t* info, void* context);
  static bool InstallTimeoutHandler();

  static void* Main(void* self) {
    Impl* impl = static_cast<Impl*>(self);
    impl->routine(impl->argument);
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->ended = true;
    impl->ended_signal.notify_all();
    return nullptr;
  }
};

std::atomic<WatchedThread::Impl*> WatchedThread::Impl::watching{nullptr};

void WatchedThread::Impl::OnTimeout(int /*signal*/, siginfo_t* /*info*/, void* context) {
  Impl* impl = watching.load();
  if (impl == nullptr || impl->watch_over.load()) return;
  const ucontext_t& interrupted = *static_cast<const ucontext_t*>(context);
  if (!InterruptedAtSafePoint(interrupted, impl->page_size)) {
    if (impl->safe_point_wait_ms < kThreadStopWaitMs && impl->Arm(kSafePointRetryMs)) {
      impl->safe_point_wait_ms += kSafePointRetryMs;
      return;
    }
    // Still inside the C library: the caller is not stopped and no thread may start, so
    // the time-out acts here, with what a signal handler may do (Stop says false).
    impl->watch_over.store(true);
    impl->on_timeout(*impl->owner);
    return;
  }
  impl->watch_over.store(true);
  impl->caller_mask = interrupted.uc_sigmask;
  impl->caller_stopped.store(true);
  pthread_t watchdog;
  pthread_attr_t attributes;
  bool started = pthread_attr_init(&attributes) == 0;
  if (started) {
    started = pthread_attr_setstacksize(&attributes, kWatchdogStackSize) == 0 &&
              pthread_create(&watchdog, &attributes, &Impl::Watch, impl) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!started) {
    impl->caller_stopped.store(false);
    impl->on_timeout(*impl->owner);
    return;
  }
  pthread_detach(watchdog);
  // Stopped here until the process ends: every signal stays blocked in this handler.
  for (;;) pause();
}

bool WatchedThread::Impl::InstallTimeoutHandler() {
  static const bool installed = [] {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &OnTimeout;
    // Restarted: a late signal that finds the watch over must not cut a call short.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigfillset(&action.sa_mask);
    return sigaction(TimeoutSignal(), &action, nullptr) == 0;
  }();
  return installed;
}

WatchedThread::WatchedThread() : impl_(std::make_unique<Impl>()) {}

WatchedThread::~WatchedThread() {
  if (impl_->owner != nullptr) {
    EndWatch();
    Impl* self = impl_.get();
    Impl::watching.compare_exchange_strong(self, nullptr);
    return;
  }
  if (impl_->started && !impl_->joined) pthread_detach(impl_->thread);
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
  // The watched caller stops itself, at a safe point, before the watchdog runs.
  if (impl_->owner != nullptr) return impl_->caller_stopped.load();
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
  if (impl_->started || Impl::watching.load() != nullptr || !Impl::InstallTimeoutHandler()) {
    return false;
  }
  sigevent event;
  std::memset(&event, 0, sizeof event);
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = TimeoutSignal();
  event._sigev_un._tid = gettid();
  if (timer_create(CLOCK_MONOTONIC, &event, &impl_->timer) != 0) return false;
  impl_->timer_made = true;
  impl_->page_size = static_cast<uintptr_t>(getpagesize());
  impl_->owner = this;
  impl_->on_timeout = on_timeout;
  impl_->started = true;
  Impl::watching.store(impl_.get());
  if (impl_->Arm(timeout_ms)) return true;
  Impl::watching.store(nullptr);
  impl_->started = false;
  impl_->owner = nullptr;
  timer_delete(impl_->timer);
  impl_->timer_made = false;
  return false;
}

void WatchedThread::EndWatch() {
  impl_->watch_over.store(true);
  // The timer goes with the watch: its signal would cut the caller's next wait short.
  if (impl_->timer_made) timer_delete(impl_->timer);
  impl_->timer_made = false;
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
