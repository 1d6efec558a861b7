// Named limits of the request side of dvcgi: the watchdog, the request body, the request
// path and the connection, each with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/limits.h"

namespace dv {

// ---- Watchdog ----

// Milliseconds the executive thread may run when the registry gives no time-out.
inline constexpr uint32_t kClientTimeoutDefaultMs = 700000;
// Milliseconds the watchdog waits for the executive thread to come to a stop (on POSIX the
// thread stops in a signal handler, which takes a moment to be delivered).
inline constexpr uint32_t kThreadStopWaitMs = 2000;
// Milliseconds the watchdog gives the server message and the disconnect of a stopped
// request. They run on a helper thread: when the stopped thread holds a lock they need,
// the watchdog gives up and ends the process without them.
inline constexpr uint32_t kWatchdogDisconnectWaitMs = 5000;
// Exit code of a process that cannot go on (no variables array, no request, a thread
// that cannot be ended).
inline constexpr int kFatalExitCode = 99;

// ---- Fault guard ----

// Bytes of the alternate signal stack on which the fault handler of a POSIX thread runs
// (a stack overflow leaves no room on the thread's own stack).
inline constexpr size_t kFaultStackSize = 64 * 1024;

// ---- Request input ----

// Bytes read from standard input in one call while the body is read.
inline constexpr uint32_t kBodyReadChunk = 1024;
// Decimal digits a CONTENT_LENGTH may have; more can only exceed any cap (4 GiB - 1 has
// ten digits).
inline constexpr size_t kContentLengthDigitsMax = 10;
// The largest cap the registry may set: the input length is a 32-bit number, and the
// buffer holds one byte more for the NUL.
inline constexpr uint32_t kRequestBodyCapMax = 0xFFFFFFFEu;

// ---- Request path and selectors ----

// Characters of the database, application and WWW object names of the request path
// (fields of one byte more).
inline constexpr size_t kRequestNameMax = kObjectNameMax;
inline constexpr size_t kRequestNameField = kObjectNameField;
// Bytes of the buffers of a selector's values (255 characters and a NUL).
inline constexpr int kSelectorValueMax = kReadLineMax;

// ---- Connection ----

// Milliseconds the kernel waits for a busy database file on the request's connection.
inline constexpr int kConnectionBusyWaitMs = 1000;

}  // namespace dv
