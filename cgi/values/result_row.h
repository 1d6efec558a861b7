// ResultRow: one record of a SELECT answer, one Variable per attribute in the order of the
// answer's attribute descriptors.
#pragma once

#include "cgi/values/variable.h"

namespace dv {

class RequestLog;

// Owns its variables; each bears its attribute's name.
class ResultRow {
 public:
  ResultRow();
  ResultRow(const ResultRow&) = delete;
  ResultRow& operator=(const ResultRow&) = delete;

  // The virtual operations: destructor (deletes the variables), Dump.
  virtual ~ResultRow();
  // Dump of each variable in order.
  virtual void Dump(RequestLog* log);

  VariableArray& variables() { return variables_; }
  const VariableArray& variables() const { return variables_; }

 private:
  VariableArray variables_;
};

using ResultRowArray = ObjectArray<ResultRow>;

}  // namespace dv
