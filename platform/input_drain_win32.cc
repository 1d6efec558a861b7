// Draining standard input on Windows. An anonymous pipe cannot be waited on with a time
// limit, so the drain looks at what the pipe holds (PeekNamedPipe) and reads only that,
// sleeping a little while it is empty; a file is read to its end.
#include <windows.h>

#include "platform/input_drain.h"
#include "platform/platform_limits.h"

namespace platform {

DrainResult DrainStandardInput(uint32_t time_limit_ms, uint64_t byte_limit) {
  DrainResult result;
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return result;
  DWORD type = GetFileType(input);
  if (type != FILE_TYPE_PIPE && type != FILE_TYPE_DISK) return result;  // a console
  const ULONGLONG deadline = GetTickCount64() + time_limit_ms;
  char buffer[kDrainChunk];
  result.end = DrainEnd::kEndOfInput;
  while (result.bytes < byte_limit) {
    if (GetTickCount64() >= deadline) {
      result.end = DrainEnd::kTimeLimit;
      return result;
    }
    DWORD wanted = sizeof(buffer);
    if (byte_limit - result.bytes < wanted) wanted = static_cast<DWORD>(byte_limit - result.bytes);
    if (type == FILE_TYPE_PIPE) {
      DWORD available = 0;
      // A broken pipe is the end of the input.
      if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) return result;
      if (available == 0) {
        Sleep(kDrainIdleSleepMs);
        continue;
      }
      if (available < wanted) wanted = available;
    }
    DWORD got = 0;
    if (!ReadFile(input, buffer, wanted, &got, nullptr) || got == 0) return result;
    result.bytes += got;
  }
  result.end = DrainEnd::kByteLimit;
  return result;
}

}  // namespace platform
