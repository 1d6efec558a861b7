// Values of the program language: the table of declared kinds, conversions for
// assignment, the kernel encodings and the text forms.
#include "program_value.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/letters.h"
#include "dvkernel.h"
#include "prezen_limits.h"
#include "program_errors.h"

namespace dv::prezen {
namespace {

constexpr KindInfo kKinds[] = {
    {DeclaredKind::kBoolean, "Boolean", 1, ValueType::kBoolean, 1},
    {DeclaredKind::kInteger, "Integer", 4, ValueType::kInteger, 4},
    {DeclaredKind::kBigInt, "BigInt", 46, ValueType::kInteger, 8},
    {DeclaredKind::kReal, "Real", 6, ValueType::kReal, 8},
    {DeclaredKind::kMoney, "Money", 5, ValueType::kMoney, 6},
    {DeclaredKind::kString, "String", 7, ValueType::kText, 0},
    {DeclaredKind::kText, "Text", 20, ValueType::kText, 0},
    {DeclaredKind::kDate, "Date", 11, ValueType::kDate, 4},
    {DeclaredKind::kTime, "Time", 12, ValueType::kTime, 4},
    {DeclaredKind::kTimestamp, "Timestamp", 13, ValueType::kTimestamp, 4},
};

constexpr const char* kTypeNames[] = {"no value", "Boolean", "Integer", "Money",    "Real",
                                      "Text",     "Date",    "Time",    "Timestamp"};

// Money is a signed 48-bit count of hundredths.
constexpr int64_t kMoneyMax = (int64_t{1} << 47) - 1;
constexpr int32_t kNone32 = INT32_MIN;
constexpr double kRealNone = -1.7001e308;
constexpr uint8_t kBooleanNone = 0x80;

template <class T>
void Put(std::vector<uint8_t>* out, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out->insert(out->end(), bytes, bytes + sizeof(T));
}

template <class T>
T Get(const uint8_t* data) {
  T value;
  std::memcpy(&value, data, sizeof(T));
  return value;
}

}  // namespace

Value Value::Boolean(bool b) {
  return OfType(ValueType::kBoolean, b ? 1 : 0);
}
Value Value::Integer(int64_t i) {
  return OfType(ValueType::kInteger, i);
}
Value Value::Money(int64_t hundredths) {
  return OfType(ValueType::kMoney, hundredths);
}
Value Value::Real(double r) {
  Value v;
  v.type = ValueType::kReal;
  v.real = r;
  return v;
}
Value Value::Text(std::string t) {
  Value v;
  v.type = ValueType::kText;
  v.text = std::move(t);
  return v;
}
Value Value::OfType(ValueType type, int64_t i) {
  Value v;
  v.type = type;
  v.integer = i;
  return v;
}
Value Value::None(ValueType type) {
  Value v;
  v.type = type;
  v.none = true;
  return v;
}

const KindInfo* FindKind(const std::string& name) {
  for (const KindInfo& info : kKinds) {
    if (EqualNoCase(name, info.name)) return &info;
  }
  return nullptr;
}

const KindInfo& InfoOf(DeclaredKind kind) {
  return kKinds[static_cast<int>(kind)];
}

const char* TypeName(ValueType type) {
  return kTypeNames[static_cast<int>(type)];
}

Value InitialValue(DeclaredKind kind) {
  const KindInfo& info = InfoOf(kind);
  switch (info.type) {
    case ValueType::kReal:
      return Value::Real(0);
    case ValueType::kText:
      return Value::Text("");
    case ValueType::kDate:
    case ValueType::kTime:
    case ValueType::kTimestamp:
      return Value::None(info.type);
    default:
      return Value::OfType(info.type, 0);
  }
}

int ConvertForKind(const Value& value, DeclaredKind kind, uint32_t width, Value* out) {
  const KindInfo& info = InfoOf(kind);
  if (value.none) {
    *out = Value::None(info.type);
    return kRunOk;
  }
  switch (kind) {
    case DeclaredKind::kInteger:
    case DeclaredKind::kBigInt:
      if (value.type != ValueType::kInteger) return kRunTypeMismatch;
      if (kind == DeclaredKind::kInteger &&
          (value.integer <= kNone32 || value.integer > INT32_MAX)) {
        return kRunOutOfRange;
      }
      if (value.integer == INT64_MIN) return kRunOutOfRange;
      *out = value;
      return kRunOk;
    case DeclaredKind::kReal:
      if (value.type == ValueType::kReal) {
        *out = value;
      } else if (value.type == ValueType::kInteger) {
        *out = Value::Real(static_cast<double>(value.integer));
      } else if (value.type == ValueType::kMoney) {
        *out = Value::Real(static_cast<double>(value.integer) / 100.0);
      } else {
        return kRunTypeMismatch;
      }
      if (!std::isfinite(out->real)) return kRunOutOfRange;
      return kRunOk;
    case DeclaredKind::kMoney: {
      int64_t hundredths = 0;
      if (value.type == ValueType::kMoney) {
        hundredths = value.integer;
      } else if (value.type == ValueType::kInteger) {
        if (value.integer > kMoneyMax / 100 || value.integer < -kMoneyMax / 100) {
          return kRunOutOfRange;
        }
        hundredths = value.integer * 100;
      } else if (value.type == ValueType::kReal) {
        double scaled = std::round(value.real * 100.0);
        if (!(std::fabs(scaled) <= static_cast<double>(kMoneyMax))) return kRunOutOfRange;
        hundredths = static_cast<int64_t>(scaled);
      } else {
        return kRunTypeMismatch;
      }
      if (hundredths > kMoneyMax || hundredths < -kMoneyMax) return kRunOutOfRange;
      *out = Value::Money(hundredths);
      return kRunOk;
    }
    case DeclaredKind::kString:
    case DeclaredKind::kText:
      if (value.type != ValueType::kText) return kRunTypeMismatch;
      if (kind == DeclaredKind::kString && value.text.size() > width) return kRunTextTooLong;
      if (value.text.size() > kMaxTextBytes) return kRunTextTooLong;
      *out = value;
      return kRunOk;
    default:
      if (value.type != info.type) return kRunTypeMismatch;
      *out = value;
      return kRunOk;
  }
}

std::vector<uint8_t> EncodeForKernel(const Value& value, DeclaredKind kind, uint32_t width) {
  std::vector<uint8_t> out;
  switch (kind) {
    case DeclaredKind::kBoolean:
      out.push_back(value.none ? kBooleanNone : (value.integer != 0 ? 1 : 0));
      break;
    case DeclaredKind::kInteger:
    case DeclaredKind::kDate:
    case DeclaredKind::kTime:
    case DeclaredKind::kTimestamp:
      Put<int32_t>(&out, value.none ? kNone32 : static_cast<int32_t>(value.integer));
      break;
    case DeclaredKind::kBigInt:
      Put<int64_t>(&out, value.none ? INT64_MIN : value.integer);
      break;
    case DeclaredKind::kReal:
      Put<double>(&out, value.none ? kRealNone : value.real);
      break;
    case DeclaredKind::kMoney: {
      // Bytes 0-1 the unsigned low word, 2-5 the signed high part, little-endian.
      int64_t h = value.integer;
      uint16_t low = value.none ? 0 : static_cast<uint16_t>(static_cast<uint64_t>(h) & 0xFFFF);
      int32_t high = value.none ? kNone32 : static_cast<int32_t>(h >> 16);
      Put<uint16_t>(&out, low);
      Put<int32_t>(&out, high);
      break;
    }
    case DeclaredKind::kString:
      out.assign(value.text.begin(), value.text.end());
      out.resize(static_cast<size_t>(width) + 1, 0);
      break;
    case DeclaredKind::kText:
      out.assign(value.text.begin(), value.text.end());
      out.push_back(0);
      break;
  }
  return out;
}

Value DecodeFromKernel(const uint8_t* data, uint32_t length, DeclaredKind kind) {
  const KindInfo& info = InfoOf(kind);
  if (info.fixed_size != 0 && (data == nullptr || length < info.fixed_size)) {
    return Value::None(info.type);
  }
  switch (kind) {
    case DeclaredKind::kBoolean:
      return data[0] == kBooleanNone ? Value::None(info.type) : Value::Boolean(data[0] != 0);
    case DeclaredKind::kInteger:
    case DeclaredKind::kDate:
    case DeclaredKind::kTime:
    case DeclaredKind::kTimestamp: {
      int32_t v = Get<int32_t>(data);
      return v == kNone32 ? Value::None(info.type) : Value::OfType(info.type, v);
    }
    case DeclaredKind::kBigInt: {
      int64_t v = Get<int64_t>(data);
      return v == INT64_MIN ? Value::None(info.type) : Value::Integer(v);
    }
    case DeclaredKind::kReal: {
      double v = Get<double>(data);
      return v == kRealNone ? Value::None(info.type) : Value::Real(v);
    }
    case DeclaredKind::kMoney: {
      uint16_t low = Get<uint16_t>(data);
      int32_t high = Get<int32_t>(data + 2);
      if (high == kNone32 && low == 0) return Value::None(info.type);
      return Value::Money(static_cast<int64_t>(high) * 65536 + low);
    }
    case DeclaredKind::kString:
    case DeclaredKind::kText: {
      if (data == nullptr) return Value::Text("");
      const void* end = std::memchr(data, 0, length);
      size_t size = end ? static_cast<const uint8_t*>(end) - data : length;
      return Value::Text(std::string(reinterpret_cast<const char*>(data), size));
    }
  }
  return Value();
}

std::string ValueToText(const Value& value) {
  if (value.none) return "";
  char buffer[DV_FORMAT_BUFFER];
  switch (value.type) {
    case ValueType::kVoid:
      return "";
    case ValueType::kBoolean:
      return value.integer != 0 ? "TRUE" : "FALSE";
    case ValueType::kInteger:
      return std::to_string(value.integer);
    case ValueType::kMoney: {
      int64_t h = value.integer;
      uint64_t magnitude = h < 0 ? static_cast<uint64_t>(-h) : static_cast<uint64_t>(h);
      std::string cents = std::to_string(magnitude % 100);
      if (cents.size() < 2) cents.insert(0, "0");
      return (h < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
    }
    case ValueType::kReal: {
      auto result = std::to_chars(buffer, buffer + sizeof(buffer), value.real);
      return std::string(buffer, result.ptr);
    }
    case ValueType::kText:
      return value.text;
    // A value the formatter refuses (no such date) has no text.
    case ValueType::kDate:
      return DateFormat(static_cast<DvDate>(value.integer), buffer, 1) == 0 ? buffer : "";
    case ValueType::kTime:
      return TimeFormat(static_cast<DvTime>(value.integer), buffer, 1) == 0 ? buffer : "";
    case ValueType::kTimestamp:
      // 27.12.1995 12:45:56: the date form 1 with seconds.
      return TimestampFormat(static_cast<DvTimestamp>(value.integer), buffer, 5) == 0 ? buffer
                                                                                       : "";
  }
  return "";
}

}  // namespace dv::prezen
