// Draining the rest of a program's standard input before it exits. A web server that
// still writes a request body to a CGI program which has stopped reading may see the
// connection reset and lose the program's answer; reading and discarding what is left,
// within limits of time and bytes, lets every answer arrive.
#pragma once

#include <cstdint>

namespace platform {

// Why a drain stopped.
enum class DrainEnd {
  kEndOfInput,  // the input ended (or failed): nothing more will come
  kByteLimit,   // `byte_limit` bytes were discarded
  kTimeLimit,   // `time_limit_ms` passed
  kNotDrained,  // an interactive terminal or no input at all: nothing was read
};

struct DrainResult {
  uint64_t bytes = 0;
  DrainEnd end = DrainEnd::kNotDrained;
};

// Reads and discards standard input until it ends, `byte_limit` bytes were discarded or
// `time_limit_ms` milliseconds passed, whichever comes first. It never waits longer than
// the time limit, even when the writer neither writes nor closes. Bytes the C library had
// already buffered count as consumed (they left the pipe). A terminal is left alone.
DrainResult DrainStandardInput(uint32_t time_limit_ms, uint64_t byte_limit);

#if !defined(_WIN32)
// The same on an open descriptor (a pipe, a socket or a file), for tests and callers that
// hold one.
DrainResult DrainDescriptor(int fd, uint32_t time_limit_ms, uint64_t byte_limit);
#endif

}  // namespace platform
