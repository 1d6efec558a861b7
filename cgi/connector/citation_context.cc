// The place of a citation in SQL, program and expression text, and the rule for the value
// cited there.
#include "cgi/connector/citation_context.h"

#include <cstring>

#include "cgi/connector/citation_rule.h"
#include "cgi/connector/sql_non_code.h"

namespace dv {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A byte that a word of the three lexers is made of.
bool IsWordByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' ||
         byte >= 0x80;
}

// The end of the text from `at`, for a part that does not close.
size_t Unclosed(const char* text, size_t at, bool* closed) {
  *closed = false;
  return at + std::strlen(text + at);
}

// A quoted part from the quote at `at`: a doubled quote of its own kind stays inside.
size_t SkipQuoted(const char* text, size_t at, bool* closed) {
  const char quote = text[at];
  for (size_t i = at + 1; text[i] != '\0'; ++i) {
    if (text[i] != quote) continue;
    if (quote != '`' && text[i + 1] == quote) {
      ++i;
      continue;
    }
    *closed = true;
    return i + 1;
  }
  return Unclosed(text, at, closed);
}

// The program language: '...' and "..." literals, "--" comments to the end of the line (LF).
size_t SkipProgramNonCode(const char* text, size_t at, bool* closed) {
  const char c = text[at];
  *closed = true;
  if (c == '\'' || c == '"') return SkipQuoted(text, at, closed);
  if (c == '-' && text[at + 1] == '-') {
    const char* end = std::strchr(text + at, '\n');
    return end != nullptr ? static_cast<size_t>(end - text) : Unclosed(text, at, closed);
  }
  return at;
}

// Template expressions: '...' and "..." literals and `...` names; no comments.
size_t SkipExpressionNonCode(const char* text, size_t at, bool* closed) {
  const char c = text[at];
  *closed = true;
  if (c == '\'' || c == '"' || c == '`') return SkipQuoted(text, at, closed);
  return at;
}

// Digits, then the optional parts of a number token: a fraction, and an exponent (after a
// fraction only, when `exponent_needs_fraction`).
bool IsNumberToken(std::string_view value, bool exponent_needs_fraction) {
  size_t pos = 0;
  if (pos < value.size() && (value[pos] == '-' || value[pos] == '+')) ++pos;
  auto digits = [&]() {
    size_t start = pos;
    while (pos < value.size() && IsDigit(value[pos])) ++pos;
    return pos > start;
  };
  if (!digits()) return false;
  bool fraction = false;
  if (pos < value.size() && value[pos] == '.') {
    ++pos;
    if (!digits()) return false;
    fraction = true;
  }
  if (pos < value.size() && (value[pos] == 'e' || value[pos] == 'E') &&
      (fraction || !exponent_needs_fraction)) {
    ++pos;
    if (pos < value.size() && (value[pos] == '-' || value[pos] == '+')) ++pos;
    if (!digits()) return false;
  }
  return pos == value.size();
}

// `value` inside a program literal opened by `quote`: that quote doubled. The program
// language knows no character codes; line breaks stand in its literals as they are.
std::string QuoteForProgramLiteral(std::string_view value, char quote) {
  std::string out;
  out.reserve(value.size() + 8);
  for (char c : value) {
    if (c == quote) out += c;
    out += c;
  }
  return out;
}

}  // namespace

bool IsSqlNumberToken(std::string_view value) {
  return IsNumberToken(value, false);
}

bool IsProgramNumberToken(std::string_view value) {
  return IsNumberToken(value, true);
}

size_t SkipNonCode(CitationLanguage language, const char* text, size_t at, bool* closed) {
  bool ignored = true;
  if (closed == nullptr) closed = &ignored;
  switch (language) {
    case CitationLanguage::kSql:
      return SkipSqlNonCode(text, at, SqlEscapes::kNone, closed);
    case CitationLanguage::kProgram:
      return SkipProgramNonCode(text, at, closed);
    case CitationLanguage::kExpression:
      return SkipExpressionNonCode(text, at, closed);
  }
  return at;
}

void CitationContext::Feed(std::string_view text) {
  if (text.empty()) return;
  text_.append(text);
  Scan();
}

void CitationContext::Scan() {
  const char* text = text_.c_str();
  const size_t size = text_.size();
  size_t i = resume_;
  while (i < size) {
    bool closed = true;
    size_t end = SkipNonCode(language_, text, i, &closed);
    if (end == i) {
      ++i;
      continue;
    }
    // A line comment closes at its line end, which is code again: reaching the end of the
    // text leaves it open.
    if (closed && end < size) {
      i = end;
      continue;
    }
    if (closed && (text[i] == '\'' || text[i] == '"' || text[i] == '`' || text[i + 1] == '*')) {
      i = end;  // closed exactly at the end of the text
      continue;
    }
    resume_ = i;
    quote_ = '\0';
    if (text[i] == '\'' || text[i] == '"') {
      place_ = CitationPlace::kLiteral;
      quote_ = text[i];
    } else if (text[i] == '`') {
      place_ = CitationPlace::kName;
    } else {
      place_ = CitationPlace::kComment;
    }
    return;
  }
  resume_ = size;
  place_ = CitationPlace::kCode;
  quote_ = '\0';
}

bool CitationContext::Cite(std::string_view value, bool from_request, std::string* out) const {
  if (place_ == CitationPlace::kLiteral) {
    *out = language_ == CitationLanguage::kProgram ? QuoteForProgramLiteral(value, quote_)
                                                   : QuoteForLiteral(value, quote_);
    return true;
  }
  // Nothing inserted cannot change the statement; values the connector made go in as the
  // author wrote them.
  if (!from_request || value.empty()) {
    *out = std::string(value);
    return true;
  }
  if (place_ == CitationPlace::kName) {
    for (char c : value) {
      if (!IsWordByte(c)) return false;
    }
    *out = std::string(value);
    return true;
  }
  bool token = false;
  switch (language_) {
    case CitationLanguage::kSql:
      token = IsSqlNumberToken(value);
      break;
    case CitationLanguage::kProgram:
      token = IsProgramNumberToken(value);
      break;
    case CitationLanguage::kExpression:
      token = IsPlainLiteral(value);
      break;
  }
  if (!token) return false;
  if (place_ == CitationPlace::kCode) {
    const char previous = text_.empty() ? '\0' : text_.back();
    // A number may not run into a word, a number or a point before it, nor (in SQL) make a
    // host parameter or a character code.
    if (IsWordByte(previous) || previous == '.') return false;
    if (language_ == CitationLanguage::kSql && (previous == ':' || previous == '#')) return false;
    // A minus sign right behind a "-" would open a "--" comment.
    if (value[0] == '-' && previous == '-') return false;
  }
  *out = std::string(value);
  return true;
}

}  // namespace dv
