// Stepping over the literals, names, comments and escapes of an SQL text.
#include "cgi/connector/sql_non_code.h"

#include <cstring>

namespace dv {
namespace {

// The end of the text from `at`, for a part that does not close.
size_t Unclosed(const char* text, size_t at, bool* closed) {
  if (closed != nullptr) *closed = false;
  return at + std::strlen(text + at);
}

}  // namespace

size_t SkipSqlNonCode(const char* text, size_t at, SqlEscapes escapes, bool* closed) {
  if (closed != nullptr) *closed = true;
  const char c = text[at];
  if (c == '\'' || c == '"' || c == '`') {
    for (size_t i = at + 1; text[i] != '\0'; ++i) {
      if (text[i] != c) continue;
      if (c != '`' && text[i + 1] == c) {
        ++i;  // a doubled quote stays inside
        continue;
      }
      return i + 1;
    }
    return Unclosed(text, at, closed);
  }
  if ((c == '-' && text[at + 1] == '-') || (c == '/' && text[at + 1] == '/')) {
    size_t i = at + 2;
    while (text[i] != '\0' && text[i] != '\n' && text[i] != '\r') ++i;
    return i;
  }
  if (c == '/' && text[at + 1] == '*') {
    const char* end = std::strstr(text + at + 2, "*/");
    return end != nullptr ? static_cast<size_t>(end - text) + 2 : Unclosed(text, at, closed);
  }
  if (c == '{' && escapes == SqlEscapes::kBraces) {
    const char* end = std::strchr(text + at + 1, '}');
    return end != nullptr ? static_cast<size_t>(end - text) + 1 : Unclosed(text, at, closed);
  }
  return at;
}

}  // namespace dv
