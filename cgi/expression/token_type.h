// TokenType and ExpressionType: the token codes of the HTD template lexer and the value-type
// codes of template constants and expressions, with their names and the kind mappings.
#pragma once

#include <cstdint>

#include "common/template_token_codes.h"
#include "common/value_kind.h"

namespace dv {

// The name the log shows for a code ("lbrace (", "op_and AND", ...); "unknown(type=0)" for a
// code outside 0 to 46, and "unknown" for the comma, which has no name of its own.
const char* TokenTypeName(int32_t type);

// The type of a constant and of an evaluated expression. Not the kernel's ValueKind: the
// two are mapped by the functions below.
enum ExpressionType : int32_t {
  kExprError = 0,
  kExprBoolean = 1,
  kExprShort = 2,
  kExprInteger = 3,
  kExprMoney = 4,
  kExprReal = 5,
  kExprString = 6,
  kExprDate = 7,
  kExprTime = 8,
  kExprTimestamp = 9,
  kExprBlob = 10,
  kExprTinyInt = 11,
  kExprBigInt = 12,
};

// "Error", "Boolean", ... "BigInt"; "Error" for a code outside 0 to 12.
const char* ExpressionTypeName(int32_t type);

// The value kind a constant of `type` is held in; kNone for kExprError and unknown codes.
ValueKind ValueKindOfExpressionType(int32_t type);

// The expression type of a value kind: Char and the text kinds are String; kExprError for
// kinds no expression has.
ExpressionType ExpressionTypeOfValueKind(ValueKind kind);

}  // namespace dv
