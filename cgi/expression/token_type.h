// TokenType and ExpressionType: the token codes of the HTD template lexer and the value-type
// codes of template constants and expressions, with their names and the kind mappings.
#pragma once

#include <cstdint>

#include "common/value_kind.h"

namespace dv {

// The code of a token. The codes are a contract with stored templates and the log: the
// designer's translator shares 2 to 40 with this lexer, and the names appear in log lines.
enum TokenType : int32_t {
  kTokenNone = 0,           // no token: end of text or failure
  kTokenHtmlText = 1,       // literal HTML text
  kTokenIdentifier = 2,     // a name
  kTokenDot = 3,            // .
  kTokenSemicolon = 4,      // ;
  kTokenLeftParen = 5,      // (
  kTokenRightParen = 6,     // )
  kTokenLeftBracket = 7,    // [
  kTokenRightBracket = 8,   // ]
  kTokenOpenBracket = 9,    // <% not followed by a statement word
  kTokenCloseBracket = 10,  // %>
  kTokenConstant = 11,      // any constant
  kTokenIf = 12,            // <%if
  kTokenElse = 13,          // <%else
  kTokenEndif = 14,         // <%endif
  kTokenBeginDetail = 15,   // <%begindetail
  kTokenEndDetail = 16,     // <%enddetail
  kTokenFor = 17,           // <%for
  kTokenTo = 18,            // to
  kTokenEndFor = 19,        // <%endfor
  kTokenDownto = 20,        // downto
  kTokenStep = 21,          // step
  kTokenPlus = 22,          // +
  kTokenMinus = 23,         // -
  kTokenMultiply = 24,      // *
  kTokenDivide = 25,        // /
  kTokenAssign = 26,        // :=
  kTokenLess = 27,          // < lt
  kTokenLessEqual = 28,     // <= le
  kTokenGreater = 29,       // > gt
  kTokenGreaterEqual = 30,  // >= ge
  kTokenEqual = 31,         // = == eq
  kTokenNotEqual = 32,      // <> != ne
  kTokenContains = 33,      // .=. contains
  kTokenAnd = 34,           // and &&
  kTokenOr = 35,            // or ||
  kTokenNot = 36,           // not !
  kTokenCount = 37,         // # not followed by a digit
  kTokenPrefix = 38,        // .=
  kTokenSimilar = 39,       // ~
  kTokenModulo = 40,        // % mod
  kTokenExists = 41,        // exists
  kTokenIntDiv = 42,        // div
  kTokenColon = 43,         // :
  kTokenInclude = 44,       // <%include
  kTokenElseIf = 45,        // <%elseif
  kTokenComma = 46,         // ,
};

inline constexpr int32_t kTokenTypeCount = 47;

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
