// The host's debug hook, bound once by name in the running program (a host without it,
// such as a test, gets no debug lines).
#include "host_debug_log.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace dv::inet {
namespace {

using DebugHook = void (*)(const char* format, ...);

DebugHook FindHook() {
#if defined(_WIN32)
  FARPROC found = GetProcAddress(GetModuleHandleW(nullptr), "?log_dvinet_debug@@YAXPBDZZ");
  return reinterpret_cast<DebugHook>(reinterpret_cast<void*>(found));
#else
  return reinterpret_cast<DebugHook>(dlsym(RTLD_DEFAULT, "log_dvinet_debug"));
#endif
}

}  // namespace

void DebugLine(const char* format, const char* argument) {
  static const DebugHook hook = FindHook();
  if (hook != nullptr) hook(format, argument == nullptr ? "" : argument);
}

}  // namespace dv::inet
