// Test hooks of dvcgi: points of the request road where a test makes the executive thread
// fault or sleep, so that the fault guard and the watchdog can be tried on the real
// program. They exist only in builds made with DV_TEST_HOOKS (Debug builds), never in a
// release build.
#pragma once

namespace dv {

// The points of the request road that have a hook.
enum class TestHookPoint {
  kInput,  // after the input and the paths were read, before the connection
  kRun,    // where the found WWW object is run, logged on
};

#if defined(DV_TEST_HOOKS)
// Acts when DVCGI_TEST_HOOK names this point and an action, "input:fault" or "run:sleep":
// fault (a write to an invalid address), divide (an integer division by zero), illegal
// (an illegal instruction) or sleep (sleeps until the process ends). Anything else does
// nothing.
void RunTestHook(TestHookPoint point);
#else
inline void RunTestHook(TestHookPoint /*point*/) {}
#endif

}  // namespace dv
