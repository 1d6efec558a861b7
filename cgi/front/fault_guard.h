// The fault guard of dvcgi: runs the request so that a processor fault inside it (a bad
// memory access, an arithmetic fault, an illegal instruction) returns to the guard instead
// of ending the process.
#pragma once

namespace dv {

// Installs the process's fault handlers; main calls it once before the executive thread
// starts. POSIX: SIGSEGV, SIGBUS, SIGFPE and SIGILL, handled on an alternate stack; a
// fault outside a guard goes on to the handler that was installed before (a sanitizer's)
// or to the default action. Windows: a vectored exception handler that takes the
// processor exceptions of a guarded thread and lets every other exception pass. 1, or 0
// when the handlers could not be installed.
[[nodiscard]] int InstallFaultHandlers();

// Runs `body(argument)` on the calling thread inside the guard: 1 when it returned, 0 when
// a processor fault ended it. After a fault the body's frames are abandoned where they
// stood (no destructor runs) and `*fault` (when not null) holds the signal number (POSIX)
// or the exception code (Windows). Guards do not nest; each thread has its own.
[[nodiscard]] int RunGuarded(void (*body)(void*), void* argument, unsigned* fault);

}  // namespace dv
