// Helpers of the expression evaluator: result variables, the three states of a Boolean,
// and integer results in the smallest integer kind.
#pragma once

#include <cstdint>
#include <memory>

#include "cgi/values/variable.h"

namespace dv {

class ErrorRecord;

// Owns a Variable until it is handed on.
using VariableHolder = std::unique_ptr<Variable>;

// A new variable named `name` with an empty value; null after error 57.
Variable* NewResultVariable(const char* name, ErrorRecord* errors);

// The state of a Boolean value: the byte 0 is FALSE, the NONE byte (0x80) is NONE and every
// other byte is TRUE.
enum class BooleanState : uint8_t { kFalse, kTrue, kNone };
BooleanState BooleanStateOf(const TypedValue& value);
// The Boolean byte of a state: 0, 1 or 0x80.
uint8_t BooleanByte(BooleanState state);

// The value becomes a Boolean of that state; 0 after error 57.
[[nodiscard]] int SetBooleanValue(Variable* variable, BooleanState state, ErrorRecord* errors);
// The value becomes the integer `number` in the smallest integer kind that holds it (the
// NONE patterns excluded); with `none` the TinyInt NONE. 0 after error 57.
[[nodiscard]] int SetNarrowedInteger(Variable* variable, int64_t number, bool none,
                                     ErrorRecord* errors);
// The value becomes an Integer when `number` fits one (the NONE pattern excluded), else a
// BigInt. 0 after error 57.
[[nodiscard]] int SetIntegerOrBigInt(Variable* variable, int64_t number, ErrorRecord* errors);
// The value becomes a Real (NONE: the Real NONE). 0 after error 57.
[[nodiscard]] int SetRealValue(Variable* variable, double number, bool none, ErrorRecord* errors);

// The NONE of a Real.
double RealNone();

}  // namespace dv
