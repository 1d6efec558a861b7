// Draining standard input on POSIX: poll with the time that is left, then read.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/input_drain.h"
#include "platform/platform_limits.h"

namespace platform {

DrainResult DrainDescriptor(int fd, uint32_t time_limit_ms, uint64_t byte_limit) {
  DrainResult result;
  if (fd < 0 || isatty(fd)) return result;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(time_limit_ms);
  char buffer[kDrainChunk];
  result.end = DrainEnd::kEndOfInput;
  while (result.bytes < byte_limit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      result.end = DrainEnd::kTimeLimit;
      return result;
    }
    pollfd waiting{fd, POLLIN, 0};
    int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return result;
    }
    if (ready == 0) continue;  // the deadline is checked at the top
    uint64_t wanted = byte_limit - result.bytes;
    ssize_t got = read(fd, buffer, wanted < sizeof(buffer) ? wanted : sizeof(buffer));
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return result;  // the end, a reset connection or a closed descriptor
    result.bytes += static_cast<uint64_t>(got);
  }
  result.end = DrainEnd::kByteLimit;
  return result;
}

DrainResult DrainStandardInput(uint32_t time_limit_ms, uint64_t byte_limit) {
  return DrainDescriptor(STDIN_FILENO, time_limit_ms, byte_limit);
}

}  // namespace platform
