// The literal forms of cited values: the number, date and time literals of template
// expressions, and a value written to stand inside a '...' or "..." literal.
#pragma once

#include <string>
#include <string_view>

namespace dv {

// True when `text` is wholly one number literal ([+|-] digits [. digits] [e [+|-] digits]),
// date literal (digit groups joined by "." , "-" or "/", as 27.12.1995 or 1995-12-27) or
// time literal (hh:mm, hh:mm:ss, hh:mm:ss.fff). Such a text holds no quote, blank, comment
// mark or separator, so it cannot change the statement it is cited into.
bool IsPlainLiteral(std::string_view text);

// `value` written to stand inside a literal opened by `quote` ('\'' or '"'): every quote of
// either kind doubled (the dialect reads a doubled quote of either kind as one), and CR and
// LF written as character codes between a closed and a reopened literal (‘'#13#10'’).
std::string QuoteForLiteral(std::string_view value, char quote);

}  // namespace dv
