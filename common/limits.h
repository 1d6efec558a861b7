// Named limits of the shared module, and the limits that cross modules (request, selectors,
// includes, connector expansion, expressions, names), each with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// Default cap on the request body (CONTENT_LENGTH), configurable; a larger body is refused.
inline constexpr uint32_t kRequestBodyCapDefault = 64u * 1024u * 1024u;

// A multipart body may contain one level of nested multipart parts, no deeper.
inline constexpr int kMultipartNestingMax = 1;

// Selectors that lead to selectors: at most this many hops before the request fails.
inline constexpr int kSelectorChainMax = 32;

// Templates that include templates: at most this many levels.
inline constexpr int kIncludeDepthMax = 16;

// Lines a connector may have after its repeat blocks and preprocessing are expanded.
inline constexpr int kConnectorExpandedLinesMax = 100000;

// Nesting of parentheses, operators and calls in one expression.
inline constexpr int kExpressionNestingMax = 256;

// Nesting of statement blocks (if, begindetail and for in a template; #ifexists in a
// connector). The reader and the run descend one level of the stack per block, so a
// crafted or runaway object is refused before the stack runs out.
inline constexpr int kStatementNestingMax = 256;

// Object names (servers, applications, WWW objects, tables...) hold at most 31 bytes; the
// fixed name fields are one byte longer for the NUL. A cut never splits a UTF-8 sequence.
inline constexpr int kObjectNameMax = 31;
inline constexpr int kObjectNameField = kObjectNameMax + 1;

// Longest line (in bytes, without the NUL) that ReadLine of dvcgi reads in one piece; also
// the line length of ReadIniValue, which reads DVS selectors.
inline constexpr int kReadLineMax = 255;

// Initial capacity and growth step of a PointerArray when its owner gives none.
inline constexpr int kArrayInitialCapacity = 10;
inline constexpr int kArrayGrowthStep = 10;

}  // namespace dv
