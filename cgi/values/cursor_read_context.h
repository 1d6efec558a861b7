// CursorReadContext: what the cursor readers of values borrow from the request: its log,
// its error record and its kernel connection.
#pragma once

#include "cgi/diag/kernel_access.h"

namespace dv {

class ErrorRecord;
class RequestLog;
struct KernelCursorCalls;

// Everything is borrowed and must outlive the read. A null log writes no lines; a null
// error record records nothing (the read still fails). The error record's kernel access
// gives error 20 the kernel's number and text. `kernel` null reads through dvkernel
// (DvKernelCursorCalls); tests give a table of their own.
struct CursorReadContext {
  RequestLog* log = nullptr;
  ErrorRecord* errors = nullptr;
  KernelConnection connection = nullptr;
  const KernelCursorCalls* kernel = nullptr;
};

}  // namespace dv
