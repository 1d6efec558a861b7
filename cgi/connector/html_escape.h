// The escaping of texts that the connector engine writes into pages of its own.
#pragma once

#include <string>
#include <string_view>

namespace dv {

// `text` with & < > " and ' written as character entities.
std::string HtmlEscape(std::string_view text);

// True when `text` holds a CR, LF or NUL (which no header value may hold).
bool HasLineBreakOrNul(std::string_view text);

}  // namespace dv
