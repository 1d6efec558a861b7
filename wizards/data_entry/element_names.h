// Element names of generated forms: the NAME of an HTML control, the request variable that
// carries its value and the JavaScript name of the field in the form's conditions. A name is
// an identifier: a letter, "_" or a byte above 127 first, then those or digits. Names compare
// without regard to case, as request variables do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dv {

// The longest element name kept (bytes; a cut never splits a UTF-8 sequence).
inline constexpr size_t kElementNameMaxBytes = 31;

// True when `name` is an identifier as above.
bool IsElementIdentifier(std::string_view name);

// `text` made an identifier: every byte that is not an ASCII letter or digit, "_" or above
// 127 becomes "_", a leading digit gets "_" in front, an empty text gives "_".
std::string MakeElementIdentifier(std::string_view text);

// MakeElementIdentifier(text), then, when a name of `taken` equals it without regard to
// case, the first of base "_2", base "_3", ... that none equals (cut so that each fits
// kElementNameMaxBytes).
std::string MakeUniqueElementName(std::string_view text, const std::vector<std::string>& taken);

}  // namespace dv
