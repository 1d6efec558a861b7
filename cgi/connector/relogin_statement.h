// ReloginStatement: logs the request's connection in again as another user, or back as the
// anonymous web user, and selects the request's application again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cgi/connector/connector_statement.h"

namespace dv {

class Variable;

// Kind 9. The password is kept only for the login and never written to any log.
class ReloginStatement : public ConnectorStatement {
 public:
  explicit ReloginStatement(int32_t line) : ConnectorStatement(line) {}
  ~ReloginStatement() override;

  // Splits the value's text at its first ":" into user name and password (without ":" the
  // whole text is the user and there is no password). 0 when the value is of no string kind
  // or Text; a value without text leaves both empty and answers 1.
  [[nodiscard]] int SetCredentials(Variable* value);

  int Kind() const override { return kReloginStatementKind; }
  // "Relogin: \"user\"\n".
  void Dump(RequestLog* log) const override;
  // "__web" (any case) logs in as the web user, any other name with UserLogin. A failed
  // login is error 113 (or 20) and the connection returns to the web user with the
  // application selected again; when that return fails, or the application cannot be
  // selected after a successful login (error 8), the connection is given up: the request
  // is disconnected and no longer logged on.
  [[nodiscard]] int Execute(RequestEnvironment* request, ConnectorRun* run) override;

  const std::optional<std::string>& user() const { return user_; }
  bool has_password() const { return password_.has_value(); }

 private:
  std::optional<std::string> user_;
  std::optional<std::string> password_;
};

}  // namespace dv
