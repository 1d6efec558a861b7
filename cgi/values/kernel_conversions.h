// The kernel's value operations as the values module calls them: money, dates and times,
// number parsing, the text formatters and the cursor reads. Every call into dvkernel for
// values is made here.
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
[[nodiscard]] bool KernelMoneyFromInteger(int32_t number, MoneyParts* money);
// Money of a real number; false when the kernel refuses it (out of range, not a number).
[[nodiscard]] bool KernelMoneyFromReal(double number, MoneyParts* money);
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
[[nodiscard]] bool KernelBigIntParse(const char* text, int64_t* number);

// ---- Text forms, each into `buffer` of `size` bytes, NUL-terminated ----
void KernelIntegerFormat(int32_t number, char* buffer, size_t size);
void KernelBigIntFormat(int64_t number, char* buffer, size_t size);
// Money with a fixed number of decimals (0, 1 or 2).
void KernelMoneyFormat(MoneyParts money, int decimals, char* buffer, size_t size);
void KernelRealFormat(double number, int format, char* buffer, size_t size);
void KernelDateFormat(DvDate date, int format, char* buffer, size_t size);
void KernelTimeFormat(DvTime time, int format, char* buffer, size_t size);
void KernelTimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size);

// ---- Cursor reads ----
// The kernel operations that read the values of a cursor record, as one table: the
// cursor readers of TypedValue call the kernel through it (tests hand in a table of their
// own to show chains of values the kernel's single-valued answers never give). Each
// answers 0 or the kernel's error number, which the connection's last error then tells.
// Record numbers are 32-bit; `index` is 0xFFFF for a single-valued attribute, else the
// element's index from 0.
struct KernelCursorCalls {
  // The number of elements of a multi-valued attribute.
  int (*value_count_get)(void* connection, DvNumber cursor, uint32_t record, int column,
                         uint16_t* count);
  // One value in its payload form into `buffer` of `size` bytes (a text cut to size - 1
  // bytes and terminated).
  int (*attribute_read)(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                        void* buffer, uint32_t size);
  // The length in bytes of a value (any kind; texts and Blob data of any length).
  int (*var_length_get)(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                        uint32_t* length);
  // Up to `size` bytes from `offset`; `*read` the count read. No terminator is added.
  int (*var_part_read)(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                       uint32_t offset, uint32_t size, void* buffer, uint32_t* read);
  // attribute_read that also gives the value's whole length (var_length_get's answer).
  int (*attribute_read_sized)(void* connection, DvNumber cursor, uint32_t record, int column,
                              int index, void* buffer, uint32_t size, uint32_t* length);
};

// The table over dvkernel.
const KernelCursorCalls& DvKernelCursorCalls();

}  // namespace dv
