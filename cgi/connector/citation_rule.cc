// The literal forms of cited values.
#include "cgi/connector/citation_rule.h"

namespace dv {
namespace {

// Recognizes the number, date and time forms of a cited value, and rewrites a value to stand
// inside an open literal. The recognizers move a cursor forward with Digits and accept a text when
// the cursor has reached its end, so an empty text or trailing characters are refused.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads one or more digits at *pos; false when none stands there.
bool Digits(std::string_view text, size_t* pos, size_t max = std::string_view::npos) {
  size_t start = *pos;
  while (*pos < text.size() && IsDigit(text[*pos]) && *pos - start < max) ++*pos;
  return *pos > start;
}

bool IsNumberLiteral(std::string_view text) {
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  if (!Digits(text, &pos)) return false;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    if (!Digits(text, &pos)) return false;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (!Digits(text, &pos)) return false;
  }
  // For 27.12.1995 the cursor stops at the second point, so it is no number and IsPlainLiteral
  // tries the date form.
  return pos == text.size();
}

// Digit groups joined by one kind of separator: `groups` groups, each of 1 to 4 digits.
bool IsGroupLiteral(std::string_view text, char separator, int min_groups, int max_groups) {
  size_t pos = 0;
  int groups = 0;
  while (true) {
    // Four digits at most are taken: 12345 leaves a digit where a separator must stand. A trailing
    // separator fails here on the next turn.
    if (!Digits(text, &pos, 4)) return false;
    ++groups;
    if (pos == text.size()) break;
    if (text[pos] != separator) return false;
    ++pos;
  }
  return groups >= min_groups && groups <= max_groups;
}

bool IsDateLiteral(std::string_view text) {
  return IsGroupLiteral(text, '.', 3, 3) || IsGroupLiteral(text, '-', 3, 3) ||
         IsGroupLiteral(text, '/', 3, 3);
}

bool IsTimeLiteral(std::string_view text) {
  size_t dot = text.find('.');
  std::string_view clock = text.substr(0, dot);
  if (!IsGroupLiteral(clock, ':', 2, 3)) return false;
  if (dot == std::string_view::npos) return true;
  size_t pos = dot + 1;
  return Digits(text, &pos) && pos == text.size();
}

}  // namespace

bool IsPlainLiteral(std::string_view text) {
  return IsNumberLiteral(text) || IsDateLiteral(text) || IsTimeLiteral(text);
}

std::string QuoteForLiteral(std::string_view value, char quote) {
  std::string out;
  out.reserve(value.size() + 8);
  bool codes = false;  // the literal is closed for character codes
  for (char c : value) {
    bool line_break = c == '\r' || c == '\n';
    if (line_break) {
      // With the quote ', a CR LF b becomes a'#13#10'b: the first break closes the literal, the
      // second adds only its code.
      if (!codes) out += quote;
      codes = true;
      out += c == '\r' ? "#13" : "#10";
      continue;
    }
    if (codes) {
      out += quote;
      codes = false;
    }
    if (c == '\'' || c == '"') out += c;
    out += c;
  }
  // A value that ends in a line break must leave the literal open again for the text after it.
  if (codes) out += quote;
  return out;
}

}  // namespace dv
