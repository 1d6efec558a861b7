// The kernel's value operations as the values module calls them: money, dates and times,
// number parsing and the text formatters. Every call into dvkernel for values is made here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dv_api.h"

namespace dv {

// A money value as a TypedValue holds it: the unsigned 16-bit low word and the signed 32-bit
// high part of a signed 48-bit kernel money value.
struct MoneyParts {
  uint16_t low = 0;
  int32_t high = 0;
};

// The money NONE: low word 0, high part 0x80000000.
inline constexpr int32_t kMoneyNoneHigh = INT32_MIN;

// ---- Money ----
// Money of an integer number; false when the kernel refuses it.
bool KernelMoneyFromInteger(int32_t number, MoneyParts* money);
// Money of a real number; false when the kernel refuses it (out of range, not a number).
bool KernelMoneyFromReal(double number, MoneyParts* money);
double KernelMoneyToReal(MoneyParts money);
int32_t KernelMoneyToInteger(MoneyParts money);

// ---- Dates and times (kernel values, 0x80000000 the NONE) ----
DvDate KernelTimestampDateGet(DvTimestamp timestamp);
DvTime KernelTimestampTimeGet(DvTimestamp timestamp);
DvTimestamp KernelTimestampMake(DvDate date, DvTime time);
DvTime KernelTimeMake(int hour, int minute, int second, int millisecond);
// Day of the month (from 1), month (from 1) and year of a date.
int KernelDateDayGet(DvDate date);
int KernelDateMonthGet(DvDate date);
int KernelDateYearGet(DvDate date);
int KernelTimeHourGet(DvTime time);
int KernelTimeMinuteGet(DvTime time);
int KernelTimeSecondGet(DvTime time);

// ---- Parsing ----
// A decimal 64-bit number; false when the text is not one.
bool KernelBigIntParse(const char* text, int64_t* number);

// ---- Text forms, each into `buffer` of `size` bytes, NUL-terminated ----
void KernelIntegerFormat(int32_t number, char* buffer, size_t size);
void KernelBigIntFormat(int64_t number, char* buffer, size_t size);
// Money with a fixed number of decimals (0, 1 or 2).
void KernelMoneyFormat(MoneyParts money, int decimals, char* buffer, size_t size);
void KernelRealFormat(double number, int format, char* buffer, size_t size);
void KernelDateFormat(DvDate date, int format, char* buffer, size_t size);
void KernelTimeFormat(DvTime time, int format, char* buffer, size_t size);
void KernelTimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size);

}  // namespace dv
