// Identifier, name, dotted name and object name readers of connector lines.
#include "cgi/connector_text/connector_names.h"

#include "cgi/connector_text/connector_lines.h"
#include "cgi/connector_text/connector_text_limits.h"

namespace dv {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `text` at `at` holds one of the object name suffixes (any case).
bool SuffixAt(std::string_view text, size_t at) {
  // The first test must precede the subtraction, which would wrap around in size_t if `at` lay
  // behind the end.
  if (at > text.size() || text.size() - at < static_cast<size_t>(kObjectNameSuffixLength)) {
    return false;
  }
  for (const char* suffix : kObjectNameSuffixes) {
    bool same = true;
    for (int i = 0; i < kObjectNameSuffixLength && same; ++i) {
      // Only the text is folded, so the entries of kObjectNameSuffixes must be in lower case.
      same = FoldAscii(text[at + i]) == suffix[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

bool IsIdentifierChar(char c) {
  // char may be signed, in which case bytes from 0x80 are negative and the comparison would fail
  // without the cast.
  auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || byte >= 0x80;
}

void SkipConnectorSpace(std::string_view line, size_t* pos) {
  while (*pos < line.size() && IsConnectorSpace(line[*pos])) ++*pos;
}

void SkipKeywordSeparator(std::string_view line, size_t* pos) {
  SkipConnectorSpace(line, pos);
  if (*pos < line.size() && line[*pos] == ':') ++*pos;
  SkipConnectorSpace(line, pos);
}

bool ReadIdentifier(std::string_view line, size_t* pos, std::string_view* name) {
  size_t end = *pos;
  while (end < line.size() && IsIdentifierChar(line[end])) ++end;
  if (end == *pos) return false;
  *name = line.substr(*pos, end - *pos);
  *pos = end;
  return true;
}

bool ReadName(std::string_view line, size_t* pos, std::string_view* name) {
  if (*pos >= line.size()) return false;
  if (line[*pos] == '`') {
    // There is no escape for a backquote: the next one closes the name, whatever stands between.
    size_t close = line.find('`', *pos + 1);
    if (close == std::string_view::npos || close == *pos + 1) return false;
    *name = line.substr(*pos + 1, close - *pos - 1);
    *pos = close + 1;
    return true;
  }
  // ReadIdentifier accepts a leading digit, so "9lives" has to be refused here.
  if (IsDigit(line[*pos])) return false;
  return ReadIdentifier(line, pos, name);
}

bool ReadDottedName(std::string_view line, size_t* pos, std::string_view* name) {
  size_t end = *pos;
  while (end < line.size() && (IsIdentifierChar(line[end]) || line[end] == '.')) ++end;
  if (end == *pos) return false;
  *name = line.substr(*pos, end - *pos);
  *pos = end;
  return true;
}

bool ReadObjectName(std::string_view line, size_t* pos, std::string_view* name) {
  bool quoted = *pos < line.size() && line[*pos] == '`';
  // Reads on a copy of the position, because a name can still be refused after ReadName succeeded:
  // "`.dvs`" is empty once its suffix is gone, and then *pos and *name must be unchanged.
  size_t at = *pos;
  std::string_view read;
  if (!ReadName(line, &at, &read)) return false;
  // Only a quoted name is searched for a suffix inside, and the size test keeps the subtraction
  // from wrapping. At most one suffix is dropped: "`a.htd`.htd" gives "a" with *pos at 7, before
  // the second ".htd".
  if (quoted && read.size() >= static_cast<size_t>(kObjectNameSuffixLength) &&
      SuffixAt(read, read.size() - kObjectNameSuffixLength)) {
    read.remove_suffix(kObjectNameSuffixLength);
    if (read.empty()) return false;
  } else if (SuffixAt(line, at)) {
    at += kObjectNameSuffixLength;
  }
  *name = read;
  *pos = at;
  return true;
}

}  // namespace dv
