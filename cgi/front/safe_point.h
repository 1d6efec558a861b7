// Whether a thread that a signal interrupted stands where the C library's state is whole.
#pragma once

#include <ucontext.h>

#include <cstdint>

namespace dv {

// True when the thread that the signal of `context` interrupted stands where the heap and
// the rest of the C library's state are whole, so that another thread may start and use
// them: in the program's own code (the C library never calls back into it from the middle
// of its heap), or waiting in a system call, which the signal caught asleep (the kernel
// then restarts it, with the counter back on the call's instruction and its number in the
// register again, or ends it with EINTR, the counter just past the instruction). In the
// middle of malloc it is not: a process that had one thread until then runs the heap
// without its lock. `page_size` is the memory page's; only mapped code is read. Safe in a
// signal handler.
bool InterruptedAtSafePoint(const ucontext_t& context, uintptr_t page_size);

}  // namespace dv
