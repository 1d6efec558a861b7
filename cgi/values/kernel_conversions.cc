// The kernel's value operations as the values module calls them: each wrapper turns the
// kernel's calling form (result codes, DvMoney, its format buffer, 16-bit record numbers)
// into the module's.
#include "cgi/values/kernel_conversions.h"

#include <cstring>

#include "cgi/values/values_limits.h"
#include "dvkernel.h"

namespace dv {
namespace {

static_assert(kFormatBufferSize >= DV_FORMAT_BUFFER,
              "the module's format buffers hold every text the kernel writes");

DvMoney ToKernel(MoneyParts money) {
  DvMoney out;
  std::memcpy(out.bytes, &money.low, 2);
  std::memcpy(out.bytes + 2, &money.high, 4);
  return out;
}

MoneyParts FromKernel(const DvMoney& money) {
  MoneyParts out;
  std::memcpy(&out.low, money.bytes, 2);
  std::memcpy(&out.high, money.bytes + 2, 4);
  return out;
}

// Runs a kernel formatter, which writes up to DV_FORMAT_BUFFER bytes: straight into the
// caller's buffer when it holds that many, else into a buffer of its own whose text is
// copied into the caller's, cut to fit.
template <class Format>
void FormatInto(char* buffer, size_t size, Format format) {
  if (buffer == nullptr || size == 0) return;
  if (size >= DV_FORMAT_BUFFER) {
    // Room for all the kernel may write: no copy through a buffer of our own.
    buffer[0] = '\0';
    if (format(buffer) != 0) buffer[0] = '\0';
    buffer[DV_FORMAT_BUFFER - 1] = '\0';
    return;
  }
  // Not cleared first: the kernel writes a terminated text, and the last byte is set below.
  char text[DV_FORMAT_BUFFER];
  text[0] = '\0';
  if (format(text) != 0) text[0] = '\0';
  text[DV_FORMAT_BUFFER - 1] = '\0';
  size_t length = std::strlen(text);
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

int CursorValueCountGet(void* connection, DvNumber cursor, uint32_t record, int column,
                        uint16_t* count) {
  if (record <= 0xFFFFu) {
    return ValueCountGet(connection, cursor, static_cast<DvNumber>(record), column, count);
  }
  // ValueCountGet takes 16-bit record numbers. A record beyond them is checked through a
  // 32-bit read (which records the kernel's error when it does not exist), and its count is
  // asked of record 0: the columns of a kernel answer have the same multiplicity in every
  // record. Cutting the number would silently ask about another record.
  uint32_t length = 0;
  if (int error = CursorVarLengthGet(connection, cursor, record, column, 0xFFFF, &length)) {
    return error;
  }
  return ValueCountGet(connection, cursor, 0, column, count);
}

int CursorAttributeReadCall(void* connection, DvNumber cursor, uint32_t record, int column,
                            int index, void* buffer, uint32_t size) {
  return CursorAttributeRead(connection, cursor, record, column, index, buffer, size);
}

int CursorVarLengthGetCall(void* connection, DvNumber cursor, uint32_t record, int column,
                           int index, uint32_t* length) {
  return CursorVarLengthGet(connection, cursor, record, column, index, length);
}

int CursorVarPartReadCall(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                          uint32_t offset, uint32_t size, void* buffer, uint32_t* read) {
  return CursorVarPartRead(connection, cursor, record, column, index, offset, size, buffer, read);
}

int CursorAttributeReadSizedCall(void* connection, DvNumber cursor, uint32_t record, int column,
                                 int index, void* buffer, uint32_t size, uint32_t* length) {
  return CursorAttributeReadSized(connection, cursor, record, column, index, buffer, size, length);
}

}  // namespace

const KernelCursorCalls& DvKernelCursorCalls() {
  static const KernelCursorCalls calls = {CursorValueCountGet, CursorAttributeReadCall,
                                          CursorVarLengthGetCall, CursorVarPartReadCall,
                                          CursorAttributeReadSizedCall};
  return calls;
}

bool KernelMoneyFromInteger(int32_t number, MoneyParts* money) {
  DvMoney out;
  if (MoneyFromInteger(number, &out) != 0) return false;
  *money = FromKernel(out);
  return true;
}

bool KernelMoneyFromReal(double number, MoneyParts* money) {
  DvMoney out;
  if (MoneyFromReal(number, &out) != 0) return false;
  *money = FromKernel(out);
  return true;
}

double KernelMoneyToReal(MoneyParts money) {
  DvMoney in = ToKernel(money);
  double value = DV_NULL_REAL;
  if (MoneyToReal(&in, &value) != 0) return DV_NULL_REAL;
  return value;
}

int32_t KernelMoneyToInteger(MoneyParts money) {
  DvMoney in = ToKernel(money);
  int32_t value = 0;
  if (MoneyToInteger(&in, &value) != 0) return INT32_MIN;  // the Integer NONE
  return value;
}

DvDate KernelTimestampDateGet(DvTimestamp timestamp) {
  return TimestampDateGet(timestamp);
}
DvTime KernelTimestampTimeGet(DvTimestamp timestamp) {
  return TimestampTimeGet(timestamp);
}
DvTimestamp KernelTimestampMake(DvDate date, DvTime time) {
  return TimestampMake(date, time);
}
DvTime KernelTimeMake(int hour, int minute, int second, int millisecond) {
  return TimeMake(hour, minute, second, millisecond);
}
int KernelDateDayGet(DvDate date) {
  return DateDayGet(date);
}
int KernelDateMonthGet(DvDate date) {
  return DateMonthGet(date);
}
int KernelDateYearGet(DvDate date) {
  return DateYearGet(date);
}
int KernelTimeHourGet(DvTime time) {
  return TimeHourGet(time);
}
int KernelTimeMinuteGet(DvTime time) {
  return TimeMinuteGet(time);
}
int KernelTimeSecondGet(DvTime time) {
  return TimeSecondGet(time);
}

bool KernelBigIntParse(const char* text, int64_t* number) {
  return BigIntParse(text, number) == 0;
}

void KernelIntegerFormat(int32_t number, char* buffer, size_t size) {
  FormatInto(buffer, size, [&](char* text) { return IntegerFormat(number, text); });
}

void KernelBigIntFormat(int64_t number, char* buffer, size_t size) {
  FormatInto(buffer, size, [&](char* text) { return BigIntFormat(number, text); });
}

void KernelMoneyFormat(MoneyParts money, int decimals, char* buffer, size_t size) {
  DvMoney in = ToKernel(money);
  FormatInto(buffer, size, [&](char* text) { return MoneyFormat(&in, text, decimals); });
}

void KernelRealFormat(double number, int format, char* buffer, size_t size) {
  FormatInto(buffer, size, [&](char* text) { return RealFormat(number, text, format); });
}

void KernelDateFormat(DvDate date, int format, char* buffer, size_t size) {
  FormatInto(buffer, size, [&](char* text) { return DateFormat(date, text, format); });
}

void KernelTimeFormat(DvTime time, int format, char* buffer, size_t size) {
  FormatInto(buffer, size, [&](char* text) { return TimeFormat(time, text, format); });
}

void KernelTimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size) {
  FormatInto(buffer, size, [&](char* text) { return TimestampFormat(timestamp, text, format); });
}

}  // namespace dv
