// ConnectorStatement: a statement of a DVC connector, made from a keyword line or a block and
// executed as soon as it was read; the kind codes of its ten classes.
#pragma once

#include <cstdint>

namespace dv {

class ConnectorRun;
class RequestEnvironment;
class RequestLog;

// The kinds, one per statement class.
enum ConnectorStatementKind : int {
  kSqlStatementKind = 1,
  kProgramStatementKind = 2,
  kGetVariableStatementKind = 3,
  kTransactionStatementKind = 4,
  kDeclareVariableStatementKind = 5,
  kSetVariableStatementKind = 6,
  kSetCookieStatementKind = 7,
  kImportFileStatementKind = 8,
  kReloginStatementKind = 9,
  kHttpHeaderStatementKind = 10,
};

// Owned by the connector run's statement list. A statement takes everything it works on
// from the run (log, error record, connection, variables, answers, output) and from the
// request (the application's name); both are borrowed for the call.
class ConnectorStatement {
 public:
  explicit ConnectorStatement(int32_t line) : line_(line) {}
  ConnectorStatement(const ConnectorStatement&) = delete;
  ConnectorStatement& operator=(const ConnectorStatement&) = delete;

  // The virtual operations, in this order: destructor, Kind, Dump, Execute.
  virtual ~ConnectorStatement() = default;
  virtual int Kind() const = 0;
  // Writes the statement to the log.
  virtual void Dump(RequestLog* log) const = 0;
  // Runs the statement: 1, or 0 after its error was reported (the run then fails).
  [[nodiscard]] virtual int Execute(RequestEnvironment* request, ConnectorRun* run) = 0;

  // The connector line the statement was read from (a block's first line).
  int32_t line() const { return line_; }

 private:
  int32_t line_;
};

}  // namespace dv
