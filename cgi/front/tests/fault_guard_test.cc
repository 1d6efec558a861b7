// The fault guard: processor faults of each kind inside a guard come back to it with their
// signal or exception code, on the main thread and on a thread of its own, again and
// again; a body that returns is left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "cgi/front/fault_guard.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <csignal>
#endif

namespace dv {
namespace {

volatile uintptr_t g_invalid_address = 16;

void WriteToInvalidAddress(void*) {
  *reinterpret_cast<volatile int*>(g_invalid_address) = 1;
}

void DivideByZero(void*) {
  unsigned zero = 0;
  unsigned quotient;
  __asm__ volatile("xorl %%edx, %%edx\n\tmovl $1, %%eax\n\tdivl %1"
                   : "=a"(quotient)
                   : "c"(zero)
                   : "edx");
  (void)quotient;
}

void IllegalInstruction(void*) {
  __asm__ volatile("ud2");
}

void CountCall(void* counter) {
  ++*static_cast<int*>(counter);
}

struct FaultCase {
  const char* name;
  void (*body)(void*);
  unsigned fault;
};

#if defined(_WIN32)
const FaultCase kFaults[] = {
    {"invalid write", WriteToInvalidAddress, EXCEPTION_ACCESS_VIOLATION},
    {"division by zero", DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO},
    {"illegal instruction", IllegalInstruction, EXCEPTION_ILLEGAL_INSTRUCTION},
};
#else
const FaultCase kFaults[] = {
    {"invalid write", WriteToInvalidAddress, SIGSEGV},
    {"division by zero", DivideByZero, SIGFPE},
    {"illegal instruction", IllegalInstruction, SIGILL},
};
#endif

class FaultGuardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(InstallFaultHandlers(), 1); }
};

TEST_F(FaultGuardTest, EveryFaultReturnsToTheGuardWithItsCode) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    unsigned fault = 0;
    EXPECT_EQ(RunGuarded(c.body, nullptr, &fault), 0);
    EXPECT_EQ(fault, c.fault);
  }
}

TEST_F(FaultGuardTest, AThreadOfItsOwnIsGuardedAgainAndAgain) {
  int faults = 0;
  int calls = 0;
  std::thread worker([&] {
    for (int round = 0; round < 3; ++round) {
      for (const FaultCase& c : kFaults) {
        if (RunGuarded(c.body, nullptr, nullptr) == 0) ++faults;
      }
      EXPECT_EQ(RunGuarded(CountCall, &calls, nullptr), 1);
    }
  });
  worker.join();
  EXPECT_EQ(faults, 3 * static_cast<int>(sizeof kFaults / sizeof kFaults[0]));
  EXPECT_EQ(calls, 3);
}

TEST_F(FaultGuardTest, ABodyThatReturnsKeepsTheFaultUntouched) {
  int calls = 0;
  unsigned fault = 77;
  EXPECT_EQ(RunGuarded(CountCall, &calls, &fault), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fault, 77u);
}

}  // namespace
}  // namespace dv
