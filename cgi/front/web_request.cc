// WebRequest: construction and destruction, the input and the paths, the variables, the
// logout and the reset of a request.
#include "cgi/front/web_request.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cgi/diag/client_config.h"
#include "cgi/diag/dvkernel_access.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/front/connection_manager.h"
#include "cgi/front/content_length.h"
#include "cgi/front/process_state.h"
#include "cgi/run/response_output.h"
#include "cgi/values/request_decoder.h"
#include "common/letters.h"
#include "common/text_helpers.h"
#include "platform/temp_file.h"

namespace dv {
namespace {

// The kernel binding of every error record of the process; it holds no state.
DvKernelAccess g_kernel_access;

constexpr char kMultipartFormData[] = "multipart/form-data";

// Frees *text and clears it.
void FreeText(char** text) {
  std::free(*text);
  *text = nullptr;
}

// A copy of the form text `text` for the log, with the values of secrets masked; the
// caller frees it. Null when memory is short.
char* MaskedForLog(const char* text) {
  return MaskFormText(text != nullptr ? text : "");
}

}  // namespace

WebRequest::WebRequest(int /*argument_count*/, char** /*arguments*/) {
  config_ = new (std::nothrow) ClientConfig();
  error_ = new (std::nothrow) ErrorRecord();
  if (config_ != nullptr && error_ != nullptr) {
    error_->SetKernel(&g_kernel_access);
    config_->SetErrorRecord(error_);
    // A wrong level or short memory is recorded (errors 39 and 57); the log still works.
    (void)config_->Read(&log_);
  }
  if (log_ != nullptr) {
    error_->SetLog(log_);
    config_->SetLog(log_);
    error_->Clear();
    www_object_number_ = DV_NO_NUMBER;
    www_object_kind_ = WwwObjectKind::kUnknown;
  }
  if (config_ == nullptr || error_ == nullptr || log_ == nullptr) {
    std::fputs("Dorvane Internet Client fatal error: out of memory\n\n", stderr);
    std::fflush(stderr);
    platform::RemovePrivateTempDirectory();
    std::_Exit(kFatalExitCode);
  }
}

WebRequest::~WebRequest() {
  delete config_;
  config_ = nullptr;
  delete log_;
  log_ = nullptr;
  if (error_ != nullptr) error_->SetLog(nullptr);
  if (output_ != nullptr) output_->SetLog(nullptr);
  FreeText(&input_);
  FreeText(&script_name_);
  FreeText(&path_info_);
  FreeText(&content_type_);
  delete error_;
  error_ = nullptr;
  delete output_;
  output_ = nullptr;
}

int WebRequest::ReadInput() {
  log_->Info("detecting the values readed from the HTML form:\n");
  if (input_ != nullptr) return 1;
  const char* method = GetEnv("REQUEST_METHOD");
  if (EqualNoCase(method, "GET")) {
    input_ = DuplicateString(GetEnv("QUERY_STRING"));
    if (input_ == nullptr) {
      error_->ReportOutOfMemory();
      return 0;
    }
    char* masked = MaskedForLog(input_);
    log_->InfoF("  the GET method was used, QUERY_STRING=%s\n", masked != nullptr ? masked : "");
    std::free(masked);
    input_length_ = static_cast<uint32_t>(std::strlen(input_));
    return 1;
  }
  if (!EqualNoCase(method, "POST")) {
    error_->ReportInvalidInputFormat();
    return 0;
  }

  // The body size must be a plain number within the cap: a sign, blanks, a fraction or a
  // number that would wrap never reach the buffer size.
  const char* announced = GetEnv("CONTENT_LENGTH");
  uint32_t length = 0;
  if (!ParseContentLength(announced, RequestBodyCap(), &length)) {
    log_->ErrorF("the CONTENT_LENGTH isn't a number from 0 to %lu\n",
                 static_cast<unsigned long>(RequestBodyCap()));
    error_->ReportInvalidInputFormat();
    return 0;
  }
  input_ = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (input_ == nullptr) {
    error_->ReportOutOfMemory();
    return 0;
  }
  uint32_t read = ReadBody(input_, length);
  input_[read] = '\0';
  // Only the bytes read are input: the decoder never reads past them.
  input_length_ = read;
  const char* type = GetEnv("CONTENT_TYPE");
  if (type[0] != '\0') content_type_ = DuplicateString(type);
  if (content_type_ != nullptr && PrefixLengthNoCase(content_type_, kMultipartFormData) < 0) {
    char* masked = MaskedForLog(input_);
    log_->InfoF("  the POST method was used, the input parameters are %s\n",
                masked != nullptr ? masked : "");
    std::free(masked);
  } else {
    log_->Info("  the POST method was used\n");
  }
  log_->InfoF("  Content-type: %s\n  Content-length: %lu\n",
              content_type_ != nullptr ? content_type_ : "", static_cast<unsigned long>(length));
  if (read < length) {
    log_->ErrorF("the request body ended after %lu of %lu bytes\n",
                 static_cast<unsigned long>(read), static_cast<unsigned long>(length));
    error_->ReportInvalidInputFormat();
    return 0;
  }
  return 1;
}

void WebRequest::ReadPaths() {
  const char* path_info = GetEnv("PATH_INFO");
  if (path_info[0] != '\0') path_info_ = DuplicateString(path_info);
  const char* script_name = GetEnv("SCRIPT_NAME");
  if (script_name[0] != '\0') script_name_ = DuplicateString(script_name);
  if (path_info_ == nullptr) {
    script_path_flag_ = 0;
  } else {
    script_path_flag_ =
        script_name_ == nullptr || std::strcmp(script_name_, path_info_) == 0 ? 1 : 0;
  }
  log_->InfoF("  SCRIPT_NAME=%s\n", script_name_ != nullptr ? script_name_ : "");
  log_->InfoF("  PATH_INFO=\"%s\"\n", path_info_ != nullptr ? path_info_ : "");
}

int WebRequest::DecodeVariables() {
  variables_decoded_ = true;
  DecodeTarget target;
  target.variables = &variables_;
  target.errors = error_;
  target.log = log_;
  return DecodeRequestVariables(*this, target);
}

void WebRequest::DropConnection() {
  if (!logged_on_) return;
  if (ConnectionManager* manager = ProcessConnectionManager()) {
    manager->Disconnect(connection_, config_);
  }
  logged_on_ = 0;
}

void WebRequest::Logout(bool process_ends) {
  if (!logged_on_) return;
  ConnectionManager* manager = process_ends ? ProcessConnectionManager() : nullptr;
  if (manager != nullptr) {
    manager->DisconnectAtProcessEnd(connection_, config_);
    logged_on_ = 0;
  } else {
    DropConnection();
  }
  log_->Info("The client is logged out of Dorvane SQL Server.\n");
}

void WebRequest::Reset() {
  www_object_number_ = DV_NO_NUMBER;
  www_object_kind_ = WwwObjectKind::kUnknown;
  database_name_[0] = '\0';
  application_name_[0] = '\0';
  www_object_name_[0] = '\0';
  FreeText(&input_);
  FreeText(&script_name_);
  FreeText(&path_info_);
  FreeText(&content_type_);
  delete output_;
  output_ = nullptr;
  script_path_flag_ = 0;
  input_length_ = 0;
  variables_.DeleteAll();
  variables_decoded_ = false;
  error_->Clear();
}

}  // namespace dv
