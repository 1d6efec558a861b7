// The built-in functions of HTD expressions: their table (name, result kind, argument
// kinds and counts) and the evaluation of a call.
#pragma once

#include <cstdint>

#include "common/value_kind.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class FunctionCallNode;
class Variable;

// One record of the table, filled when the program starts.
struct BuiltinFunction {
  int32_t id;
  char name[18];  // NUL-padded
  uint8_t zero;
  ValueKind result;
  // The kind each argument is converted to; kNone takes any kind unconverted.
  ValueKind arguments[5];
  uint8_t max_count;
  uint8_t min_count;
};

// The id of Str2HTMLConstStr, whose citations the template writes escaped in one pass.
inline constexpr int32_t kBuiltinStr2HTMLConstStr = 4;

// The 7 functions, by id: Str2DVConstStr, Str2URLStr, ToString, GetEnv, Str2HTMLConstStr,
// StrLenght, GetVersion.
const BuiltinFunction* BuiltinFunctionTable(int* count);

// The record whose name equals `name` without regard to case, else null.
const BuiltinFunction* FindBuiltinFunction(const char* name);

// Evaluates `call`: error 77 for an unknown name, 105 for a wrong argument count, 106 for
// an argument that does not convert to its kind (counted from 1), 72 when a minus before
// the call meets a result that is not numeric. The result is a new variable named "res"
// (the caller owns it) and `*origin` the ExpressionType of its kind. 1, or 0 on failure.
[[nodiscard]] int CallBuiltinFunction(const FunctionCallNode& call, CitationResolver& resolver,
                                      ErrorRecord* errors, Variable** out, int* origin);

}  // namespace dv
