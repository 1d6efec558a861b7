// CitationSources: what a citation lookup reads (the variables, the SQL answers, the open
// detail sections), and DetailFrame, one open detail section of a running template.
#pragma once

#include <cstdint>

#include "cgi/values/select_result.h"
#include "cgi/values/sql_statement_result.h"
#include "common/pointer_array.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class VariableSet;

// One open detail section: the answer it repeats (borrowed) and its current row from 0.
struct DetailFrame {
  SelectResult* result;
  int32_t row;
};
using DetailFrameArray = ObjectArray<DetailFrame>;

// What a lookup reads; any array may be null (then it holds nothing). The resolver is the
// one index expressions are evaluated through and that error reports name as their context.
struct CitationSources {
  VariableSet* variables = nullptr;
  SqlResultArray* results = nullptr;
  DetailFrameArray* frames = nullptr;
  CitationResolver* resolver = nullptr;
  ErrorRecord* errors = nullptr;
};

}  // namespace dv
