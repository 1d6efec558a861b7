// The mapping of kernel value kinds onto translator types.
#include "designer/expression_types.h"

#include "common/value_kind.h"

namespace dv {

int TranslatorTypeOfValueKind(int value_kind) {
  switch (static_cast<ValueKind>(value_kind)) {
    case ValueKind::kBoolean:
      return kTypeBool;
    case ValueKind::kChar:
    case ValueKind::kString:
    case ValueKind::kCSString:
    case ValueKind::kCSIString:
    case ValueKind::kText:
      return kTypeString;
    case ValueKind::kShort:
    case ValueKind::kInteger:
      return kTypeInteger;
    case ValueKind::kMoney:
    case ValueKind::kReal:
      return kTypeReal;
    case ValueKind::kDate:
      return kTypeDate;
    case ValueKind::kTime:
      return kTypeTime;
    case ValueKind::kTimestamp:
      return kTypeTimestamp;
    default:
      return kTypeError;
  }
}

}  // namespace dv
