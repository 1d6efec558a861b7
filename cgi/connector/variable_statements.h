// DeclareVariable and SetVariable: the statements that create and assign the connector's
// variables in the request's variable set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cgi/connector/connector_statement.h"
#include "common/value_kind.h"

namespace dv {

// Kind 5. A variable of a declared kind (0: the initial value's kind) and capacity, holding
// the value of an optional initial expression. The variable replaces one of the same name;
// its name leaves the index of request names, and it counts as a request value only when
// its initial value came from the request.
class DeclareVariableStatement : public ConnectorStatement {
 public:
  DeclareVariableStatement(int32_t line, std::string name, ValueKind kind, uint32_t length,
                           std::optional<std::string> expression);

  int Kind() const override { return kDeclareVariableStatementKind; }
  // "DeclareVariable: %s", ":=%s" with the kind's name and "[%lu]" with a length, then
  // "=%s\n" with the expression or "\n".
  void Dump(RequestLog* log) const override;
  // Errors 57, 99 and those of the expression.
  int Execute(RequestEnvironment* request, ConnectorRun* run) override;

 private:
  std::string name_;
  ValueKind kind_;
  uint32_t length_;
  std::optional<std::string> expression_;
};

// Kind 6. Assigns an existing variable (error 94 when there is none), converting the value
// to the variable's kind (lossy steps allowed; error 95 when no conversion exists).
class SetVariableStatement : public ConnectorStatement {
 public:
  SetVariableStatement(int32_t line, std::string name, std::string expression);

  int Kind() const override { return kSetVariableStatementKind; }
  // "SetVariable: %s:=%s\n".
  void Dump(RequestLog* log) const override;
  int Execute(RequestEnvironment* request, ConnectorRun* run) override;

 private:
  std::string name_;
  std::string expression_;
};

}  // namespace dv
