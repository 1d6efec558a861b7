// The fault guard on Windows: a vectored exception handler that turns a processor
// exception of a guarded thread into a jump back to the thread's guard.
#include <windows.h>

#include <csetjmp>
#include <cstdint>

#include "cgi/front/fault_guard.h"

#if !defined(__i386__)
#error "the fault guard redirects the 32-bit x86 context (Eip, Esp)"
#endif

namespace dv {
namespace {

// The exceptions the processor raises for a faulting instruction. Software exceptions
// (RaiseException, debugger notices) are never taken.
constexpr DWORD kProcessorExceptions[] = {
    EXCEPTION_ACCESS_VIOLATION,      EXCEPTION_ARRAY_BOUNDS_EXCEEDED,
    EXCEPTION_DATATYPE_MISALIGNMENT, EXCEPTION_FLT_DENORMAL_OPERAND,
    EXCEPTION_FLT_DIVIDE_BY_ZERO,    EXCEPTION_FLT_INEXACT_RESULT,
    EXCEPTION_FLT_INVALID_OPERATION, EXCEPTION_FLT_OVERFLOW,
    EXCEPTION_FLT_STACK_CHECK,       EXCEPTION_FLT_UNDERFLOW,
    EXCEPTION_ILLEGAL_INSTRUCTION,   EXCEPTION_IN_PAGE_ERROR,
    EXCEPTION_INT_DIVIDE_BY_ZERO,    EXCEPTION_INT_OVERFLOW,
    EXCEPTION_PRIV_INSTRUCTION,      EXCEPTION_STACK_OVERFLOW,
};

// Bytes the handler leaves below the faulting stack pointer before the jump runs there.
constexpr DWORD kRedZone = 256;

thread_local jmp_buf* t_guard = nullptr;
thread_local DWORD t_fault = 0;

bool IsProcessorException(DWORD code) {
  for (DWORD entry : kProcessorExceptions) {
    if (entry == code) return true;
  }
  return false;
}

// Where a faulting guarded thread goes on: outside the exception dispatch, as an ordinary
// function on its own stack, from which the jump to the guard is safe.
[[noreturn]] void ReturnToGuard() {
  jmp_buf* guard = t_guard;
  t_guard = nullptr;
  longjmp(*guard, 1);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  if (t_guard == nullptr || info == nullptr || info->ExceptionRecord == nullptr ||
      !IsProcessorException(info->ExceptionRecord->ExceptionCode)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  t_fault = info->ExceptionRecord->ExceptionCode;
  CONTEXT* context = info->ContextRecord;
  // A stack overflow leaves little room: the jump then runs right at the stack pointer.
  DWORD room = t_fault == EXCEPTION_STACK_OVERFLOW ? 0 : kRedZone;
  // The stack as a call would leave it: aligned, with a slot for the return address.
  context->Esp = ((context->Esp - room) & ~static_cast<DWORD>(15)) - sizeof(DWORD);
  context->Eip = static_cast<DWORD>(reinterpret_cast<uintptr_t>(&ReturnToGuard));
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

int InstallFaultHandlers() {
  return AddVectoredExceptionHandler(1, OnException) != nullptr ? 1 : 0;
}

int RunGuarded(void (*body)(void*), void* argument, unsigned* fault) {
  jmp_buf guard;
  if (setjmp(guard) != 0) {
    if (fault != nullptr) *fault = static_cast<unsigned>(t_fault);
    return 0;
  }
  t_guard = &guard;
  body(argument);
  t_guard = nullptr;
  return 1;
}

}  // namespace dv
