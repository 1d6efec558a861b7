// The bracket of a RunProgram run and the log buffer in which a run's program writes the
// lines its host copies into the request log.
#include <string>
#include <string_view>

#include "common/letters.h"
#include "dvinet.h"
#include "dvinet_limits.h"

namespace {

int g_run_depth = 0;
std::string g_log;
size_t g_log_capacity = 0;  // bytes of text the buffer takes (its NUL not counted)

}  // namespace

DVINET_API void DV_STDCALL EnterRunProgram(void) {
  ++g_run_depth;
}

DVINET_API void DV_STDCALL ExitRunProgram(void) {
  if (g_run_depth > 0) --g_run_depth;
}

DVINET_API int DV_STDCALL IsInRunProgram(void) {
  return g_run_depth > 0 ? 1 : 0;
}

DVINET_API void DV_STDCALL InitializeLogBuffer(int enabled) {
  g_log.clear();
  g_log.shrink_to_fit();
  g_log_capacity = enabled != 0 ? dv::inet::kLogBufferMax : 0;
}

DVINET_API const char* DV_STDCALL GetLogBuffer(void) {
  return g_log.c_str();
}

DVINET_API int DV_STDCALL AppendLogBuffer(const char* text) {
  if (g_log_capacity == 0) return 0;
  std::string line(text == nullptr ? "" : text);
  line += '\n';
  size_t room = g_log_capacity - g_log.size();
  size_t length = dv::CutUtf8(line, room);
  g_log.append(line, 0, length);
  return length == line.size() ? 1 : 0;
}
