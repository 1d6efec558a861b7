// Exported conversions of money to and from integers and reals. Amounts are hundredths;
// conversions from reals round to the nearest hundredth, to integers toward zero.
#include <cmath>

#include "dvkernel.h"
#include "money.h"

using dv::kernel::kMoneyMax;
using dv::kernel::kMoneyMin;
using dv::kernel::kMoneyNone;
using dv::kernel::kMoneyScale;
using dv::kernel::MoneyFromUnits;
using dv::kernel::MoneyUnits;

namespace {
constexpr DvResult kRefused = 51;  // the value lies outside the range of the target
}

DVKERNEL_API DvResult DV_STDCALL MoneyFromReal(double value, DvMoney* money) {
  if (money == nullptr) return 2;
  if (value == DV_NULL_REAL) {
    *money = MoneyFromUnits(kMoneyNone);
    return 0;
  }
  double units = std::round(value * kMoneyScale);
  if (!std::isfinite(units) || units > static_cast<double>(kMoneyMax) ||
      units < static_cast<double>(kMoneyMin)) {
    *money = MoneyFromUnits(kMoneyNone);
    return kRefused;
  }
  *money = MoneyFromUnits(static_cast<int64_t>(units));
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL MoneyFromInteger(int32_t value, DvMoney* money) {
  if (money == nullptr) return 2;
  if (value == INT32_MIN) {
    *money = MoneyFromUnits(kMoneyNone);
    return 0;
  }
  *money = MoneyFromUnits(int64_t{value} * kMoneyScale);
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL MoneyToReal(const DvMoney* money, double* value) {
  if (money == nullptr || value == nullptr) return 2;
  int64_t units = MoneyUnits(*money);
  *value = units == kMoneyNone ? DV_NULL_REAL : static_cast<double>(units) / kMoneyScale;
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL MoneyToInteger(const DvMoney* money, int32_t* value) {
  if (money == nullptr || value == nullptr) return 2;
  int64_t units = MoneyUnits(*money);
  if (units == kMoneyNone) {
    *value = INT32_MIN;
    return 0;
  }
  int64_t whole = units / kMoneyScale;  // toward zero
  if (whole > INT32_MAX || whole <= INT32_MIN) {
    *value = INT32_MIN;
    return kRefused;
  }
  *value = static_cast<int32_t>(whole);
  return 0;
}
