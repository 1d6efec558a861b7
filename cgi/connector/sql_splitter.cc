// The ";" split of a composed SQL statement text: literals, backquoted names and comments
// are stepped over whole.
#include "cgi/connector/sql_splitter.h"

#include <cstring>

namespace dv {
namespace {

// The position after the quoted part that opens at `at` with `quote`, or 0 when it does
// not close. Inside '...' and "..." a doubled quote stays inside; `...` has no escape.
size_t SkipQuoted(const char* text, size_t at, char quote) {
  size_t i = at + 1;
  for (;;) {
    if (text[i] == '\0') return 0;
    if (text[i] == quote) {
      if (quote != '`' && text[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
}

}  // namespace

SqlSplit NextSqlCommand(const char* text, size_t* pos, size_t* begin, size_t* end) {
  size_t at = *pos;
  if (text == nullptr || text[at] == '\0') return SqlSplit::kEnd;
  *begin = at;
  while (text[at] != '\0') {
    char c = text[at];
    if (c == '\'' || c == '"' || c == '`') {
      size_t after = SkipQuoted(text, at, c);
      if (after == 0) return SqlSplit::kUnclosed;
      at = after;
    } else if ((c == '-' && text[at + 1] == '-') || (c == '/' && text[at + 1] == '/')) {
      at += 2;
      while (text[at] != '\0' && text[at] != '\n' && text[at] != '\r') ++at;
    } else if (c == '/' && text[at + 1] == '*') {
      const char* close = std::strstr(text + at + 2, "*/");
      if (close == nullptr) return SqlSplit::kUnclosed;
      at = static_cast<size_t>(close - text) + 2;
    } else if (c == ';') {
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
