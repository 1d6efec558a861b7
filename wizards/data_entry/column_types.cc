// Column type names and classes.
#include "wizards/data_entry/column_types.h"

#include "common/value_kind.h"
#include "designer/expression_types.h"

namespace dv {

// Maps column type codes to names, translator types, string groups and kernel converters. The
// functions keep no state and take a plain int, so a code need not be a known ValueKind. Unknown
// codes get a fallback instead of a failure: the name of code 0, kTypeError, false or an empty
// string.
const char* ColumnTypeName(int type) {
  if (type < 0 || type > 255) return kValueKindNames[0];
  const char* name = ValueKindName(static_cast<ValueKind>(type));
  return name != nullptr ? name : kValueKindNames[0];
}

int GetColumnTypeClass(int type) {
  return type >= 0 && type <= 255 ? TranslatorTypeOfValueKind(type) : kTypeError;
}

bool IsStringType(int type) {
  return type == static_cast<int>(ValueKind::kChar) || IsLongStringType(type);
}

bool IsLongStringType(int type) {
  switch (static_cast<ValueKind>(type)) {
    case ValueKind::kString:
    case ValueKind::kCSString:
    case ValueKind::kCSIString:
    case ValueKind::kText:
      // The cast may drop high bits if ValueKind is narrower than int, so the original number is
      // tested again: 256 plus a string code must not pass as that string type.
      return type >= 0 && type <= 255;
    default:
      return false;
  }
}

bool IsLimitedStringType(int type) {
  return IsStringType(type) && type != static_cast<int>(ValueKind::kText);
}

bool IsCheckableType(int type) {
  // The ranges rely on the order of the ValueKind codes, so a kind placed between their ends
  // becomes checkable as well.
  return (type >= static_cast<int>(ValueKind::kChar) &&
          type <= static_cast<int>(ValueKind::kCSIString)) ||
         (type >= static_cast<int>(ValueKind::kDate) &&
          type <= static_cast<int>(ValueKind::kTimestamp)) ||
         type == static_cast<int>(ValueKind::kText);
}

const char* KernelConverterOf(int type) {
  switch (static_cast<ValueKind>(type)) {
    case ValueKind::kShort:
    case ValueKind::kInteger:
      return "str2int";
    case ValueKind::kMoney:
    case ValueKind::kReal:
      return "str2real";
    case ValueKind::kDate:
      return "str2date";
    case ValueKind::kTime:
      return "str2time";
    case ValueKind::kTimestamp:
      return "str2timestamp";
    default:
      // An empty string and not null, so the result can be used as text without a test.
      return "";
  }
}

}  // namespace dv
