// Conversions between payload forms and stored forms, and the checks that keep every
// stored value inside what its column's kind can hold.
#include "value_codec.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar.h"
#include "dvkernel.h"
#include "money.h"

namespace dv::kernel {
namespace {

constexpr int64_t kShortNone = -32768;
constexpr int64_t kIntegerNone = INT32_MIN;
constexpr int64_t kTinyNone = -128;

template <typename T>
void AppendRaw(T value, std::string* out) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out->append(bytes, sizeof(T));
}

template <typename T>
T ReadRaw(const void* data) {
  T value;
  std::memcpy(&value, data, sizeof(T));
  return value;
}

// Reads exactly `count` digits at `*at` into *value.
bool Digits(std::string_view text, size_t* at, size_t count, int* value) {
  if (*at + count > text.size()) return false;
  int result = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[*at + i];
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  *at += count;
  *value = result;
  return true;
}

bool Expect(std::string_view text, size_t* at, char c) {
  if (*at >= text.size() || text[*at] != c) return false;
  ++*at;
  return true;
}

bool ParseCivil(std::string_view text, size_t* at, CivilDate* date) {
  return Digits(text, at, 4, &date->year) && Expect(text, at, '-') &&
         Digits(text, at, 2, &date->month) && Expect(text, at, '-') &&
         Digits(text, at, 2, &date->day) && IsValidCivil(*date);
}

bool ParseClock(std::string_view text, size_t* at, ClockTime* time) {
  if (!Digits(text, at, 2, &time->hour) || !Expect(text, at, ':') ||
      !Digits(text, at, 2, &time->minute)) {
    return false;
  }
  time->second = 0;
  time->millisecond = 0;
  if (*at < text.size() && text[*at] == ':') {
    ++*at;
    if (!Digits(text, at, 2, &time->second)) return false;
    if (*at < text.size() && text[*at] == '.') {
      ++*at;
      size_t start = *at;
      int millis = 0;
      int digits = 0;
      while (*at < text.size() && text[*at] >= '0' && text[*at] <= '9') {
        if (digits < 3) millis = millis * 10 + (text[*at] - '0');
        ++digits;
        ++*at;
      }
      if (*at == start) return false;
      for (; digits < 3; ++digits) millis *= 10;
      time->millisecond = millis;
    }
  }
  return time->hour < 24 && time->minute < 60 && time->second < 60;
}

bool IntegerInRange(uint8_t kind, int64_t value) {
  switch (kind) {
    case kKindBoolean:
      return value == 0 || value == 1;
    case kKindShort:
      return value > kShortNone && value <= 32767;
    case kKindInteger:
      return value > kIntegerNone && value <= INT32_MAX;
    case kKindTinyInt:
      return value > kTinyNone && value <= 127;
    case kKindBigInt:
      return value != INT64_MIN;
    default:
      return true;
  }
}

// The integer of a stored value for the integer kinds; false when it is none.
template <typename V>
bool AsInteger(const V& value, int64_t* out) {
  if (value.type == StoredValue::kInteger) {
    *out = value.integer;
    return true;
  }
  if (value.type == StoredValue::kReal && std::isfinite(value.real) &&
      std::fabs(value.real) < 9.2e18) {
    *out = static_cast<int64_t>(value.real);
    return true;
  }
  return false;
}

template <typename V>
bool AsReal(const V& value, double* out) {
  if (value.type == StoredValue::kInteger) {
    *out = static_cast<double>(value.integer);
    return true;
  }
  if (value.type == StoredValue::kReal) {
    *out = value.real;
    return true;
  }
  return false;
}

}  // namespace

bool IsStringKind(uint8_t kind) {
  return kind == kKindString || kind == kKindCSString || kind == kKindCSIString;
}

bool IsVariableKind(uint8_t kind) {
  return IsStringKind(kind) || kind == kKindText || kind == kKindBinary || kind == kKindNospec;
}

bool IsKnownKind(uint8_t kind) {
  return PayloadSize(kind) > 0 || IsVariableKind(kind);
}

void AppendNonePayload(uint8_t kind, std::string* out) {
  switch (kind) {
    case kKindBoolean:
    case kKindTinyInt:
      out->push_back(static_cast<char>(0x80));
      break;
    case kKindChar:
      out->push_back('\0');
      break;
    case kKindShort:
      AppendRaw<int16_t>(static_cast<int16_t>(kShortNone), out);
      break;
    case kKindInteger:
    case kKindDate:
    case kKindTime:
    case kKindTimestamp:
      AppendRaw<int32_t>(kNone32, out);
      break;
    case kKindMoney: {
      DvMoney none = MoneyFromUnits(kMoneyNone);
      out->append(reinterpret_cast<const char*>(none.bytes), sizeof(none.bytes));
      break;
    }
    case kKindReal:
      AppendRaw<double>(DV_NULL_REAL, out);
      break;
    case kKindBigInt:
      AppendRaw<int64_t>(INT64_MIN, out);
      break;
    default:
      break;
  }
}

void AppendPayload(uint8_t kind, const StoredValue& value, std::string* out) {
  AppendPayload(kind, ViewOf(value), out);
}

void AppendPayload(uint8_t kind, const StoredView& value, std::string* out) {
  if (IsVariableKind(kind)) {
    if (value.type == StoredValue::kText || value.type == StoredValue::kBlob) {
      out->append(value.bytes);
    } else if (value.type == StoredValue::kInteger) {
      out->append(std::to_string(value.integer));
    } else if (value.type == StoredValue::kReal) {
      char text[40];
      std::snprintf(text, sizeof(text), "%.17g", value.real);
      out->append(text);
    }
    return;
  }
  size_t before = out->size();
  int64_t integer = 0;
  double real = 0;
  switch (kind) {
    case kKindBoolean:
      if (AsInteger(value, &integer)) out->push_back(integer != 0 ? 1 : 0);
      break;
    case kKindChar:
      if (value.type == StoredValue::kText && !value.bytes.empty()) {
        out->push_back(value.bytes[0]);
      } else if (AsInteger(value, &integer) && integer > 0 && integer < 256) {
        out->push_back(static_cast<char>(integer));
      }
      break;
    case kKindShort:
      if (AsInteger(value, &integer) && IntegerInRange(kind, integer)) {
        AppendRaw<int16_t>(static_cast<int16_t>(integer), out);
      }
      break;
    case kKindInteger:
      if (AsInteger(value, &integer) && IntegerInRange(kind, integer)) {
        AppendRaw<int32_t>(static_cast<int32_t>(integer), out);
      }
      break;
    case kKindTinyInt:
      if (AsInteger(value, &integer) && IntegerInRange(kind, integer)) {
        out->push_back(static_cast<char>(static_cast<int8_t>(integer)));
      }
      break;
    case kKindBigInt:
      if (AsInteger(value, &integer) && IntegerInRange(kind, integer)) {
        AppendRaw<int64_t>(integer, out);
      }
      break;
    case kKindReal:
      if (AsReal(value, &real)) AppendRaw<double>(real, out);
      break;
    case kKindMoney:
      if (AsReal(value, &real)) {
        double units = std::round(real * kMoneyScale);
        if (std::isfinite(units) && units >= static_cast<double>(kMoneyMin) &&
            units <= static_cast<double>(kMoneyMax)) {
          DvMoney money = MoneyFromUnits(static_cast<int64_t>(units));
          out->append(reinterpret_cast<const char*>(money.bytes), sizeof(money.bytes));
        }
      }
      break;
    case kKindDate: {
      DvDate date;
      if (value.type == StoredValue::kText && DateFromIso(value.bytes, &date)) {
        AppendRaw<int32_t>(date, out);
      }
      break;
    }
    case kKindTime: {
      DvTime time;
      if (value.type == StoredValue::kText && TimeFromIso(value.bytes, &time)) {
        AppendRaw<int32_t>(time, out);
      }
      break;
    }
    case kKindTimestamp: {
      DvTimestamp stamp;
      if (value.type == StoredValue::kText && TimestampFromIso(value.bytes, &stamp)) {
        AppendRaw<int32_t>(stamp, out);
      }
      break;
    }
    default:
      break;
  }
  if (out->size() == before) AppendNonePayload(kind, out);
}

bool StoredFromPayload(uint8_t kind, const void* data, uint32_t length, StoredValue* value) {
  *value = StoredValue();
  if (IsVariableKind(kind)) {
    const char* bytes = static_cast<const char*>(data);
    if (bytes == nullptr || length == 0) return true;
    bool text = kind != kKindBinary && kind != kKindNospec;
    size_t size = text ? strnlen(bytes, length) : length;
    if (size == 0) return true;
    value->type = text ? StoredValue::kText : StoredValue::kBlob;
    value->bytes.assign(bytes, size);
    return true;
  }
  size_t size = PayloadSize(kind);
  if (size == 0) return false;
  if (data == nullptr || length < size) return true;  // nothing given: NONE
  switch (kind) {
    case kKindBoolean: {
      uint8_t byte = ReadRaw<uint8_t>(data);
      if (byte != 0x80) value->type = StoredValue::kInteger, value->integer = byte != 0;
      break;
    }
    case kKindChar: {
      char c = ReadRaw<char>(data);
      if (c != '\0') value->type = StoredValue::kText, value->bytes.assign(1, c);
      break;
    }
    case kKindTinyInt: {
      int8_t v = ReadRaw<int8_t>(data);
      if (v != kTinyNone) value->type = StoredValue::kInteger, value->integer = v;
      break;
    }
    case kKindShort: {
      int16_t v = ReadRaw<int16_t>(data);
      if (v != kShortNone) value->type = StoredValue::kInteger, value->integer = v;
      break;
    }
    case kKindInteger: {
      int32_t v = ReadRaw<int32_t>(data);
      if (v != kIntegerNone) value->type = StoredValue::kInteger, value->integer = v;
      break;
    }
    case kKindBigInt: {
      int64_t v = ReadRaw<int64_t>(data);
      if (v != INT64_MIN) value->type = StoredValue::kInteger, value->integer = v;
      break;
    }
    case kKindReal: {
      double v = ReadRaw<double>(data);
      if (v != DV_NULL_REAL) value->type = StoredValue::kReal, value->real = v;
      break;
    }
    case kKindMoney: {
      DvMoney money;
      std::memcpy(money.bytes, data, sizeof(money.bytes));
      int64_t units = MoneyUnits(money);
      if (units != kMoneyNone) {
        value->type = StoredValue::kReal;
        value->real = static_cast<double>(units) / kMoneyScale;
      }
      break;
    }
    case kKindDate:
    case kKindTime:
    case kKindTimestamp: {
      int32_t v = ReadRaw<int32_t>(data);
      std::string text = kind == kKindDate   ? DateToIso(v)
                         : kind == kKindTime ? TimeToIso(v)
                                             : TimestampToIso(v);
      if (!text.empty()) value->type = StoredValue::kText, value->bytes = text;
      break;
    }
    default:
      return false;
  }
  return true;
}

std::string DateToIso(DvDate date) {
  CivilDate civil;
  if (!DecodeDate(date, &civil)) return std::string();
  char text[16];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d", civil.year, civil.month, civil.day);
  return text;
}

std::string TimeToIso(DvTime time) {
  ClockTime clock;
  if (!DecodeTime(time, &clock)) return std::string();
  char text[16];
  std::snprintf(text, sizeof(text), "%02d:%02d:%02d.%03d", clock.hour, clock.minute, clock.second,
                clock.millisecond);
  return text;
}

std::string TimestampToIso(DvTimestamp timestamp) {
  DvDate date;
  DvTime time;
  if (!DecodeTimestamp(timestamp, &date, &time)) return std::string();
  CivilDate civil;
  ClockTime clock;
  if (!DecodeDate(date, &civil) || !DecodeTime(time, &clock)) return std::string();
  char text[24];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month,
                civil.day, clock.hour, clock.minute, clock.second);
  return text;
}

bool DateFromIso(std::string_view text, DvDate* date) {
  size_t at = 0;
  CivilDate civil;
  if (!ParseCivil(text, &at, &civil) || at != text.size()) return false;
  *date = EncodeDate(civil);
  return *date != kNone32;
}

bool TimeFromIso(std::string_view text, DvTime* time) {
  size_t at = 0;
  ClockTime clock;
  if (!ParseClock(text, &at, &clock) || at != text.size()) return false;
  *time = EncodeTime(clock);
  return *time != kNone32;
}

bool TimestampFromIso(std::string_view text, DvTimestamp* timestamp) {
  size_t at = 0;
  CivilDate civil;
  ClockTime clock;
  if (!ParseCivil(text, &at, &civil)) return false;
  if (!Expect(text, &at, ' ') && !(at > 0 && Expect(text, &at, 'T'))) return false;
  if (!ParseClock(text, &at, &clock) || at != text.size()) return false;
  clock.millisecond = 0;
  *timestamp = EncodeTimestamp(EncodeDate(civil), EncodeTime(clock));
  return *timestamp != kNone32;
}

StoredView ViewOf(const StoredValue& value) {
  StoredView view;
  view.type = value.type;
  view.integer = value.integer;
  view.real = value.real;
  view.bytes = value.bytes;
  return view;
}

bool FitsColumn(uint8_t kind, uint32_t length, const StoredValue& value) {
  return FitsColumn(kind, length, ViewOf(value));
}

bool FitsColumn(uint8_t kind, uint32_t length, const StoredView& value) {
  if (value.type == StoredValue::kNull) return true;
  int64_t integer;
  switch (kind) {
    case kKindBoolean:
    case kKindShort:
    case kKindInteger:
    case kKindTinyInt:
    case kKindBigInt:
      return value.type == StoredValue::kInteger && AsInteger(value, &integer) &&
             IntegerInRange(kind, integer);
    case kKindDate: {
      DvDate date;
      return value.type == StoredValue::kText && DateFromIso(value.bytes, &date);
    }
    case kKindTime: {
      DvTime time;
      return value.type == StoredValue::kText && TimeFromIso(value.bytes, &time);
    }
    case kKindTimestamp: {
      DvTimestamp stamp;
      return value.type == StoredValue::kText && TimestampFromIso(value.bytes, &stamp);
    }
    case kKindChar:
      return value.type == StoredValue::kText && value.bytes.size() <= 1;
    case kKindString:
    case kKindCSString:
    case kKindCSIString:
      return value.type == StoredValue::kText && (length == 0 || value.bytes.size() <= length);
    default:
      return true;
  }
}

}  // namespace dv::kernel
