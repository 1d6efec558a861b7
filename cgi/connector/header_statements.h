// The statements that add to the response's headers: Set-cookie and HTTPHeader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cgi/connector/connector_statement.h"

namespace dv {

// Kind 7. The cookie's parts were evaluated when the line was read: the value URL-encoded,
// the expiry in the cookie date form, the path checked for CR, LF, NUL and ";".
class SetCookieStatement : public ConnectorStatement {
 public:
  SetCookieStatement(int32_t line, std::string name, std::optional<std::string> value,
                     std::optional<std::string> expires, std::optional<std::string> path);

  int Kind() const override { return kSetCookieStatementKind; }
  // "Set-Cookie: %s=%s", "; expires=%s", "; path=%s", "\n"; the value masked.
  void Dump(RequestLog* log) const override;
  // Adds "Set-Cookie: name=value[; expires=...][; path=...]" (error 57 or 62 when refused).
  [[nodiscard]] int Execute(RequestEnvironment* request, ConnectorRun* run) override;

  // The header value.
  std::string HeaderValue() const;

 private:
  std::string name_;
  std::optional<std::string> value_;
  std::optional<std::string> expires_;
  std::optional<std::string> path_;
};

// Kind 10. ‘Name: value’ goes through ResponseOutput::ApplyHeader (Location and Status
// included); a text without ":" is added as a raw header line. No text: nothing added.
class HttpHeaderStatement : public ConnectorStatement {
 public:
  HttpHeaderStatement(int32_t line, std::optional<std::string> text)
      : ConnectorStatement(line), text_(std::move(text)) {}

  int Kind() const override { return kHttpHeaderStatementKind; }
  // "HTTPHeader: " and the text, without a line end.
  void Dump(RequestLog* log) const override;
  // A header the response refuses is error 62; memory shortage error 57.
  int Execute(RequestEnvironment* request, ConnectorRun* run) override;

 private:
  std::optional<std::string> text_;
};

}  // namespace dv
