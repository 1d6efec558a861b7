// Display formats of listed columns: the format code that a column's citation carries, the
// entries of the format combo that stand for the codes, and the texts that show a format.
//
// Money and Real: "123,-" (-100), "123.00" (-101), "účetní" with n decimals (-102 for 2,
// else 100 + n), "semilogaritmický" with n digits (n), "desetinný" with n decimals (-n).
// The long string types: the text modes 0 to 3. Date, Time and Timestamp: the index of the
// entry, which is the display option dvcgi applies. Boolean, Char, Short and Integer have
// no format; any other type keeps code 0.
#pragma once

#include <string>
#include <vector>

#include "wizards/data_entry/dialog_answer.h"

namespace dv {

// The entries of the Money and Real combo.
enum RealFormEntry : int {
  kRealWhole = 0,        // "123,-"
  kRealTwoDecimals = 1,  // "123.00"
  kRealAccounting = 2,   // "účetní"
  kRealExponent = 3,     // "semilogaritmický"
  kRealFixed = 4,        // "desetinný"
};

// The most digits or decimals a form takes: larger numbers would give the codes of other
// forms.
inline constexpr int kMaxFormatDigits = 99;

// The format of a new column of the type: -3 for Money and Real, 1 for Date and Time, 5
// for Timestamp, else 0.
int DefaultFormat(int type);

// Whether the type has a format combo (no combo: Boolean to Integer and the other types).
bool HasFormatCombo(int type);

// The combo's entries for the type (empty without a combo). The kernel's own formats of the
// sample date 27.12.1995, time 12:44:59.999 and timestamp 27.12.1995 12:45:56 are followed
// by " (Windows)".
std::vector<std::string> FormatEntries(int type);

// The entry of the combo that shows a code, and its number of digits (-1: none shown).
struct FormatSetting {
  int entry = -1;
  int digits = -1;
};
FormatSetting ShowFormatSetting(int type, int code);

// The code of a chosen entry (-1: none) and the typed number of digits; the refusal of a
// missing entry, a missing, non-numeric, non-positive or too large number.
DialogAnswer TakeFormatSetting(int type, int entry, const std::string& digits, int* code);

// The text of the format column of the display list.
std::string DescribeFormat(int type, int code);

// The citation's suffix: ";" and the code, the text mode's ";nl2br", ";ascii" or
// ";nl2br+ascii", or nothing.
std::string FormatSuffix(int type, int code);

}  // namespace dv
