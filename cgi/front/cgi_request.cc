// CgiRequest: the CGI environment, standard input and output, and the request road from
// the input to the response.
#include "cgi/front/cgi_request.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "cgi/diag/client_config.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/front/front_limits.h"
#include "cgi/front/test_hooks.h"
#include "cgi/run/response_output.h"
#include "cgi/run/www_object_run.h"
#include "common/process_end.h"
#include "common/text_helpers.h"

#if defined(_WIN32)
#include <windows.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/wide_text.h"
#endif

namespace dv {
namespace {

#if defined(_WIN32)
// The environment values handed out so far, as UTF-8. Node-based, so that a handed-out
// text stays where it is while others are added.
std::mutex g_environment_mutex;
std::unordered_map<std::string, std::string> g_environment;

const char* EnvironmentValue(const char* name) {
  std::lock_guard<std::mutex> lock(g_environment_mutex);
  auto found = g_environment.find(name);
  if (found != g_environment.end()) return found->second.c_str();
  std::wstring wide_name = platform::Utf8ToWide(name);
  std::wstring value;
  DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size > 0) {
    value.resize(size);
    DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
    value.resize(length < size ? length : 0);
  }
  return g_environment.emplace(name, platform::WideToUtf8(value)).first->second.c_str();
}
#else
const char* EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
#endif

}  // namespace

CgiRequest::CgiRequest(int argument_count, char** arguments)
    : WebRequest(argument_count, arguments) {}

const char* CgiRequest::GetEnv(const char* name) {
  return name != nullptr ? EnvironmentValue(name) : "";
}

uint32_t CgiRequest::ReadBody(char* buffer, uint32_t length) {
  uint32_t total = 0;
  while (total < length) {
    uint32_t chunk = length - total < kBodyReadChunk ? length - total : kBodyReadChunk;
    size_t read = std::fread(buffer + total, 1, chunk, stdin);
    if (read == 0) break;
    total += static_cast<uint32_t>(read);
  }
  return total;
}

void CgiRequest::CreateOutput() {
  output_ = new (std::nothrow) CgiResponseOutput(log_);
  if (output_ == nullptr) error_->ReportOutOfMemory();
}

void CgiRequest::RunObject(int object_missing, char** content_type) {
  *content_type = nullptr;
  if (!logged_on_) {
    // The error is recorded: a page that cannot be written leaves the body as it is.
    (void)output_->WriteStandardErrorPage(*error_, log_);
    return;
  }
  RunTestHook(TestHookPoint::kRun);
  // The run context runs the connector or the template, or its error template, and
  // hands back the content type that a connector set.
  WwwObjectRun run(this, log_, error_, connection_);
  if (MemoryLeftToProcessEnd()) run.LeaveTreesToProcessEnd();
  // Either way the page is in the output: the object's, an error template's or the
  // standard error page.
  (void)run.Run(www_object_name_, www_object_number_, www_object_kind_, object_missing,
                &variables_, output_, config_, 0);
  if (run.ContentType() != nullptr) *content_type = DuplicateString(run.ContentType());
}

void CgiRequest::Execute() {
  if (config_ == nullptr || log_ == nullptr || error_ == nullptr) {
    std::fputs("Fatal Error: Out of memory\n", stderr);
    return;
  }
  log_->SetClientAddress(GetEnv("REMOTE_ADDR"));
  // A failed read is recorded (error 41, the first error wins); the request goes on so
  // that its error page is written.
  (void)ReadInput();
  ReadPaths();
  RunTestHook(TestHookPoint::kInput);

  delete output_;
  output_ = nullptr;
  CreateOutput();
  if (output_ == nullptr) {
    // Nothing can be sent; the error stays in the log.
    error_->ReportCannotCreateDocument();
    return;
  }

  int object_missing = 0;
  if (ResolveObject()) {
    if (config_->write_back()) {
      // A settings file that cannot be written stays as it was; the request goes on.
      (void)config_->WriteSettings();
      config_->ClearWriteBack();
    }
  } else {
    // The error page shows the request variables too.
    if (!variables_decoded_) (void)DecodeVariables();
    www_object_kind_ = WwwObjectKind::kUnknown;
    www_object_number_ = 0;
    www_object_name_[0] = '\0';
    object_missing = 1;
  }

  char* content_type = nullptr;
  RunObject(object_missing, &content_type);
  // The request is the process's last: a Release build leaves what the end of the
  // process releases anyway.
  Logout(MemoryLeftToProcessEnd());
  // Sending is the request's last act: a failure has nobody left to tell.
  (void)output_->SendWithErrorStatus(content_type, *error_, *config_, log_);
  Reset();
  std::free(content_type);
}

}  // namespace dv
