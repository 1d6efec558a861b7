// The rule by which a value cited from the request may enter SQL or program text: inside a
// '...' or "..." literal with its quotes doubled; outside quotes only when it is wholly a
// number, date or time literal.
#pragma once

#include <string>
#include <string_view>

namespace dv {

// Follows the quoting of a text as it is built from left to right, by the rules of the SQL
// dialect and of FindUnquotedSemicolon: a quote opens a literal that runs to the next quote
// of the same kind (a doubled quote closes and reopens it).
class QuoteTracker {
 public:
  // Feeds the characters of `text`.
  void Feed(std::string_view text);
  // The quote character of the open literal, or '\0' outside quotes.
  char open_quote() const { return quote_; }

 private:
  char quote_ = '\0';
};

// True when `text` is wholly one number literal ([+|-] digits [. digits] [e [+|-] digits]),
// date literal (digit groups joined by "." , "-" or "/", as 27.12.1995 or 1995-12-27) or
// time literal (hh:mm, hh:mm:ss, hh:mm:ss.fff). Such a text holds no quote, blank, comment
// mark or separator, so it cannot change the statement it is cited into.
bool IsPlainLiteral(std::string_view text);

// `value` written to stand inside a literal opened by `quote` ('\'' or '"'): every quote of
// either kind doubled (the dialect reads a doubled quote of either kind as one), and CR and
// LF written as character codes between a closed and a reopened literal (‘'#13#10'’).
std::string QuoteForLiteral(std::string_view value, char quote);

// Applies the rule to one request value about to be inserted at a point where `tracker`
// stands, with `previous` the last character written before it ('\0' at the start).
// True with the replacement in `*out`; false when the value may not stand there.
[[nodiscard]] bool CiteRequestValue(std::string_view value, const QuoteTracker& tracker,
                                    char previous, std::string* out);

}  // namespace dv
