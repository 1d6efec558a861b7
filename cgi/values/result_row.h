// ResultRow: one record of a SELECT answer, one Variable per attribute in the order of the
// answer's attribute descriptors.
#pragma once

#include "cgi/values/variable.h"

namespace dv {

class RequestLog;
class RowArena;

// Owns its variables; each bears its attribute's name.
class ResultRow {
 public:
  // A row whose variables are added from the heap (new; AddVariable or variables().Add).
  ResultRow();
  // A row made in `arena` whose variables AddVariable makes there too (SelectResult::NewRow):
  // it is destroyed in place (~ResultRow, not delete), before the arena goes. `capacity`
  // variables fit before the row's array grows (an answer knows its attribute count).
  ResultRow(RowArena* arena, int capacity);
  ResultRow(const ResultRow&) = delete;
  ResultRow& operator=(const ResultRow&) = delete;

  // The virtual operations: destructor (deletes the variables), Dump.
  virtual ~ResultRow();
  // Dump of each variable in order.
  virtual void Dump(RequestLog* log);

  // A new empty variable without a name at the end of the row, in the row's arena or from
  // the heap; null when memory is short (the row is unchanged).
  Variable* AddVariable();
  // Whether the row and its variables lie in an arena.
  bool in_arena() const { return arena_ != nullptr; }

  VariableArray& variables() { return variables_; }
  const VariableArray& variables() const { return variables_; }

 private:
  RowArena* arena_ = nullptr;
  VariableArray variables_;
};

using ResultRowArray = ObjectArray<ResultRow>;

}  // namespace dv
