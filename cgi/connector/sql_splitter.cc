// The ";" split of a composed SQL statement text: literals, backquoted names and comments
// are stepped over whole.
#include "cgi/connector/sql_splitter.h"

#include "cgi/connector/sql_non_code.h"

namespace dv {

SqlSplit NextSqlCommand(const char* text, size_t* pos, size_t* begin, size_t* end) {
  size_t at = *pos;
  if (text == nullptr || text[at] == '\0') return SqlSplit::kEnd;
  *begin = at;
  while (text[at] != '\0') {
    bool closed = true;
    size_t after = SkipSqlNonCode(text, at, SqlEscapes::kNone, &closed);
    if (!closed) return SqlSplit::kUnclosed;
    if (after != at) {
      at = after;
    } else if (text[at] == ';') {
      *end = at;
      *pos = at + 1;
      return SqlSplit::kCommand;
    } else {
      ++at;
    }
  }
  *end = at;
  *pos = at;
  return SqlSplit::kCommand;
}

}  // namespace dv
