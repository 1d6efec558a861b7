// SqlStatementResult: the answer of an SQL command without records and its dump.
#include "cgi/values/sql_statement_result.h"

#include <cstdlib>

#include "cgi/diag/request_log.h"
#include "common/text_helpers.h"

namespace dv {

SqlStatementResult::SqlStatementResult(const char* name, const char* statement)
    : name_(DuplicateString(name != nullptr ? name : "")),
      statement_(DuplicateString(statement != nullptr ? statement : "")) {}

SqlStatementResult::~SqlStatementResult() {
  std::free(name_);
  std::free(statement_);
}

int SqlStatementResult::Kind() const {
  return 0;
}

Variable* SqlStatementResult::GetValue(uint32_t, const char*) {
  return nullptr;
}

uint32_t SqlStatementResult::GetRowCountIfAttribute(const char*) const {
  return 0;
}

void SqlStatementResult::Dump(RequestLog* log) {
  if (log != nullptr) log->InfoF("the SQL statement %s (%s)\n", name(), statement());
}

}  // namespace dv
