// TokenType: the token codes of the HTD template language, one table for dvcgi's template
// lexer and the designer's expression translator.
#pragma once

#include <cstdint>

namespace dv {

// The code of a token. The codes are a contract with stored templates and the log: the
// designer's expression translator takes 2 to 40 from this table, and the names appear in
// log lines.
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

}  // namespace dv
