// SqlEvaluator: runs the SQL statements of a connector through the kernel: composes and
// splits the text, binds :name host parameters to variables, reads SELECT answers from
// their cursors (paging, TotalCount), and does the read-back after a named INSERT.
#pragma once

#include <cstdint>

#include "cgi/connector/sql_pieces.h"
#include "cgi/diag/kernel_access.h"
#include "cgi/values/sql_statement_result.h"

namespace dv {

class ErrorContextSource;
class ErrorRecord;
class RequestLog;
class VariableSet;

// What the evaluator reads of a connector's SQL statement (all borrowed).
struct SqlStatementShape {
  const char* name = nullptr;              // null: unnamed
  const char* first_attribute = nullptr;   // the two read-back attributes, null when absent
  const char* second_attribute = nullptr;
  uint32_t offset = 0;                     // first record read
  uint32_t count = 0xFFFFFFFFu;            // records read; all by default
  int32_t line = 0;                        // the statement's first line
  const SqlPieceArray* pieces = nullptr;
};

// One per connector run. Borrows the log, the error record, the connection and the error
// context (the connector run, so that errors carry the connector context), which must
// outlive it. Every operation that can fail reports its error (first error wins) and
// answers 0; a failing command leaves its answer in the list (empty, or result code 0).
class SqlEvaluator {
 public:
  SqlEvaluator(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
               const ErrorContextSource* context);
  SqlEvaluator(const SqlEvaluator&) = delete;
  SqlEvaluator& operator=(const SqlEvaluator&) = delete;

  // Composes the statement's text, splits it at ";" outside quotes and comments (an
  // unclosed quote is error 43) and runs each command in order; only the first command
  // gets the statement's name, range and read-back attributes. `variables` gives the
  // values of host parameters; the answers are appended to `answers`. `record_limit` -1
  // does not limit.
  int ExecuteSql(SqlResultArray* answers, VariableSet* variables,
                 const SqlStatementShape& statement, int32_t record_limit);

  // Runs one command (`statement` null: unnamed, offset 0, all records, no read-back).
  int ExecuteSqlCommand(SqlResultArray* answers, VariableSet* variables, const char* text,
                        int32_t line, const SqlStatementShape* statement, int32_t record_limit);

 private:
  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  const ErrorContextSource* context_;
};

}  // namespace dv
