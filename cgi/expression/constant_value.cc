// ConstantValue: construction, the NONE tests, the sign folding of the parser and the two
// dump forms of a template constant.
#include "cgi/expression/constant_value.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "cgi/values/values_limits.h"
#include "dvkernel.h"

namespace dv {
namespace {

// Holds one typed constant of a template: numbers and dates in `bits_`, Real and Money in their
// own fields, String and Blob in heap memory that the object owns and passes on when moved. The
// static functions build a value for a given type, and each type marks NONE by a reserved value or
// a null pointer, so None and IsNone must agree on these markers. Negate folds a minus into the
// constant while keeping NONE as it is. The two dump functions write the value as text and differ
// in dates, quoting and the types they cover.
constexpr uint8_t kByteNone = 0x80;
// The lowest number of the type is taken for NONE, so Short(-32768) tests as NONE and real values
// run from -32767 to 32767, a range in which each negation fits. The Integer and BigInt markers
// follow the same pattern.
constexpr int16_t kShortNone = INT16_MIN;
constexpr int32_t kWordNone = INT32_MIN;
constexpr int64_t kBigNone = INT64_MIN;
constexpr double kRealNone = DV_NULL_REAL;

// The words a dump writes for the NONE of each type, indexed by the expression type.
constexpr const char* kNoneWords[] = {
    "",           "NONEBOOLEAN", "NONESHORT", "NONEINTEGER",   "NONEMONEY", "NONEREAL",
    "",           "NONEDATE",    "NONETIME",  "NONETIMESTAMP", "",          "NONETINY",
    "NONEBIGINT",
};

// Date, time and timestamp formats of the two dumps.
constexpr int kTokenDateFormat = 4;
// Only the date format differs between the two dumps; time and timestamp formats are shared.
constexpr int kNodeDateFormat = 5;
constexpr int kDumpTimeFormat = 3;
constexpr int kDumpTimestampFormat = 5;

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  char buffer[kFormatBufferSize * 4];
  va_list arguments;
  va_start(arguments, format);
  // Text longer than the buffer is cut, and vsnprintf still ends it with a NUL.
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return buffer;
}

}  // namespace

ConstantValue::~ConstantValue() {
  Free();
}

// Clears the pointers after freeing, so calling it again does nothing. The type stays, and a
// String or Blob then reads as NONE.
void ConstantValue::Free() {
  std::free(text_);
  std::free(bytes_);
  text_ = nullptr;
  bytes_ = nullptr;
  count_ = 0;
}

// The assignment frees the current members first, so this relies on `text_` and `bytes_` starting
// as null.
ConstantValue::ConstantValue(ConstantValue&& other) noexcept {
  *this = std::move(other);
}

ConstantValue& ConstantValue::operator=(ConstantValue&& other) noexcept {
  // Without this test a self-move would free the text and bytes and then lose them.
  if (this == &other) return *this;
  Free();
  type_ = other.type_;
  bits_ = other.bits_;
  real_ = other.real_;
  money_ = other.money_;
  text_ = other.text_;
  bytes_ = other.bytes_;
  count_ = other.count_;
  // The source gives up its memory, so its destructor frees nothing that now belongs here. With
  // type kExprError it reads as NONE.
  other.type_ = kExprError;
  other.text_ = nullptr;
  other.bytes_ = nullptr;
  other.count_ = 0;
  return *this;
}

ConstantValue ConstantValue::Boolean(uint8_t byte) {
  ConstantValue value;
  value.type_ = kExprBoolean;
  // Stored without sign extension: 0 is FALSE, 0x80 is NONE and any other byte is dumped as TRUE.
  value.bits_ = byte;
  return value;
}

ConstantValue ConstantValue::TinyInt(uint8_t byte) {
  ConstantValue value;
  value.type_ = kExprTinyInt;
  // Widened with its sign, so that byte 0xFF is held as -1 and the dump, which reads it through
  // integer(), writes -1 and not 255.
  value.bits_ = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(byte)));
  return value;
}

ConstantValue ConstantValue::Short(int16_t number) {
  ConstantValue value;
  value.type_ = kExprShort;
  value.bits_ = static_cast<uint64_t>(static_cast<int64_t>(number));
  return value;
}

ConstantValue ConstantValue::Integer(int32_t number) {
  ConstantValue value;
  value.type_ = kExprInteger;
  value.bits_ = static_cast<uint64_t>(static_cast<int64_t>(number));
  return value;
}

ConstantValue ConstantValue::BigInt(int64_t number) {
  ConstantValue value;
  value.type_ = kExprBigInt;
  value.bits_ = static_cast<uint64_t>(number);
  return value;
}

ConstantValue ConstantValue::Money(MoneyParts money) {
  ConstantValue value;
  value.type_ = kExprMoney;
  value.money_ = money;
  return value;
}

ConstantValue ConstantValue::Real(double number) {
  ConstantValue value;
  value.type_ = kExprReal;
  value.real_ = number;
  return value;
}

// `type` is taken unchecked; IsNone and the dumps read the stamp as a 32-bit number only for date,
// time and timestamp.
ConstantValue ConstantValue::DateTime(ExpressionType type, int32_t stamp) {
  ConstantValue value;
  value.type_ = type;
  value.bits_ = static_cast<uint64_t>(static_cast<int64_t>(stamp));
  return value;
}

// Takes ownership of `text`, which must come from malloc since it is released with free. An empty
// text is freed and stored as null, so the empty string and NONE are the same constant.
ConstantValue ConstantValue::String(char* text) {
  ConstantValue value;
  value.type_ = kExprString;
  if (text != nullptr && text[0] == '\0') {
    std::free(text);
    text = nullptr;
  }
  value.text_ = text;
  return value;
}

// Takes ownership like String. Zero bytes become null, and a null pointer forces the count to 0,
// so the count never describes memory that is not there.
ConstantValue ConstantValue::Blob(uint8_t* bytes, uint32_t count) {
  ConstantValue value;
  value.type_ = kExprBlob;
  if (bytes != nullptr && count == 0) {
    std::free(bytes);
    bytes = nullptr;
  }
  value.bytes_ = bytes;
  value.count_ = bytes != nullptr ? count : 0;
  return value;
}

// Builds for each listed type the value that IsNone recognises; a type outside the list gives a
// default constant.
ConstantValue ConstantValue::None(ExpressionType type) {
  switch (type) {
    case kExprBoolean:
      return Boolean(kByteNone);
    case kExprTinyInt:
      return TinyInt(kByteNone);
    case kExprShort:
      return Short(kShortNone);
    case kExprInteger:
      return Integer(kWordNone);
    case kExprBigInt:
      return BigInt(kBigNone);
    case kExprMoney:
      return Money(MoneyParts{0, kMoneyNoneHigh});
    case kExprReal:
      return Real(kRealNone);
    case kExprDate:
    case kExprTime:
    case kExprTimestamp:
      return DateTime(type, kWordNone);
    case kExprString:
      return String(nullptr);
    case kExprBlob:
      return Blob(nullptr, 0);
    default:
      return ConstantValue();
  }
}

bool ConstantValue::IsNone() const {
  switch (type_) {
    case kExprBoolean:
    case kExprTinyInt:
      return byte() == kByteNone;
    case kExprShort:
      return short_value() == kShortNone;
    case kExprInteger:
    case kExprDate:
    case kExprTime:
    case kExprTimestamp:
      return integer() == kWordNone;
    case kExprBigInt:
      return big() == kBigNone;
    case kExprMoney:
      // Both parts must match; a high part equal to the marker with a non-zero low part is an
      // ordinary amount.
      return money_.low == 0 && money_.high == kMoneyNoneHigh;
    case kExprReal:
      return real_ == kRealNone;
    case kExprString:
      return text_ == nullptr;
    case kExprBlob:
      return bytes_ == nullptr;
    default:
      // Types without a value, such as that of a moved-from constant, count as NONE.
      return true;
  }
}

bool ConstantValue::IsNumeric() const {
  switch (type_) {
    case kExprTinyInt:
    case kExprShort:
    case kExprInteger:
    case kExprBigInt:
    case kExprMoney:
    case kExprReal:
      return true;
    default:
      return false;
  }
}

// False means the type takes no minus, as for Boolean, dates and strings, and the constant is
// unchanged.
bool ConstantValue::Negate() {
  if (!IsNumeric()) return false;
  // Needed above all for Real and Money, whose markers could turn into ordinary values when
  // negated.
  if (IsNone()) return true;
  switch (type_) {
    // The subtraction is unsigned to avoid signed overflow, and the factory then widens the sign
    // again: 5 becomes byte 0xFB, held as -5.
    case kExprTinyInt:
      *this = TinyInt(static_cast<uint8_t>(0u - byte()));
      break;
    case kExprShort:
      *this = Short(static_cast<int16_t>(0u - static_cast<uint16_t>(short_value())));
      break;
    case kExprInteger:
      *this = Integer(static_cast<int32_t>(0u - static_cast<uint32_t>(integer())));
      break;
    case kExprBigInt:
      bits_ = 0u - bits_;
      break;
    case kExprMoney: {
      // The 48-bit two's complement, kept in its two parts.
      int64_t raw = (static_cast<int64_t>(money_.high) << 16) | money_.low;
      // Masked to 48 bits so that the parts can be cut out again. Low 1 and high 0 become
      // 0xFFFFFFFFFFFF, which gives low 0xFFFF and high -1.
      uint64_t negated = (0u - static_cast<uint64_t>(raw)) & ((uint64_t{1} << 48) - 1);
      money_.low = static_cast<uint16_t>(negated & 0xFFFF);
      money_.high = static_cast<int32_t>(static_cast<uint32_t>(negated >> 16));
      break;
    }
    case kExprReal:
      real_ = -real_;
      break;
    default:
      return false;
  }
  return true;
}

std::string ConstantValue::TokenDumpText() const {
  // String and Blob are left out because their NONE is written as empty text by the cases below.
  if (IsNone() && type_ != kExprString && type_ != kExprBlob) return kNoneWords[type_];
  char buffer[kFormatBufferSize] = {};
  switch (type_) {
    case kExprBoolean:
      return byte() != 0 ? "TRUE" : "FALSE";
    case kExprTinyInt:
    case kExprShort:
    case kExprInteger:
      return Printf("%d", integer());
    case kExprBigInt:
      KernelBigIntFormat(big(), buffer, sizeof buffer);
      return buffer;
    case kExprMoney:
      KernelMoneyFormat(money_, 2, buffer, sizeof buffer);
      return buffer;
    case kExprReal:
      return Printf("%f", real_);
    case kExprDate:
      KernelDateFormat(integer(), kTokenDateFormat, buffer, sizeof buffer);
      return buffer;
    case kExprTime:
      KernelTimeFormat(integer(), kDumpTimeFormat, buffer, sizeof buffer);
      return buffer;
    case kExprTimestamp:
      KernelTimestampFormat(integer(), kDumpTimestampFormat, buffer, sizeof buffer);
      return buffer;
    case kExprString:
      // Written without quotes, unlike in NodeDumpText.
      return text_ != nullptr ? text_ : "";
    default:
      return "";
  }
}

// Tests NONE inside each case, because here TinyInt and BigInt write nothing even for NONE, and
// Blob writes its length.
std::string ConstantValue::NodeDumpText() const {
  char buffer[kFormatBufferSize] = {};
  switch (type_) {
    case kExprBoolean:
      if (IsNone()) return kNoneWords[type_];
      return byte() != 0 ? "TRUE" : "FALSE";
    case kExprShort:
    case kExprInteger:
      if (IsNone()) return kNoneWords[type_];
      return Printf("%d", integer());
    case kExprMoney:
      if (IsNone()) return kNoneWords[type_];
      KernelMoneyFormat(money_, 2, buffer, sizeof buffer);
      return buffer;
    case kExprReal:
      if (IsNone()) return kNoneWords[type_];
      return Printf("%f", real_);
    case kExprString:
      // A NONE string is written as a pair of quotes, so it still shows in the dump.
      return std::string("\"") + (text_ != nullptr ? text_ : "") + "\"";
    case kExprDate:
      if (IsNone()) return kNoneWords[type_];
      KernelDateFormat(integer(), kNodeDateFormat, buffer, sizeof buffer);
      return buffer;
    case kExprTime:
      if (IsNone()) return kNoneWords[type_];
      KernelTimeFormat(integer(), kDumpTimeFormat, buffer, sizeof buffer);
      return buffer;
    case kExprTimestamp:
      if (IsNone()) return kNoneWords[type_];
      KernelTimestampFormat(integer(), kDumpTimestampFormat, buffer, sizeof buffer);
      return buffer;
    case kExprBlob:
      // The cast matches %lu whatever the width of `count_`; a NONE blob gives "value len=0".
      return Printf("value len=%lu", static_cast<unsigned long>(count_));
    default:
      // TinyInt and BigInt constants print no value.
      return "";
  }
}

}  // namespace dv
