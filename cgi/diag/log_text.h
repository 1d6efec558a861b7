// The visible form of the texts the request log keeps: no value written into a log line can
// end the line or begin a forged entry.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace dv {

// Appends `text` to `*out` with every control character written visibly: CR as \r, LF as
// \n, any other as \xHH.
void AppendVisible(std::string_view text, std::string* out);

// `text` with every control character but a final line end written visibly.
std::string VisibleLine(std::string_view text);

// True when `text` holds a control character other than a final line end.
bool NeedsVisibleForm(std::string_view text);

// Formats like vsnprintf, with every converted argument written visibly: the line breaks of
// `format` itself stay, those of the values do not (but for a line end that ends the whole
// text). False for a conversion it does not know (%n among them).
bool FormatVisible(std::string* out, const char* format, va_list arguments);

}  // namespace dv
