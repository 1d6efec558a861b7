// ResultRow: the variables of one record of a SELECT answer and their dump.
#include "cgi/values/result_row.h"

#include <new>

#include "cgi/values/row_arena.h"
#include "cgi/values/values_limits.h"

namespace dv {

ResultRow::ResultRow() : variables_(kValuesArrayInitial, kValuesArrayGrowth) {}

ResultRow::ResultRow(RowArena* arena, int capacity)
    : arena_(arena), capacity_(capacity > 0 ? capacity : 0), variables_(0, kValuesArrayGrowth) {
  // The variables lie in the arena: the array must never delete them.
  variables_.SetNoDelete(1);
}

ResultRow::~ResultRow() {
  if (arena_ == nullptr) {
    variables_.DeleteAll();
    return;
  }
  // Their storage goes with the arena; what they own (texts, chains) goes here.
  for (int i = 0; i < placed_; ++i) placed_variables_[i].~Variable();
  for (int i = 0; i < variables_.Count(); ++i) {
    Variable* variable = variables_.At(i);
    if (variable != nullptr) variable->~Variable();
  }
  variables_.ResetStorage();
}

Variable* ResultRow::AddVariable() {
  if (arena_ != nullptr && placed_ < capacity_) {
    // One piece for the row's variables: no pointer array, and a row's values are
    // neighbours in memory as the detail section reads them.
    if (placed_variables_ == nullptr) {
      placed_variables_ = arena_->NewArray<Variable>(capacity_);
      // A piece larger than a block can hold, or memory short: one by one, below.
      if (placed_variables_ == nullptr) capacity_ = 0;
    }
    if (placed_variables_ != nullptr)
      return new (&placed_variables_[placed_++]) Variable(nullptr, 0);
  }
  Variable* variable = arena_ != nullptr ? arena_->New<Variable>(nullptr, 0)
                                         : new (std::nothrow) Variable(nullptr, 0);
  if (variable == nullptr) return nullptr;
  if (variables_.Add(variable) < 0) {
    variables_.TakeAllocationFailure();
    if (arena_ != nullptr) {
      variable->~Variable();
    } else {
      delete variable;
    }
    return nullptr;
  }
  return variable;
}

void ResultRow::Dump(RequestLog* log) {
  for (int i = 0; i < Count(); ++i) {
    Variable* variable = At(i);
    if (variable != nullptr) variable->Dump(log);
  }
}

}  // namespace dv
