// Support of the values tests: the diagnostics pair, value makers and readers, time zones.
#include "cgi/values/tests/values_test_support.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace dv::test {

Diagnostics::Diagnostics() : log(nullptr, nullptr, 0, kLogDebug) {
  errors.SetLog(&log);
}

Diagnostics::~Diagnostics() {
  errors.SetLog(nullptr);
}

std::string Diagnostics::Lines() const {
  std::string all;
  for (int i = 0; i < log.LineCount(); ++i) {
    if (log.LineAt(i) != nullptr) all += log.LineAt(i);
  }
  return all;
}

void SetNumber(TypedValue* v, ValueKind kind, int64_t value) {
  v->Clear();
  // Test support: the tests that use the value check it themselves.
  switch (kind) {
    case ValueKind::kBoolean:
      (void)v->AppendBoolean(nullptr, static_cast<uint8_t>(value));
      break;
    case ValueKind::kChar:
      (void)v->AppendChar(nullptr, static_cast<char>(value));
      break;
    case ValueKind::kTinyInt:
      (void)v->AppendTinyInt(nullptr, static_cast<int8_t>(value));
      break;
    case ValueKind::kShort:
      (void)v->AppendShort(nullptr, static_cast<int16_t>(value));
      break;
    case ValueKind::kInteger:
      (void)v->AppendInteger(nullptr, static_cast<int32_t>(value));
      break;
    case ValueKind::kBigInt:
      (void)v->AppendBigInt(nullptr, static_cast<uint32_t>(static_cast<uint64_t>(value)),
                            static_cast<int32_t>(static_cast<uint64_t>(value) >> 32));
      break;
    case ValueKind::kMoney:
      SetMoney(v, value);
      break;
    case ValueKind::kReal:
      (void)v->AppendReal(nullptr, static_cast<double>(value));
      break;
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kTimestamp:
      (void)v->AppendDateTime(nullptr, static_cast<int32_t>(value), kind);
      break;
    default:
      break;
  }
}

void SetText(TypedValue* v, ValueKind kind, const std::string& text) {
  if (kind == ValueKind::kBlob) {
    // Test support: the tests that use the value check it themselves.
    (void)v->SetBlob(nullptr, text.data(), static_cast<uint32_t>(text.size()),
                     static_cast<uint32_t>(text.size()));
    return;
  }
  // Test support: the tests that use the value check it themselves.
  (void)v->SetString(nullptr, text.c_str(), 0, false);
  v->SetKind(kind);
}

void SetMoney(TypedValue* v, int64_t hundredths) {
  uint64_t bits = static_cast<uint64_t>(hundredths);
  v->Clear();
  // Test support: the tests that use the value check it themselves.
  (void)v->AppendMoney(nullptr, static_cast<uint16_t>(bits & 0xFFFF),
                       static_cast<int32_t>(static_cast<uint32_t>(bits >> 16)));
}

int64_t MoneyCount(const TypedValue& v) {
  return static_cast<int64_t>(v.GetMoneyHigh()) * 65536 + v.GetMoneyLow();
}

std::string TextOf(TypedValue& v, int n, int32_t format) {
  char* text = v.ToText(n, format);
  if (text == nullptr) return "<null>";
  std::string out(text);
  std::free(text);
  return out;
}

std::string BytesOf(const TypedValue& v) {
  char* copy = v.DuplicateText();
  if (copy == nullptr) return "<none>";
  std::string out(copy, v.length());
  std::free(copy);
  return out;
}

void SetTimeZone(const char* tz) {
#if defined(_WIN32)
  _putenv_s("TZ", tz);
  _tzset();
#else
  setenv("TZ", tz, 1);
  tzset();
#endif
}

}  // namespace dv::test
