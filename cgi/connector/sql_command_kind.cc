// Classification of SQL command texts: cursor SELECTs and INSERTs with a table to read back.
#include "cgi/connector/sql_command_kind.h"

#include <cstring>
#include <string_view>

#include "cgi/connector/connector_names.h"
#include "common/letters.h"

namespace dv {
namespace {

bool IsSqlSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool StartsWithNoCase(const char* text, const char* word) {
  size_t n = std::strlen(word);
  if (std::strlen(text) < n) return false;  // strnlen would do; texts are short here
  return EqualNoCase(std::string_view(text, n), word);
}

// The word `word` stands at `at` as a whole word: no identifier character before it, white
// space or the end after it.
bool WordAt(const char* text, size_t at, const char* word) {
  if (at > 0 && IsIdentifierChar(text[at - 1])) return false;
  if (!StartsWithNoCase(text + at, word)) return false;
  char after = text[at + std::strlen(word)];
  return after == '\0' || IsSqlSpace(after);
}

// The position after the literal, backquoted name or comment at `at`, or `at`.
size_t SkipNonCode(const char* text, size_t at) {
  char c = text[at];
  if (c == '\'' || c == '"' || c == '`') {
    size_t i = at + 1;
    while (text[i] != '\0') {
      if (text[i] == c) {
        if (c != '`' && text[i + 1] == c) {
          i += 2;
          continue;
        }
        return i + 1;
      }
      ++i;
    }
    return i;
  }
  if ((c == '-' && text[at + 1] == '-') || (c == '/' && text[at + 1] == '/')) {
    size_t i = at + 2;
    while (text[i] != '\0' && text[i] != '\n' && text[i] != '\r') ++i;
    return i;
  }
  if (c == '/' && text[at + 1] == '*') {
    const char* end = std::strstr(text + at + 2, "*/");
    return end != nullptr ? static_cast<size_t>(end - text) + 2 : at + std::strlen(text + at);
  }
  return at;
}

}  // namespace

bool IsCursorSelect(const char* command) {
  if (command == nullptr || std::strlen(command) < 7) return false;
  if (!StartsWithNoCase(command, "SELECT") || !IsSqlSpace(command[6])) return false;
  size_t at = 6;
  while (command[at] != '\0') {
    size_t skipped = SkipNonCode(command, at);
    if (skipped != at) {
      at = skipped;
      continue;
    }
    if (WordAt(command, at, "into")) return false;
    if (WordAt(command, at, "from")) return true;
    ++at;
  }
  return true;
}

bool IsInsertInto(const char* command, size_t* table) {
  if (command == nullptr || std::strlen(command) < 13) return false;
  if (!StartsWithNoCase(command, "INSERT") || !IsSqlSpace(command[6])) return false;
  size_t at = 6;
  while (IsSqlSpace(command[at])) ++at;
  if (!StartsWithNoCase(command + at, "INTO") || !IsSqlSpace(command[at + 4])) return false;
  at += 4;
  while (IsSqlSpace(command[at])) ++at;
  *table = at;
  return true;
}

}  // namespace dv
