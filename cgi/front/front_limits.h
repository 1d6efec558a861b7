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
// Milliseconds between the time-out's looks at where the watched caller stands, while it
// is inside the C library (whose heap, for one, may be half changed there); it is stopped
// at the first look that finds it outside, for at most kThreadStopWaitMs in all.
inline constexpr uint32_t kSafePointRetryMs = 1;
// Milliseconds the watchdog gives the server message and the disconnect of a stopped
// request. They run on a helper thread: when the stopped thread holds a lock they need,
// the watchdog gives up and ends the process without them.
inline constexpr uint32_t kWatchdogDisconnectWaitMs = 5000;
// Milliseconds past that wait after which the process ends whatever its threads do then:
// the helper's own start takes heap memory, whose lock the stopped thread may hold.
inline constexpr uint32_t kWatchdogDeadlineMarginMs = 1000;
// Bytes of the stack of the POSIX watchdog thread, which starts at the time-out, formats
// one message and starts the disconnect's helper thread.
inline constexpr size_t kWatchdogStackSize = 128 * 1024;
// Exit code of a process that cannot go on (no variables array, no request, a thread
// that cannot be ended).
inline constexpr int kFatalExitCode = 99;

// ---- Process heap (glibc) ----

// Bytes the heap grows by at least each time it must grow: a listing of thousands of rows
// grows it a few times instead of hundreds.
inline constexpr int kHeapGrowthStep = 4 * 1024 * 1024;
// Free bytes at the top of the heap before it is given back: never, in practice, in a
// process that ends after one request.
inline constexpr int kHeapTrimThreshold = 256 * 1024 * 1024;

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

// ---- Draining the input ----

// Before it exits, dvcgi reads and discards what is left of standard input (a refused
// body, the body of a GET, the part beyond CONTENT_LENGTH), so that a server that still
// writes it never resets the connection and loses the answer. The answer is out before the
// drain starts; these bound how long the process may then stay, and how much it reads,
// when the writer neither stops nor closes.
inline constexpr uint32_t kInputDrainTimeMs = 2000;
inline constexpr uint64_t kInputDrainBytesMax = 64u * 1024u * 1024u;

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
