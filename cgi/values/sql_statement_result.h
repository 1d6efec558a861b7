// SqlStatementResult: the answer of one SQL command that a connector ran: its name, its
// text and the kernel's 32-bit result.
#pragma once

#include <cstdint>

#include "common/pointer_array.h"

namespace dv {

class RequestLog;
class Variable;

// Owned by the run context's result list, filled by the connector run.
class SqlStatementResult {
 public:
  // Both texts are copied; null becomes an empty text. The result code starts at 0.
  SqlStatementResult(const char* name, const char* statement);
  SqlStatementResult(const SqlStatementResult&) = delete;
  SqlStatementResult& operator=(const SqlStatementResult&) = delete;

  // The virtual operations, in this order: destructor, Kind, GetValue,
  // GetRowCountIfAttribute, Dump.
  virtual ~SqlStatementResult();
  // 0 for a command without an answer, 1 for a SELECT answer.
  virtual int Kind() const;
  // The variable of attribute `name` in record `record`; null here (no records).
  virtual Variable* GetValue(uint32_t record, const char* name);
  // The number of records when the answer has an attribute `name`; 0 here.
  virtual uint32_t GetRowCountIfAttribute(const char* name) const;
  // "the SQL statement %s (%s)\n" with the name and the text.
  virtual void Dump(RequestLog* log);

  const char* name() const { return name_ != nullptr ? name_ : ""; }
  const char* statement() const { return statement_ != nullptr ? statement_ : ""; }
  int32_t result_code() const { return result_code_; }
  // The kernel's 32-bit result of the execution (for a SELECT its low 16 bits are the
  // cursor number).
  void SetResultCode(int32_t code) { result_code_ = code; }

 private:
  char* name_ = nullptr;
  char* statement_ = nullptr;
  int32_t result_code_ = 0;
};

using SqlResultArray = ObjectArray<SqlStatementResult>;

}  // namespace dv
