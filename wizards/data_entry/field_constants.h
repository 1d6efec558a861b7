// SQL constants that a field's user types (defaults, possible values, check box values)
// and how they are checked against the field's column type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dv {

// The text as a constant of the column type is written for a check: enclosed in single
// quotes for Char and in double quotes for the long string types unless it already is, as
// it stands for any other type. Nothing when memory runs out.
std::optional<std::string> QuoteConstantForType(std::string_view text, int type);

// The text without one enclosing pair of the type's quote (single for Char, double for the
// long string types); any other text, and every text of another type, as it stands.
std::string StripConstantQuotes(std::string_view text, int type);

// True when the text is a constant of the column type's value class.
bool IsConstantOfColumnType(int type, std::string_view text);

}  // namespace dv
