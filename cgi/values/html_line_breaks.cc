// Line breaks to HTML: finds each line break and decides from the characters before it
// whether the line already ends with a <p> or <br> tag.
#include "cgi/values/html_line_breaks.h"

#include <cstddef>

namespace dv {
namespace {

constexpr char kBreakTag[] = "<br>";
constexpr size_t kBreakTagLength = sizeof(kBreakTag) - 1;

bool IsBlank(char c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

// Whether the character at `index` exists and is white space or "<".
bool OpensTag(std::string_view text, ptrdiff_t index) {
  return index >= 0 && (IsBlank(text[index]) || text[index] == '<');
}

// Whether the text before `end` (the position of a line break) ends with a p or br tag.
bool EndsWithBreakingTag(std::string_view text, ptrdiff_t end) {
  ptrdiff_t i = end - 1;
  if (i < 0 || text[i] != '>') return false;
  --i;
  while (i >= 0 && IsBlank(text[i])) --i;
  if (i < 0) return false;
  char c = text[i];
  if (c == 'p' || c == 'P') return OpensTag(text, i - 1);
  if (c == 'r' || c == 'R') {
    return i >= 1 && (text[i - 1] == 'b' || text[i - 1] == 'B') && OpensTag(text, i - 2);
  }
  return false;
}

// The length of the line break at `i` (2 for CR LF, 1 for LF), 0 when there is none.
size_t BreakAt(std::string_view text, size_t i) {
  if (text[i] == '\n') return 1;
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return 2;
  return 0;
}

}  // namespace

std::string LineBreaksToHtml(std::string_view text) {
  // First pass: the size, with room for a tag at every break.
  size_t breaks = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++breaks;
  }
  std::string out;
  out.reserve(text.size() + 1 + kBreakTagLength * breaks);
  for (size_t i = 0; i < text.size();) {
    size_t length = BreakAt(text, i);
    if (length == 0) {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    if (!EndsWithBreakingTag(text, static_cast<ptrdiff_t>(i))) out.append(kBreakTag);
    i += length;
  }
  return out;
}

}  // namespace dv
