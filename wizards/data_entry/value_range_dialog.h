// ValueRangeDialog: the rules of the range dialog, which writes the condition that a
// field's value lies between two constants of its type.
#pragma once

#include <string>

#include "wizards/data_entry/dialog_answer.h"

namespace dv {

class ValueRangeDialog {
 public:
  explicit ValueRangeDialog(int type) : type_(type) {}

  // The dialog is offered for Short, Integer, Money, Real, Date, Time and Timestamp.
  static bool OffersRange(int type);

  // "Typ údaje: " and the type name.
  std::string TypeText() const;

  // OK: both texts constants of the type, the first not above the second; on success
  // *condition is "(from<=this)AND(this<=to)" with the texts as typed.
  DialogAnswer Ok(std::string* condition) const;

  std::string from, to;

 private:
  // The value of a constant for the comparison; false when the kernel cannot read it.
  bool Value(const std::string& text, double* value) const;

  int type_;
};

}  // namespace dv
