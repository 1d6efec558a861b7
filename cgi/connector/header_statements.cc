// The Set-cookie and HTTPHeader statements.
#include "cgi/connector/header_statements.h"

#include "cgi/connector/connector_run.h"
#include "cgi/connector_text/connector_lines.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/run/response_output.h"

namespace dv {
namespace {

// The answer of a ResponseOutput header operation as the statement's result.
int HeaderResult(HeaderAnswer answer, ErrorRecord* errors, int32_t line) {
  if (answer == HeaderAnswer::kDone) return 1;
  if (answer == HeaderAnswer::kNoMemory) {
    errors->ReportOutOfMemory();
  } else {
    errors->ReportWrongLineFormat(line);
  }
  return 0;
}

}  // namespace

SetCookieStatement::SetCookieStatement(int32_t line, std::string name,
                                       std::optional<std::string> value,
                                       std::optional<std::string> expires,
                                       std::optional<std::string> path)
    : ConnectorStatement(line),
      name_(std::move(name)),
      value_(std::move(value)),
      expires_(std::move(expires)),
      path_(std::move(path)) {}

std::string SetCookieStatement::HeaderValue() const {
  std::string text = name_ + "=" + value_.value_or("");
  if (expires_) text += "; expires=" + *expires_;
  if (path_) text += "; path=" + *path_;
  return text;
}

void SetCookieStatement::Dump(RequestLog* log) const {
  // Cookie values never reach the log in the clear.
  std::string text = name_ + "=" + (value_ ? kMaskedValue : "");
  if (expires_) text += "; expires=" + *expires_;
  if (path_) text += "; path=" + *path_;
  log->InfoF("Set-Cookie: %s\n", text.c_str());
}

int SetCookieStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  std::string text = HeaderValue();
  return HeaderResult(run->output()->ApplyHeader("Set-Cookie", text.c_str()), run->errors(),
                      line());
}

void HttpHeaderStatement::Dump(RequestLog* log) const {
  log->InfoF("HTTPHeader: %s", text_ ? text_->c_str() : "");
}

int HttpHeaderStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  if (!text_) return 1;
  ResponseOutput* output = run->output();
  size_t colon = text_->find(':');
  if (colon == std::string::npos) {
    std::string raw = *text_ + "\r\n";
    return HeaderResult(output->AppendHeaderText(raw.c_str()), run->errors(), line());
  }
  size_t name_end = colon;
  while (name_end > 0 && IsConnectorSpace((*text_)[name_end - 1])) --name_end;
  size_t value_start = colon + 1;
  while (value_start < text_->size() && IsConnectorSpace((*text_)[value_start])) ++value_start;
  std::string name = text_->substr(0, name_end);
  std::string value = text_->substr(value_start);
  return HeaderResult(output->ApplyHeader(name.c_str(), value.c_str()), run->errors(), line());
}

}  // namespace dv
