// Where a citation stands in the text it is cited into, read by the rules of the lexer that
// will read that text (the kernel's SQL, the program language, template expressions), and
// the rule by which a value may stand there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dv {

enum class CitationLanguage {
  kSql,         // "+" lines of an SQL statement, read by the kernel's SQL lexer
  kProgram,     // lines of a Program block, read by the program language's lexer
  kExpression,  // keyword lines, whose expressions the template expression lexer reads
};

enum class CitationPlace {
  kCode,     // outside every literal, name and comment
  kLiteral,  // inside a '...' or "..." literal
  kName,     // inside a `...` name
  kComment,  // inside a comment
};

// The position after the literal, name or comment that opens at `at` in the NUL-terminated
// `text` by the rules of `language`, or `at` when none opens there. A part that does not
// close runs to the end of the text; `*closed` tells whether it closed. SQL text follows
// SkipSqlNonCode (sql_non_code.h) exactly.
size_t SkipNonCode(CitationLanguage language, const char* text, size_t at, bool* closed);

// Follows a text as it is built from left to right, from the start of the statement (all
// the "+" lines of an SQL statement, each after one blank, as the kernel receives them; all
// the lines of a Program block joined by blanks; one keyword line), and decides how a
// cited value may stand at its end.
class CitationContext {
 public:
  explicit CitationContext(CitationLanguage language) : language_(language) {}

  CitationLanguage language() const { return language_; }

  // Appends text of the statement.
  void Feed(std::string_view text);

  CitationPlace place() const { return place_; }
  // The quote of the open literal (kLiteral), else '\0'.
  char open_quote() const { return quote_; }
  // True when both stand at the same kind of place (and the same quote).
  bool SamePlace(const CitationContext& other) const {
    return place_ == other.place_ && quote_ == other.quote_;
  }

  // Writes `value` as it may stand at the end of the text: inside a literal every value
  // goes in with its quotes doubled, whatever its origin; a value not from the request goes
  // in as it is anywhere else. A request value inside a name may hold only name characters,
  // and in a comment or outside any literal it must be one number token of the language
  // (for expressions also one date or time), which may not run into the text before it.
  // False when the value may not stand there.
  bool Cite(std::string_view value, bool from_request, std::string* out) const;

 private:
  void Scan();

  CitationLanguage language_;
  std::string text_;
  size_t resume_ = 0;  // where the scan goes on: the start of an open part, or the end
  CitationPlace place_ = CitationPlace::kCode;
  char quote_ = '\0';
};

// True when the whole of `value` is one optional sign and one number token of the kernel's
// SQL lexer (digits, an optional fraction, an optional exponent).
bool IsSqlNumberToken(std::string_view value);

// True when the whole of `value` is one optional sign and one number token of the program
// language (digits, and after a fraction an optional exponent).
bool IsProgramNumberToken(std::string_view value);

}  // namespace dv
