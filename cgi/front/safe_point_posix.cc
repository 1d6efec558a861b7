// Where a signal interrupted a thread, read from the signal's context: the program
// counter and the system call registers of x86-64 and AArch64 Linux.
#include "cgi/front/safe_point.h"

#include <sys/mman.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstring>

// The bounds of the program's own image (GNU linkers define both): code there is the
// program's, not the C library's.
extern "C" char __executable_start[];
extern "C" char etext[];

namespace dv {
namespace {

// What a signal found the interrupted thread doing: its program counter, the register
// that holds a system call's number while the call is restarted, and the one that holds
// what a call returned.
struct InterruptedPoint {
  const unsigned char* pc;
  long long call_number;
  long long call_result;
};

#if defined(__x86_64__)
constexpr unsigned char kSystemCallInstruction[] = {0x0f, 0x05};  // syscall
InterruptedPoint ReadInterruptedPoint(const ucontext_t& context) {
  const greg_t* registers = context.uc_mcontext.gregs;
  return {reinterpret_cast<const unsigned char*>(registers[REG_RIP]), registers[REG_RAX],
          registers[REG_RAX]};
}
#elif defined(__aarch64__)
constexpr unsigned char kSystemCallInstruction[] = {0x01, 0x00, 0x00, 0xd4};  // svc #0
InterruptedPoint ReadInterruptedPoint(const ucontext_t& context) {
  return {reinterpret_cast<const unsigned char*>(context.uc_mcontext.pc),
          static_cast<long long>(context.uc_mcontext.regs[8]),
          static_cast<long long>(context.uc_mcontext.regs[0])};
}
#else
#error "the safe point check reads the interrupted program counter of this processor"
#endif

// The heap's own system calls: they never wait, so a signal that finds one is inside the
// heap's code.
constexpr long kHeapSystemCalls[] = {SYS_brk,    SYS_mmap,     SYS_munmap,
                                     SYS_mremap, SYS_mprotect, SYS_madvise};

// Whether the system call instruction stands at `code`, read only where it is mapped: the
// page of `known` (the interrupted counter) is, a neighbouring page is asked for (mincore
// fails on an unmapped one). Safe in a signal handler.
bool IsSystemCallAt(const unsigned char* code, const unsigned char* known, uintptr_t page_size) {
  constexpr size_t kLength = sizeof kSystemCallInstruction;
  const uintptr_t known_page = reinterpret_cast<uintptr_t>(known) & ~(page_size - 1);
  const uintptr_t ends[] = {reinterpret_cast<uintptr_t>(code),
                            reinterpret_cast<uintptr_t>(code) + kLength - 1};
  for (uintptr_t byte : ends) {
    const uintptr_t page = byte & ~(page_size - 1);
    unsigned char resident;
    if (page != known_page && mincore(reinterpret_cast<void*>(page), 1, &resident) != 0) {
      return false;
    }
  }
  return std::memcmp(code, kSystemCallInstruction, kLength) == 0;
}

}  // namespace

bool InterruptedAtSafePoint(const ucontext_t& context, uintptr_t page_size) {
  const InterruptedPoint point = ReadInterruptedPoint(context);
  if (point.pc >= reinterpret_cast<const unsigned char*>(__executable_start) &&
      point.pc < reinterpret_cast<const unsigned char*>(etext)) {
    return true;
  }
  constexpr size_t kLength = sizeof kSystemCallInstruction;
  if (IsSystemCallAt(point.pc, point.pc, page_size)) {
    for (long call : kHeapSystemCalls) {
      if (point.call_number == call) return false;
    }
    return true;
  }
  return point.call_result == -EINTR && IsSystemCallAt(point.pc - kLength, point.pc, page_size);
}

}  // namespace dv
