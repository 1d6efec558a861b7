// ResultRow: the variables of one record of a SELECT answer and their dump.
#include "cgi/values/result_row.h"

#include <new>

#include "cgi/values/row_arena.h"
#include "cgi/values/values_limits.h"

namespace dv {

ResultRow::ResultRow() : variables_(kValuesArrayInitial, kValuesArrayGrowth) {}

ResultRow::ResultRow(RowArena* arena, int capacity)
    : arena_(arena), variables_(capacity, kValuesArrayGrowth) {
  // The variables lie in the arena: the array must never delete them.
  variables_.SetNoDelete(1);
}

ResultRow::~ResultRow() {
  if (arena_ == nullptr) {
    variables_.DeleteAll();
    return;
  }
  // Their storage goes with the arena; what they own (texts, chains) goes here.
  for (int i = 0; i < variables_.Count(); ++i) {
    Variable* variable = variables_.At(i);
    if (variable != nullptr) variable->~Variable();
  }
  variables_.ResetStorage();
}

Variable* ResultRow::AddVariable() {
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
  for (int i = 0; i < variables_.Count(); ++i) {
    Variable* variable = variables_.At(i);
    if (variable != nullptr) variable->Dump(log);
  }
}

}  // namespace dv
