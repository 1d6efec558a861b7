// Day numbers of kernel dates over the whole kernel range, and the timestamp arithmetic
// built on them.
#include "cgi/expression/day_numbers.h"

#include "cgi/values/kernel_conversions.h"

namespace dv {
namespace {

constexpr int32_t kDaysPerMonthSlot = 31;  // the kernel date keeps 31 days per month
constexpr int32_t kDaysPerYearSlot = 372;  // and 12 months of them per year
constexpr int32_t kLastYear = 9999;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int32_t kMillisecondsPerSecond = 1000;

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The days of the years 0 to year - 1.
int64_t DaysBeforeYear(int64_t year) {
  if (year <= 0) return 0;
  int64_t last = year - 1;
  int64_t leap_years = last / 4 - last / 100 + last / 400 + 1;  // + 1: the year 0
  return 365 * year + leap_years;
}

}  // namespace

int DaysInMonth(int32_t year, int32_t month) {
  if (month < 0 || month > 11) return 0;
  return month == 1 && IsLeapYear(year) ? 29 : kMonthDays[month];
}

int64_t DateToDayNumber(DvDate date) {
  int32_t year = date / kDaysPerYearSlot;
  int32_t rest = date % kDaysPerYearSlot;
  int32_t month = rest / kDaysPerMonthSlot;
  int32_t day = rest % kDaysPerMonthSlot;
  int64_t number = DaysBeforeYear(year) + day;
  for (int32_t m = 0; m < month; ++m) number += DaysInMonth(year, m);
  return number;
}

DvDate DayNumberToDate(int64_t day_number) {
  if (day_number < 0) return DV_NULL_DATE;
  // A first guess from the mean year of the calendar, then exact steps.
  int64_t year = day_number * 400 / 146097;
  while (year > 0 && DaysBeforeYear(year) > day_number) --year;
  while (DaysBeforeYear(year + 1) <= day_number) ++year;
  if (year > kLastYear) return DV_NULL_DATE;
  int64_t rest = day_number - DaysBeforeYear(year);
  int32_t month = 0;
  while (month < 11 && rest >= DaysInMonth(static_cast<int32_t>(year), month)) {
    rest -= DaysInMonth(static_cast<int32_t>(year), month);
    ++month;
  }
  return static_cast<DvDate>(rest + kDaysPerMonthSlot * month + kDaysPerYearSlot * year);
}

DvDate DateAddDays(DvDate date, int64_t days) {
  if (date == DV_NULL_DATE) return DV_NULL_DATE;
  int64_t number = DateToDayNumber(date);
  // Beyond these bounds no sum can land in the kernel's range.
  constexpr int64_t kBound = int64_t{1} << 40;
  if (days > kBound || days < -kBound) return DV_NULL_DATE;
  return DayNumberToDate(number + days);
}

int64_t TimestampDifference(DvTimestamp a, DvTimestamp b, bool* none) {
  *none = a == DV_NULL_DATE || b == DV_NULL_DATE;
  if (*none) return 0;
  auto seconds_of = [](DvTimestamp stamp) {
    int64_t seconds = KernelTimestampTimeGet(stamp) / kMillisecondsPerSecond;
    return seconds + kSecondsPerDay * DateToDayNumber(KernelTimestampDateGet(stamp));
  };
  return seconds_of(a) - seconds_of(b);
}

DvTimestamp TimestampAddSeconds(DvTimestamp t, int64_t seconds) {
  if (t == DV_NULL_DATE) return t;
  int64_t day = DateToDayNumber(KernelTimestampDateGet(t));
  int64_t time = KernelTimestampTimeGet(t) / kMillisecondsPerSecond;
  if (seconds >= 0) {
    time += seconds % kSecondsPerDay;
    if (time >= kSecondsPerDay) {
      time -= kSecondsPerDay;
      ++day;
    }
    day += seconds / kSecondsPerDay;
  } else {
    // The magnitude as unsigned: -INT64_MIN has no signed value.
    uint64_t magnitude = 0u - static_cast<uint64_t>(seconds);
    time -= static_cast<int64_t>(magnitude % kSecondsPerDay);
    if (time < 0) {
      time += kSecondsPerDay;
      --day;
    }
    day -= static_cast<int64_t>(magnitude / kSecondsPerDay);
    if (day < 0) {
      day = 0;
      time = 0;
    }
  }
  DvDate date = DayNumberToDate(day);
  if (date == DV_NULL_DATE) return DV_NULL_DATE;
  return KernelTimestampMake(date, static_cast<DvTime>(time * kMillisecondsPerSecond));
}

}  // namespace dv
