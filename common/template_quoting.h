// How the statement brackets "<% ... %>" of HTD templates quote: the one reading that
// dvcgi's template lexer and the connector block finder of dvcedit share, so that both see
// a bracket end at the same "%>".
#pragma once

#include <cstddef>
#include <string_view>

namespace dv {

// The quotes that open a quoted part inside a bracket: text constants in ' or ", names in
// backquotes.
constexpr bool IsTemplateQuote(char c) {
  return c == '\'' || c == '"' || c == '`';
}

// The offset behind the quoted part whose opening quote stands at `at`, or npos when the
// text ends inside it. In a text constant a doubled quote of either kind stands for one
// such quote and does not end it; a backquoted name ends at the next backquote.
constexpr size_t TemplateQuotedPartEnd(std::string_view text, size_t at) {
  const char quote = text[at];
  size_t i = at + 1;
  while (i < text.size()) {
    char c = text[i];
    if (quote != '`' && (c == '\'' || c == '"') && i + 1 < text.size() && text[i + 1] == c) {
      i += 2;
    } else if (c == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return std::string_view::npos;
}

// The end of the bracket whose "<%" stands at `at`: behind its first "%>" outside quoted
// parts, or the end of the text when it is never closed.
constexpr size_t TemplateBracketEnd(std::string_view text, size_t at) {
  size_t i = at + 2;
  while (i < text.size()) {
    if (IsTemplateQuote(text[i])) {
      i = TemplateQuotedPartEnd(text, i);
      if (i == std::string_view::npos) return text.size();
    } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '>') {
      return i + 2;
    } else {
      ++i;
    }
  }
  return text.size();
}

}  // namespace dv
