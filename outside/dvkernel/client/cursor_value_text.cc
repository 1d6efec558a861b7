// Cursor values as text, one reading per kernel kind.
#include "outside/dvkernel/cursor_value_text.h"

#include <cstdio>

namespace dv::kernel_client {
namespace {

// Kind codes of the kernel's attributes.
constexpr uint8_t kKindBoolean = 1;
constexpr uint8_t kKindChar = 2;
constexpr uint8_t kKindShort = 3;
constexpr uint8_t kKindInteger = 4;
constexpr uint8_t kKindMoney = 5;
constexpr uint8_t kKindReal = 6;
constexpr uint8_t kKindBlob = 10;
constexpr uint8_t kKindDate = 11;
constexpr uint8_t kKindTime = 12;
constexpr uint8_t kKindTimestamp = 13;
constexpr uint8_t kKindNoSpec = 21;
constexpr uint8_t kKindTinyInt = 45;
constexpr uint8_t kKindBigInt = 46;

constexpr uint8_t kBooleanNone = 0x80;
constexpr size_t kTextBuffer = 64;

// One record's place in a cursor.
struct Place {
  void* connection;
  DvNumber cursor;
  uint32_t record;
  int column;
};

template <typename T>
bool ReadFixed(const Place& at, T* value) {
  *value = T{};
  return CursorAttributeRead(at.connection, at.cursor, at.record, at.column, 0xFFFF, value,
                             sizeof(T)) == 0;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out = "x'";
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out + "'";
}

bool ReadVariable(const Place& at, uint8_t kind, std::string* text) {
  uint32_t length = 0;
  if (CursorVarLengthGet(at.connection, at.cursor, at.record, at.column, 0xFFFF, &length) != 0) {
    return false;
  }
  std::string bytes(length, '\0');
  uint32_t read = 0;
  if (length > 0 && CursorVarPartRead(at.connection, at.cursor, at.record, at.column, 0xFFFF, 0,
                                      length, &bytes[0], &read) != 0) {
    return false;
  }
  bytes.resize(read);
  bool binary = kind == kKindBlob || kind == kKindNoSpec;
  *text = !binary ? bytes : bytes.empty() ? "" : Hex(bytes);
  return true;
}

// Formats an integer of type T whose NONE is `none`.
template <typename T>
bool ReadInteger(const Place& at, T none, std::string* text) {
  T value;
  if (!ReadFixed(at, &value)) return false;
  if (value != none) *text = std::to_string(value);
  return true;
}

bool ReadDated(const Place& at, uint8_t kind, std::string* text) {
  int32_t value;
  if (!ReadFixed(at, &value)) return false;
  if (value == DV_NULL_DATE) return true;
  char out[kTextBuffer];
  if (kind == kKindDate) {
    std::snprintf(out, sizeof(out), "%04d-%02d-%02d", DateYearGet(value), DateMonthGet(value),
                  DateDayGet(value));
  } else if (kind == kKindTime) {
    std::snprintf(out, sizeof(out), "%02d:%02d:%02d.%03d", TimeHourGet(value), TimeMinuteGet(value),
                  TimeSecondGet(value), TimeMillisecondGet(value));
  } else {
    DvDate d = TimestampDateGet(value);
    DvTime t = TimestampTimeGet(value);
    std::snprintf(out, sizeof(out), "%04d-%02d-%02d %02d:%02d:%02d", DateYearGet(d),
                  DateMonthGet(d), DateDayGet(d), TimeHourGet(t), TimeMinuteGet(t),
                  TimeSecondGet(t));
  }
  *text = out;
  return true;
}

bool ReadValue(const Place& at, uint8_t kind, std::string* text) {
  char out[kTextBuffer];
  switch (kind) {
    case kKindBoolean: {
      uint8_t value;
      if (!ReadFixed(at, &value)) return false;
      if (value != kBooleanNone) *text = value != 0 ? "TRUE" : "FALSE";
      return true;
    }
    case kKindChar: {
      char value;
      if (!ReadFixed(at, &value)) return false;
      if (value != '\0') *text = std::string(1, value);
      return true;
    }
    case kKindShort:
      return ReadInteger<int16_t>(at, INT16_MIN, text);
    case kKindInteger:
      return ReadInteger<int32_t>(at, INT32_MIN, text);
    case kKindTinyInt:
      return ReadInteger<int8_t>(at, INT8_MIN, text);
    case kKindBigInt:
      return ReadInteger<int64_t>(at, INT64_MIN, text);
    case kKindMoney: {
      DvMoney money;
      double real = 0;
      if (!ReadFixed(at, &money)) return false;
      // The NONE amount has no real value: it is the empty field.
      if (MoneyToReal(&money, &real) != 0 || real == DV_NULL_REAL) return true;
      std::snprintf(out, sizeof(out), "%.2f", real);
      *text = out;
      return true;
    }
    case kKindReal: {
      double value;
      if (!ReadFixed(at, &value)) return false;
      if (value == DV_NULL_REAL) return true;
      std::snprintf(out, sizeof(out), "%.15g", value);
      *text = out;
      return true;
    }
    case kKindDate:
    case kKindTime:
    case kKindTimestamp:
      return ReadDated(at, kind, text);
    default:
      return ReadVariable(at, kind, text);
  }
}

}  // namespace

bool ReadCursorValueText(void* connection, DvNumber cursor, uint32_t record, int column,
                         uint8_t kind, std::string* text) {
  text->clear();
  if (ReadValue(Place{connection, cursor, record, column}, kind, text)) return true;
  text->clear();
  return false;
}

}  // namespace dv::kernel_client
