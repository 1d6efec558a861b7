// Day numbers of kernel dates over the whole kernel range, and the timestamp arithmetic
// built on them.
#include "cgi/expression/day_numbers.h"

#include "cgi/values/kernel_conversions.h"
#include "common/calendar.h"

namespace dv {
namespace {

constexpr int32_t kDaysPerMonthSlot = 31;  // the kernel date keeps 31 days per month
constexpr int32_t kDaysPerYearSlot = 372;  // and 12 months of them per year
constexpr int32_t kLastYear = 9999;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int32_t kMillisecondsPerSecond = 1000;

// 1.1.0000, day 0 of the day numbers, counted from 1.1.1970.
constexpr int64_t kDayZero = calendar::DaysFromCivil(0, 1, 1);

// The days of the years 0 to year - 1.
int64_t DaysBeforeYear(int64_t year) {
  return year <= 0 ? 0 : calendar::DaysFromCivil(year, 1, 1) - kDayZero;
}

}  // namespace

int64_t DateToDayNumber(DvDate date) {
  int32_t year = date / kDaysPerYearSlot;
  int32_t rest = date % kDaysPerYearSlot;
  int32_t month = rest / kDaysPerMonthSlot;
  int32_t day = rest % kDaysPerMonthSlot;
  int64_t number = DaysBeforeYear(year) + day;
  for (int32_t m = 0; m < month; ++m) number += calendar::DaysInMonth(year, m + 1);
  return number;
}

DvDate DayNumberToDate(int64_t day_number) {
  if (day_number < 0) return DV_NULL_DATE;
  calendar::CivilDay civil = calendar::CivilFromDays(day_number + kDayZero);
  if (civil.year > kLastYear) return DV_NULL_DATE;
  return static_cast<DvDate>((civil.day - 1) + kDaysPerMonthSlot * (civil.month - 1) +
                             kDaysPerYearSlot * civil.year);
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
