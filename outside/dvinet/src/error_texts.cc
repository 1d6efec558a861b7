// The error texts of a program run: the run error message buffer the host reads after a
// RunProgram run, and the user error text a program sets for the host to report.
#include <cstring>
#include <string>
#include <string_view>

#include "common/letters.h"
#include "dvinet.h"
#include "dvinet_limits.h"
#include "host_debug_log.h"

namespace {

char g_run_error[dv::inet::kRunErrorMessageSize] = {};
std::string g_user_error;

}  // namespace

DVINET_API char* DV_STDCALL GetszRunErrorMessage(void) {
  return g_run_error;
}

DVINET_API void DV_STDCALL SetRunErrorMessage(const char* text) {
  std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
  size_t length = dv::CutUtf8(view, sizeof(g_run_error) - 1);
  if (length > 0) std::memmove(g_run_error, view.data(), length);
  g_run_error[length] = '\0';
  if (length > 0) dv::inet::DebugLine("run error of the program: %s\n", g_run_error);
}

DVINET_API const char* DV_STDCALL GetUserErrorMsg(void) {
  return g_user_error.empty() ? nullptr : g_user_error.c_str();
}

DVINET_API void DV_STDCALL SetUserErrorMsg(const char* text) {
  std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
  g_user_error.assign(view.substr(0, dv::CutUtf8(view, dv::inet::kUserErrorMax)));
  if (!g_user_error.empty()) {
    dv::inet::DebugLine("the program set the user error message: %s\n", g_user_error.c_str());
  }
}

DVINET_API void DV_STDCALL ClearUserErrorMsg(void) {
  g_user_error.clear();
}
