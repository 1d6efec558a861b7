// ResultRow: the variables of one record of a SELECT answer and their dump.
#include "cgi/values/result_row.h"

#include "cgi/values/values_limits.h"

namespace dv {

ResultRow::ResultRow() : variables_(kValuesArrayInitial, kValuesArrayGrowth) {}

ResultRow::~ResultRow() {
  variables_.DeleteAll();
}

void ResultRow::Dump(RequestLog* log) {
  for (int i = 0; i < variables_.Count(); ++i) {
    Variable* variable = variables_.At(i);
    if (variable != nullptr) variable->Dump(log);
  }
}

}  // namespace dv
