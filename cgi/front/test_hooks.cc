// Test hooks of dvcgi (DV_TEST_HOOKS builds only): the faults and the sleep that a test asks
// for through DVCGI_TEST_HOOK.
#include "cgi/front/test_hooks.h"

#if defined(DV_TEST_HOOKS)

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace dv {
namespace {

constexpr char kHookVariable[] = "DVCGI_TEST_HOOK";

struct PointName {
  TestHookPoint point;
  const char* name;
};
constexpr PointName kPointNames[] = {
    {TestHookPoint::kInput, "input"},
    {TestHookPoint::kRun, "run"},
};

// Written through, so that the compiler keeps the faulting store. The address is not null:
// a null store would be caught by the sanitizers before it faults.
volatile uintptr_t g_invalid_address = 16;

void WriteToInvalidAddress() {
  *reinterpret_cast<volatile int*>(g_invalid_address) = 1;
}

// In assembly, so that no sanitizer intercepts the division before the processor faults.
void DivideByZero() {
  unsigned zero = 0;
  unsigned quotient;
  __asm__ volatile("xorl %%edx, %%edx\n\tmovl $1, %%eax\n\tdivl %1"
                   : "=a"(quotient)
                   : "c"(zero)
                   : "edx");
  (void)quotient;
}

void IllegalInstruction() {
  __asm__ volatile("ud2");
}

void SleepForever() {
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

struct Action {
  const char* name;
  void (*run)();
};
constexpr Action kActions[] = {
    {"fault", WriteToInvalidAddress},
    {"divide", DivideByZero},
    {"illegal", IllegalInstruction},
    {"sleep", SleepForever},
};

}  // namespace

void RunTestHook(TestHookPoint point) {
  const char* hook = std::getenv(kHookVariable);
  if (hook == nullptr) return;
  const char* colon = std::strchr(hook, ':');
  if (colon == nullptr) return;
  size_t point_length = static_cast<size_t>(colon - hook);
  for (const PointName& entry : kPointNames) {
    if (entry.point != point) continue;
    if (std::strlen(entry.name) != point_length ||
        std::strncmp(entry.name, hook, point_length) != 0) {
      return;
    }
    for (const Action& action : kActions) {
      if (std::strcmp(action.name, colon + 1) == 0) action.run();
    }
  }
}

}  // namespace dv

#endif  // DV_TEST_HOOKS
