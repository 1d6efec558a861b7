// ValueRangeDialog: the range condition.
#include "wizards/data_entry/value_range_dialog.h"

#include "common/value_kind.h"
#include "outside/dvkernel/dvkernel.h"
#include "wizards/data_entry/column_types.h"
#include "wizards/data_entry/field_constants.h"
#include "wizards/data_entry/field_dialog_controls.h"
#include "wizards/data_entry/wizard_messages.h"

namespace dv {

// Decides which column types can have a range and builds the condition from two typed constants.
// Ok checks each text as a constant of the type, then has Value turn both into doubles so that one
// comparison serves numbers, dates and times alike. OffersRange depends on the order of the
// ValueKind codes, which it takes as two unbroken runs.
bool ValueRangeDialog::OffersRange(int type) {
  return (type >= static_cast<int>(ValueKind::kShort) && type <= static_cast<int>(ValueKind::kReal)) ||
         (type >= static_cast<int>(ValueKind::kDate) &&
          type <= static_cast<int>(ValueKind::kTimestamp));
}

std::string ValueRangeDialog::TypeText() const {
  return std::string("Typ údaje: ") + ColumnTypeName(type_);
}

// The result serves only to order two values of the same type. Types other than date, time and
// timestamp, whole numbers included, are read as reals.
bool ValueRangeDialog::Value(const std::string& text, double* value) const {
  switch (static_cast<ValueKind>(type_)) {
    case ValueKind::kDate: {
      DvDate date = 0;
      if (DateParse(text.c_str(), &date) != 0) return false;
      *value = date;
      return true;
    }
    case ValueKind::kTime: {
      DvTime time = 0;
      if (TimeParse(text.c_str(), &time) != 0) return false;
      *value = time;
      return true;
    }
    case ValueKind::kTimestamp: {
      DvTimestamp stamp = 0;
      if (TimestampParse(text.c_str(), &stamp) != 0) return false;
      *value = stamp;
      return true;
    }
    default:
      return RealParse(text.c_str(), value) == 0;
  }
}

DialogAnswer ValueRangeDialog::Ok(std::string* condition) const {
  // The lower bound is checked first, so when both texts are bad the warning points to that field.
  if (!IsConstantOfColumnType(type_, from)) {
    return DialogAnswer::Warning(kMsgRangeNotConstant, kCtlRangeFrom);
  }
  if (!IsConstantOfColumnType(type_, to)) {
    return DialogAnswer::Warning(kMsgRangeNotConstant, kCtlRangeTo);
  }
  double low = 0, high = 0;
  if (!Value(from, &low)) return DialogAnswer::Warning(kMsgRangeNotConstant, kCtlRangeFrom);
  if (!Value(to, &high)) return DialogAnswer::Warning(kMsgRangeNotConstant, kCtlRangeTo);
  // Equal bounds pass: 5 and 5 give "(5<=this)AND(this<=5)", while 9 and 5 are refused. *condition
  // is written only after every check, so a warning leaves it as it was.
  if (low > high) return DialogAnswer::Warning(kMsgRangeReversed, kCtlRangeFrom);
  *condition = "(" + from + "<=this)AND(this<=" + to + ")";
  return DialogAnswer::Ok();
}

}  // namespace dv
