// JavaScript text forms: string literals escaped for a script inside an HTML page, numbers
// in a locale-free form that reads back to the same value, and the numbering of the
// temporaries ‘_tmpN’ of the generated conditions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dv {

// ‘'’ text ‘'’ with backslash, both quotes, CR, LF, the other control characters, U+2028
// and U+2029 escaped, and "</" written "<\/" so that the literal never ends a script element.
std::string JsStringLiteral(std::string_view text);

// A 32-bit integer in decimal; a negative one in parentheses, so that it never joins an
// operator before it ("5--3").
std::string JsInteger(int32_t value);

// A finite double in the shortest form that reads back to the same value (std::to_chars),
// negative ones in parentheses; false for infinities and NaN.
bool JsReal(double value, std::string* text);

// The library-wide counter of temporaries: each call adds one and answers it (1 first).
int NextJsTempNumber();
// The data entry form writer starts every script block with the counter at 0.
void ResetJsTempNumbers();

}  // namespace dv
