// Named limits of the HTD template engine: buffers of the lexer, names of the parser, the
// nesting bounds of expressions, statements and includes, the interpreter's lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/limits.h"

namespace dv {

// ---- Lexer ----

// Capacity of a new HTML text token, and the step by which it grows.
inline constexpr uint32_t kHtmlTokenInitialCapacity = 100;
inline constexpr uint32_t kHtmlTokenGrowthStep = 1024;

// Counted characters after which an HTML text token ends and the next one goes on with the
// text, so that no single token (and no single node) holds an unbounded text.
inline constexpr uint32_t kHtmlTokenSplitLength = 12288;

// Step by which the buffer of the captured connector blocks grows.
inline constexpr uint32_t kConnectorCaptureGrowthStep = 512;

// Step by which the text of a string constant grows.
inline constexpr uint32_t kStringConstantGrowthStep = 256;

// Character codes a code part of a string constant (#n) may give.
inline constexpr int kCharacterCodeMin = 1;
inline constexpr int kCharacterCodeMax = 255;

// ---- Parser ----

// Bytes of a function name (a call is named by at most 18 characters).
inline constexpr size_t kFunctionNameMax = 18;

// Nesting of parentheses, chained operators, calls and indexes in one expression; deeper
// expressions are refused as invalid, so that neither the parser nor the evaluator can run
// out of stack on a crafted or runaway expression.
inline constexpr int kTemplateExpressionNestingMax = kExpressionNestingMax;

// Statements (if, begindetail, for) open inside one another; the one that would open
// deeper is a syntax error.
inline constexpr int kTemplateStatementNestingMax = kStatementNestingMax;

// Text appended to a lone expression so that its lexer finds the end of a bracket.
inline constexpr char kExpressionTextEnd[] = " %>";

// ---- Interpreter ----

// Templates that include templates (through selectors or directly), counted from the
// object the request runs; the include that would go deeper fails with error 100.
inline constexpr int kTemplateIncludeDepthMax = kIncludeDepthMax;

// Selectors an include may follow before it fails with error 86.
inline constexpr int kIncludeSelectorHopsMax = kSelectorChainMax;

// Initial capacity and growth of the statement lists and the argument lists of calls. A
// statement list grows by larger steps: the top list of a large template holds tens of
// thousands of nodes, and the array grows by a fixed step, so a small step would copy the
// list over and over.
inline constexpr int kStatementListInitial = 10;
inline constexpr int kStatementListGrowth = 256;
inline constexpr int kArgumentListInitial = 5;
inline constexpr int kArgumentListGrowth = 5;

// The pieces in which a template's text reaches the response: at least this many bytes, and
// as many as the page holds already (so the response grows by doubling), at most the
// maximum per piece.
inline constexpr size_t kPageWriterMinimumPiece = 64 * 1024;
inline constexpr size_t kPageWriterMaximumPiece = 256u * 1024 * 1024;

}  // namespace dv
