// Classification of SQL command texts: cursor SELECTs and INSERTs with a table to read back.
#include "cgi/connector/sql_command_kind.h"

#include <cstring>
#include <string_view>

#include "cgi/connector/sql_non_code.h"
#include "cgi/connector_text/connector_names.h"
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

}  // namespace

bool IsCursorSelect(const char* command) {
  if (command == nullptr || std::strlen(command) < 7) return false;
  if (!StartsWithNoCase(command, "SELECT") || !IsSqlSpace(command[6])) return false;
  size_t at = 6;
  while (command[at] != '\0') {
    size_t skipped = SkipSqlNonCode(command, at, SqlEscapes::kNone);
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
