// The split of a composed SQL statement text into its commands at ";", outside literals,
// backquoted names and comments.
#pragma once

#include <cstddef>

namespace dv {

// What NextSqlCommand found.
enum class SqlSplit {
  kCommand,   // a command: [*begin, *end) of the text; *pos moved behind its ";"
  kEnd,       // nothing more
  kUnclosed,  // a quote, backquote or "/*" comment without its end: the text is malformed
};

// Finds the next command from `*pos`. A ";" ends a command unless it stands inside '...' or
// "..." (a doubled quote closes and reopens), inside `...`, in a "--" or "//" comment (to the
// end of the line) or in a "/* */" comment; the rest after the last ";" is the last command.
// The commands are found one at a time, so that a caller runs those before a malformed part.
SqlSplit NextSqlCommand(const char* text, size_t* pos, size_t* begin, size_t* end);

}  // namespace dv
