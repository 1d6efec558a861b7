// The fault guard on POSIX systems: signal handlers on an alternate stack that jump back
// to the guard of the faulting thread with siglongjmp.
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "cgi/front/fault_guard.h"
#include "cgi/front/front_limits.h"

namespace dv {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kFaultSignalCount = sizeof kFaultSignals / sizeof kFaultSignals[0];

// The handlers that were installed before ours, by signal.
struct sigaction g_previous[kFaultSignalCount];

// The guard of this thread while RunGuarded runs its body, and the fault that ended it.
thread_local sigjmp_buf* t_guard = nullptr;
thread_local volatile sig_atomic_t t_fault = 0;

// Passes a fault outside any guard on: to the handler before ours, else to the default
// action, which the signal raised again meets when this handler returns.
void PassOn(int signal_number, siginfo_t* info, void* context) {
  for (int i = 0; i < kFaultSignalCount; ++i) {
    if (kFaultSignals[i] != signal_number) continue;
    const struct sigaction& previous = g_previous[i];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
      previous.sa_sigaction(signal_number, info, context);
      return;
    }
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal_number);
      return;
    }
  }
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void OnFault(int signal_number, siginfo_t* info, void* context) {
  sigjmp_buf* guard = t_guard;
  if (guard == nullptr) {
    PassOn(signal_number, info, context);
    return;
  }
  t_guard = nullptr;
  t_fault = signal_number;
  siglongjmp(*guard, 1);
}

// The thread's alternate signal stack for the time of a guard: the one it has (a sanitizer
// gives each thread one), or one of our own that is removed again afterwards.
class AlternateStack {
 public:
  AlternateStack() {
    stack_t current;
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    memory_ = std::malloc(kFaultStackSize);
    if (memory_ == nullptr) return;
    stack_t own;
    std::memset(&own, 0, sizeof own);
    own.ss_sp = memory_;
    own.ss_size = kFaultStackSize;
    if (sigaltstack(&own, nullptr) != 0) {
      std::free(memory_);
      memory_ = nullptr;
    }
  }
  ~AlternateStack() {
    if (memory_ == nullptr) return;
    stack_t off;
    std::memset(&off, 0, sizeof off);
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    std::free(memory_);
  }
  AlternateStack(const AlternateStack&) = delete;
  AlternateStack& operator=(const AlternateStack&) = delete;

 private:
  void* memory_ = nullptr;
};

}  // namespace

int InstallFaultHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  int ok = 1;
  for (int i = 0; i < kFaultSignalCount; ++i) {
    if (sigaction(kFaultSignals[i], &action, &g_previous[i]) != 0) ok = 0;
  }
  return ok;
}

int RunGuarded(void (*body)(void*), void* argument, unsigned* fault) {
  AlternateStack stack;
  sigjmp_buf guard;
  // The signal mask is saved with the guard, so that the jump unblocks the signal again.
  if (sigsetjmp(guard, 1) != 0) {
    if (fault != nullptr) *fault = static_cast<unsigned>(t_fault);
    return 0;
  }
  t_guard = &guard;
  body(argument);
  t_guard = nullptr;
  return 1;
}

}  // namespace dv
