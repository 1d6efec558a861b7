// The citation search and the unquoted-semicolon search of connector lines.
#include "cgi/connector_text/connector_citations.h"

#include "cgi/connector_text/connector_lines.h"

namespace dv {
namespace {

// Tests the text between an opening "%" at `open` and a closing "%" at `close`.
bool MatchBetween(std::string_view text, size_t open, size_t close, CitationSpan* citation) {
  // For "%? user %" with the signs at 0 and 8, the name starts at 3 with length 4, optional is
  // true and the whole citation has length 9.
  size_t i = open + 1;
  while (i < close && IsConnectorSpace(text[i])) ++i;
  bool optional = false;
  if (i < close && text[i] == '?') {
    optional = true;
    ++i;
    while (i < close && IsConnectorSpace(text[i])) ++i;
  }
  // Also rejects "%%" and "%?%", where no name stands before the closing sign.
  if (i >= close || !IsCitationNameChar(text[i])) return false;
  size_t name_start = i;
  while (i < close && IsCitationNameChar(text[i])) ++i;
  size_t name_end = i;
  while (i < close && IsConnectorSpace(text[i])) ++i;
  // A second word, as in "%a b%", stops short of the closing sign. The citation is written only
  // below this test, so a failed match leaves it untouched.
  if (i != close) return false;
  citation->name_start = name_start;
  citation->name_length = name_end - name_start;
  citation->optional = optional;
  citation->start = open;
  citation->length = close - open + 1;
  return true;
}

}  // namespace

bool IsCitationNameChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || byte >= 0x80;
}

bool FindCitation(std::string_view text, size_t from, CitationSpan* citation) {
  // Testing `from` first keeps the subtraction from wrapping.
  if (from >= text.size() || text.size() - from < 2) return false;
  size_t open = text.find('%', from);
  while (open != std::string_view::npos) {
    size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) return false;
    if (MatchBetween(text, open, close, citation)) return true;
    // The closing sign may open the next citation: in "5% a b %x%" the first pair fails, and its
    // second "%" then opens "%x%".
    open = close;
  }
  return false;
}

size_t FindUnquotedSemicolon(std::string_view text) {
  char quote = '\0';
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != '\0') {
      // Only the same kind of quote closes the part. "'a;b';c" gives 5, and an unclosed quote
      // hides all later semicolons.
      if (c == quote) quote = '\0';
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace dv
