// The type codes of the designer's expression translator, and how kernel column types map
// onto them.
#pragma once

namespace dv {

// Static types of HTD expressions inside dvcedit.
enum TranslatorType : int {
  kTypeBool = 1,
  kTypeInteger = 2,
  kTypeReal = 3,
  kTypeString = 4,
  kTypeDate = 5,
  kTypeTime = 6,
  kTypeTimestamp = 7,
  kTypeUnknownName = 8,  // a name that no component or binding knows
  kTypeError = 9,        // syntax error, type mismatch, or a lookup that failed
};

// The translator type of a kernel column or variable type (ValueKind code): Boolean 1;
// Char, String, CSString, CSIString and Text 4; Short and Integer 2; Money and Real 3; Date
// 5; Time 6; Timestamp 7; any other 9.
int TranslatorTypeOfValueKind(int value_kind);

}  // namespace dv
