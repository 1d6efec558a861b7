// The form script library: the JavaScript functions (all named "_fw...") that the data entry
// form writer copies into a generated form's script block, each block at most once, and
// whose date, time and timestamp objects the translated conditions work with.
#pragma once

#include <string>

namespace dv {

// The blocks in the order in which the form writer writes them (the e-mail mask block is
// written by its field, after the others).
enum class FormScriptBlock : int {
  kEmailMask = 0,       // _fw_isMaskEmail
  kHasValue = 1,        // _fw_hasvalue
  kDateLibrary = 2,     // _fw_isday and the _fwDate_ objects and operations
  kDateField = 3,       // _fw_date2fwDate
  kInteger = 4,         // _fw_isinteger
  kNumber = 5,          // _fw_isnumber
  kRange = 6,           // _fw_checkrange, _fw_isfieldpart
  kTimeField = 7,       // _fw_time2fwDate
  kTimestampField = 8,  // _fw_timestamp2fwDate
};
inline constexpr int kFormScriptBlockCount = 9;

// The text of one block: every function starts with "function " at the left margin, and
// every line ends with CR LF.
const std::string& FormScriptBlockText(FormScriptBlock block);

// Every block once, in the order of FormScriptBlock.
std::string FormScriptLibraryText();

}  // namespace dv
