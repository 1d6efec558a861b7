// Day numbers of kernel dates and the timestamp arithmetic of template expressions: dates
// plus days, timestamps plus seconds, differences of timestamps.
#pragma once

#include <cstdint>

#include "dv_api.h"

namespace dv {

// The calendar is the shared one of common/calendar.h. A kernel date is day + 31 * month +
// 372 * year with the day and the month counted from 0; its day number counts the days from 1.1.0000 (day 0).
// Every year of the kernel's range (0 to 9999) has exact day numbers.

// The day number of a kernel date (not NONE): the day index plus the days of the months
// before its month in its year plus the days of every year before.
int64_t DateToDayNumber(DvDate date);

// The kernel date of a day number; the NONE date for a number before 1.1.0000 or after
// 31.12.9999.
DvDate DayNumberToDate(int64_t day_number);

// The date `days` days after `date` (before it for a negative count); NONE for a NONE date
// and for a result outside the kernel's range.
DvDate DateAddDays(DvDate date, int64_t days);

// Seconds from b to a: (seconds of a's time + 86,400 x the day number of a's date) minus
// the same for b, in 64 bits (the milliseconds of the times are dropped). `*none` is set
// when either is NONE (the result is then 0).
int64_t TimestampDifference(DvTimestamp a, DvTimestamp b, bool* none);

// `t` moved by `seconds`: the time in whole seconds (its milliseconds dropped) with a
// carry into or a borrow from the day; a day number that would fall below 0 gives day 0 at
// midnight. NONE `t` is returned unchanged; a result outside the kernel's timestamps is the
// NONE.
DvTimestamp TimestampAddSeconds(DvTimestamp t, int64_t seconds);

}  // namespace dv
