// The parts of a connector's SQL text that hold no SQL of their own: literals, backquoted
// names, comments and ODBC escapes. The splitter, the command classifier and the parameter
// scanner step over them alike.
#pragma once

#include <cstddef>

namespace dv {

// Which openings SkipSqlNonCode knows besides literals, backquoted names and comments.
enum class SqlEscapes {
  kNone,
  kBraces,  // "{...}" ODBC escapes, which hold no host parameters
};

// The position after the part that opens at `at` in the NUL-terminated `text`, or `at` when
// none opens there: a '...' or "..." literal (a doubled quote stays inside), a `...` name,
// a "--" or "//" comment (to the end of the line), a "/* */" comment, and with
// SqlEscapes::kBraces a "{...}" escape. A part that does not close runs to the end of the
// text; `closed` (when given) tells whether it closed.
size_t SkipSqlNonCode(const char* text, size_t at, SqlEscapes escapes, bool* closed = nullptr);

}  // namespace dv
