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
  // it is destroyed in place (~ResultRow, not delete), before the arena goes. The first
  // `capacity` variables lie side by side in one piece of the arena, taken with the first
  // of them (an answer knows its attribute count); any further ones are made one by one.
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

  // The number of variables, and the variable at `index` in the order they were added
  // (null outside 0 .. Count() - 1).
  int Count() const { return placed_ + variables_.Count(); }
  Variable* At(int index) const {
    if (index >= 0 && index < placed_) return &placed_variables_[index];
    return variables_.At(index - placed_);  // null below 0 and past the end
  }

  // The variables of the row not laid side by side: all of a heap row's (its owner may add
  // to them), those past the capacity of an arena row.
  VariableArray& variables() { return variables_; }
  const VariableArray& variables() const { return variables_; }

 private:
  RowArena* arena_ = nullptr;
  // An arena row's first variables, `placed_` of the `capacity_` made so far.
  Variable* placed_variables_ = nullptr;
  int placed_ = 0;
  int capacity_ = 0;
  VariableArray variables_;
};

using ResultRowArray = ObjectArray<ResultRow>;

}  // namespace dv
