// CursorReadContext: what the cursor readers of values borrow from the request: its log,
// its error record and its kernel connection.
#pragma once

#include "cgi/diag/kernel_access.h"

namespace dv {

class ErrorRecord;
class RequestLog;
class RowArena;
struct KernelCursorCalls;

// Everything is borrowed and must outlive the read. A null log writes no lines; a null
// error record records nothing (the read still fails). The error record's kernel access
// gives error 20 the kernel's number and text. `kernel` null reads through dvkernel
// (DvKernelCursorCalls); tests give a table of their own. `arena` non-null holds the short
// texts read (the storage of the answer whose rows the values become): no heap block per
// text, and the values must not outlive it; null takes them from the heap.
struct CursorReadContext {
  RequestLog* log = nullptr;
  ErrorRecord* errors = nullptr;
  KernelConnection connection = nullptr;
  const KernelCursorCalls* kernel = nullptr;
  RowArena* arena = nullptr;
};

}  // namespace dv
