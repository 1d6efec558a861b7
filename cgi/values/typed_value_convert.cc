// TypedValue: conversions between kinds (in place and by assignment), the compatibility
// tables, narrowing, negation and comparison. The tables are data; each row names the
// operation that converts one source kind into one target kind.
#include <cmath>
#include <cstring>

#include "cgi/values/kernel_conversions.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/value_kinds.h"

namespace dv {
namespace {

constexpr uint64_t Bit(ValueKind kind) {
  return 1ull << static_cast<uint8_t>(kind);
}

constexpr uint64_t kTextKinds = Bit(ValueKind::kString) | Bit(ValueKind::kCSString) |
                                Bit(ValueKind::kCSIString) | Bit(ValueKind::kText);
constexpr uint64_t kIntegerKinds = Bit(ValueKind::kTinyInt) | Bit(ValueKind::kShort) |
                                   Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt);

// ---- Compatibility (kinds only) ----

struct CompatibilityRow {
  uint64_t targets;
  uint64_t exact;  // source kinds that convert without loss
  uint64_t lossy;  // further source kinds when loss is allowed
};

constexpr CompatibilityRow kCompatibility[] = {
    {Bit(ValueKind::kBoolean), Bit(ValueKind::kBoolean),
     Bit(ValueKind::kShort) | Bit(ValueKind::kInteger)},
    {Bit(ValueKind::kChar), Bit(ValueKind::kChar), kTextKinds},
    {Bit(ValueKind::kShort),
     Bit(ValueKind::kShort) | Bit(ValueKind::kTinyInt) | Bit(ValueKind::kBoolean),
     Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt) | Bit(ValueKind::kMoney) |
         Bit(ValueKind::kReal)},
    {Bit(ValueKind::kInteger),
     Bit(ValueKind::kInteger) | Bit(ValueKind::kShort) | Bit(ValueKind::kTinyInt) |
         Bit(ValueKind::kBoolean),
     Bit(ValueKind::kBigInt) | Bit(ValueKind::kMoney) | Bit(ValueKind::kReal)},
    {Bit(ValueKind::kMoney),
     Bit(ValueKind::kMoney) | Bit(ValueKind::kBoolean) | Bit(ValueKind::kShort) |
         Bit(ValueKind::kTinyInt) | Bit(ValueKind::kInteger),
     Bit(ValueKind::kBigInt) | Bit(ValueKind::kReal)},
    {Bit(ValueKind::kReal),
     Bit(ValueKind::kReal) | Bit(ValueKind::kMoney) | Bit(ValueKind::kBoolean) |
         Bit(ValueKind::kShort) | Bit(ValueKind::kTinyInt) | Bit(ValueKind::kInteger),
     Bit(ValueKind::kBigInt)},
    {Bit(ValueKind::kDate), Bit(ValueKind::kDate), Bit(ValueKind::kTimestamp)},
    {Bit(ValueKind::kTime), Bit(ValueKind::kTime), Bit(ValueKind::kTimestamp)},
    {Bit(ValueKind::kTimestamp), Bit(ValueKind::kTimestamp),
     Bit(ValueKind::kDate) | Bit(ValueKind::kTime)},
    {kTextKinds, kTextKinds | Bit(ValueKind::kChar), 0},
    {Bit(ValueKind::kBlob), Bit(ValueKind::kBlob) | kTextKinds | Bit(ValueKind::kChar), 0},
    {Bit(ValueKind::kTinyInt), Bit(ValueKind::kTinyInt) | Bit(ValueKind::kBoolean),
     Bit(ValueKind::kShort) | Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt) |
         Bit(ValueKind::kMoney) | Bit(ValueKind::kReal)},
    {Bit(ValueKind::kBigInt),
     Bit(ValueKind::kBigInt) | Bit(ValueKind::kInteger) | Bit(ValueKind::kShort) |
         Bit(ValueKind::kTinyInt) | Bit(ValueKind::kBoolean),
     Bit(ValueKind::kMoney) | Bit(ValueKind::kReal)},
};

const CompatibilityRow* CompatibilityOf(ValueKind target) {
  for (const CompatibilityRow& row : kCompatibility) {
    if ((row.targets & Bit(target)) != 0 && IsHeldKind(target)) return &row;
  }
  return nullptr;
}

// ---- Integer ranges without the NONE patterns ----

struct IntegerRange {
  ValueKind kind;
  int64_t min;
  int64_t max;
};

// Each range leaves out the kind's NONE pattern (its most negative number), so that a
// number never turns into the NONE of a narrower kind.
constexpr IntegerRange kIntegerRanges[] = {
    {ValueKind::kTinyInt, -127, 127},
    {ValueKind::kShort, -32767, 32767},
    {ValueKind::kInteger, -2147483647LL, 2147483647LL},
    {ValueKind::kBigInt, INT64_MIN + 1, INT64_MAX},
};

bool FitsKind(int64_t number, ValueKind kind) {
  for (const IntegerRange& range : kIntegerRanges) {
    if (range.kind == kind) return number >= range.min && number <= range.max;
  }
  return false;
}

// Truncates a real toward zero into 64 bits; false for a number that has no such value.
bool TruncateReal(double number, int64_t* out) {
  if (!std::isfinite(number)) return false;
  double truncated = std::trunc(number);
  if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0) return false;
  *out = static_cast<int64_t>(truncated);
  return true;
}

// ---- Conversion operations ----

enum class Op : uint8_t {
  kNone,
  kUnchanged,        // the value stays as it is (ConvertInPlace)
  kCopy,             // the source value is copied (AssignConverted)
  kBoolean01,        // Boolean as 0 or 1
  kBooleanByte,      // Boolean's byte as an unsigned number
  kSameNumber,       // an integer kind into a wider one
  kRangedNumber,     // an integer into a narrower kind, failing outside its range
  kLowBits,          // the low-order bits of an integer
  kMoneyLowBits,     // MoneyToInteger, then the low-order bits
  kRealLowBits,      // truncated toward zero, then the low-order bits
  kIntegerToMoney,   // MoneyFromInteger (Boolean as 0 or 1)
  kRangedToMoney,    // MoneyFromInteger of a BigInt that fits in 32 bits
  kLow32ToMoney,     // MoneyFromInteger of the low 32 bits
  kRealToMoney,      // MoneyFromReal, failing when the kernel refuses
  kNumberToReal,     // an integer (or Boolean byte) as a double
  kMoneyToReal,      // MoneyToReal
  kMoneyToBigInt,    // MoneyToReal truncated toward zero
  kRealToBigInt,     // truncated toward zero
  kCharToText,       // a text of the one character (0: the NONE text)
  kTextKeepsData,    // a text becomes a Blob with its data
  kFirstChar,        // the first character of a text (empty: the Char NONE)
  kStringPayload,    // CopyStringPayload, this kind kept
  kTimestampDate,    // TimestampDateGet
  kTimestampTime,    // TimestampTimeGet
  kDateToTimestamp,  // the date at midnight
  kTimeToTimestamp,  // date 0 and the time
};

struct ConversionRow {
  uint64_t targets;
  uint64_t sources;
  Op op;
  bool lossy;
};

constexpr uint64_t kNarrowInts =
    Bit(ValueKind::kShort) | Bit(ValueKind::kInteger) | Bit(ValueKind::kTinyInt);

// ConvertInPlace: numbers keep their value or the conversion fails.
constexpr ConversionRow kInPlace[] = {
    {Bit(ValueKind::kShort), Bit(ValueKind::kBoolean), Op::kBoolean01, false},
    {Bit(ValueKind::kShort), Bit(ValueKind::kTinyInt), Op::kSameNumber, false},
    {Bit(ValueKind::kShort), Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt), Op::kRangedNumber,
     false},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kBoolean), Op::kBoolean01, false},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kTinyInt) | Bit(ValueKind::kShort), Op::kSameNumber,
     false},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kBigInt), Op::kRangedNumber, false},
    {Bit(ValueKind::kMoney),
     Bit(ValueKind::kBoolean) | Bit(ValueKind::kTinyInt) | Bit(ValueKind::kShort) |
         Bit(ValueKind::kInteger),
     Op::kIntegerToMoney, false},
    {Bit(ValueKind::kMoney), Bit(ValueKind::kBigInt), Op::kRangedToMoney, false},
    {Bit(ValueKind::kMoney), Bit(ValueKind::kReal), Op::kRealToMoney, false},
    {Bit(ValueKind::kReal), Bit(ValueKind::kBoolean), Op::kBoolean01, false},
    {Bit(ValueKind::kReal), kIntegerKinds, Op::kNumberToReal, false},
    {Bit(ValueKind::kReal), Bit(ValueKind::kMoney), Op::kMoneyToReal, false},
    {kTextKinds, Bit(ValueKind::kChar), Op::kCharToText, false},
    {kTextKinds, kTextKinds, Op::kUnchanged, false},
    {Bit(ValueKind::kBlob), Bit(ValueKind::kChar), Op::kCharToText, false},
    {Bit(ValueKind::kBlob), kTextKinds, Op::kTextKeepsData, false},
    {Bit(ValueKind::kBlob), Bit(ValueKind::kBlob), Op::kUnchanged, false},
    {Bit(ValueKind::kTinyInt), Bit(ValueKind::kBoolean), Op::kBoolean01, false},
    {Bit(ValueKind::kTinyInt),
     Bit(ValueKind::kShort) | Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt), Op::kRangedNumber,
     false},
    {Bit(ValueKind::kBigInt), Bit(ValueKind::kBoolean), Op::kBoolean01, false},
    {Bit(ValueKind::kBigInt), kNarrowInts, Op::kSameNumber, false},
};

// AssignConverted: this value keeps its kind; rows marked lossy need permission.
constexpr ConversionRow kAssign[] = {
    {Bit(ValueKind::kBoolean), Bit(ValueKind::kBoolean), Op::kCopy, false},
    {Bit(ValueKind::kBoolean), kIntegerKinds, Op::kLowBits, true},
    {Bit(ValueKind::kChar), Bit(ValueKind::kChar), Op::kCopy, false},
    {Bit(ValueKind::kChar), kTextKinds, Op::kFirstChar, true},
    {Bit(ValueKind::kShort), Bit(ValueKind::kBoolean), Op::kBooleanByte, false},
    {Bit(ValueKind::kShort), Bit(ValueKind::kTinyInt), Op::kSameNumber, false},
    {Bit(ValueKind::kShort), Bit(ValueKind::kShort), Op::kCopy, false},
    {Bit(ValueKind::kShort), Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt), Op::kLowBits,
     true},
    {Bit(ValueKind::kShort), Bit(ValueKind::kMoney), Op::kMoneyLowBits, true},
    {Bit(ValueKind::kShort), Bit(ValueKind::kReal), Op::kRealLowBits, true},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kBoolean), Op::kBooleanByte, false},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kTinyInt) | Bit(ValueKind::kShort), Op::kSameNumber,
     false},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kInteger), Op::kCopy, false},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kBigInt), Op::kLowBits, true},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kMoney), Op::kMoneyLowBits, true},
    {Bit(ValueKind::kInteger), Bit(ValueKind::kReal), Op::kRealLowBits, true},
    {Bit(ValueKind::kMoney),
     Bit(ValueKind::kBoolean) | Bit(ValueKind::kTinyInt) | Bit(ValueKind::kShort) |
         Bit(ValueKind::kInteger),
     Op::kIntegerToMoney, false},
    {Bit(ValueKind::kMoney), Bit(ValueKind::kMoney), Op::kCopy, false},
    {Bit(ValueKind::kMoney), Bit(ValueKind::kReal), Op::kRealToMoney, true},
    {Bit(ValueKind::kMoney), Bit(ValueKind::kBigInt), Op::kLow32ToMoney, true},
    {Bit(ValueKind::kReal), Bit(ValueKind::kBoolean) | kIntegerKinds, Op::kNumberToReal, false},
    {Bit(ValueKind::kReal), Bit(ValueKind::kMoney), Op::kMoneyToReal, false},
    {Bit(ValueKind::kReal), Bit(ValueKind::kReal), Op::kCopy, false},
    {kTextKinds, Bit(ValueKind::kChar), Op::kCharToText, false},
    {kTextKinds, kTextKinds, Op::kStringPayload, false},
    {Bit(ValueKind::kBlob), Bit(ValueKind::kChar), Op::kCharToText, false},
    {Bit(ValueKind::kBlob), kTextKinds | Bit(ValueKind::kBlob), Op::kStringPayload, false},
    {Bit(ValueKind::kDate), Bit(ValueKind::kDate), Op::kCopy, false},
    {Bit(ValueKind::kDate), Bit(ValueKind::kTimestamp), Op::kTimestampDate, true},
    {Bit(ValueKind::kTime), Bit(ValueKind::kTime), Op::kCopy, false},
    {Bit(ValueKind::kTime), Bit(ValueKind::kTimestamp), Op::kTimestampTime, true},
    {Bit(ValueKind::kTimestamp), Bit(ValueKind::kTimestamp), Op::kCopy, false},
    {Bit(ValueKind::kTimestamp), Bit(ValueKind::kDate), Op::kDateToTimestamp, true},
    {Bit(ValueKind::kTimestamp), Bit(ValueKind::kTime), Op::kTimeToTimestamp, true},
    {Bit(ValueKind::kTinyInt), Bit(ValueKind::kBoolean), Op::kBooleanByte, false},
    {Bit(ValueKind::kTinyInt), Bit(ValueKind::kTinyInt), Op::kCopy, false},
    {Bit(ValueKind::kTinyInt),
     Bit(ValueKind::kShort) | Bit(ValueKind::kInteger) | Bit(ValueKind::kBigInt), Op::kLowBits,
     true},
    {Bit(ValueKind::kTinyInt), Bit(ValueKind::kMoney), Op::kMoneyLowBits, true},
    {Bit(ValueKind::kTinyInt), Bit(ValueKind::kReal), Op::kRealLowBits, true},
    {Bit(ValueKind::kBigInt), Bit(ValueKind::kBigInt), Op::kCopy, false},
    {Bit(ValueKind::kBigInt), kNarrowInts, Op::kSameNumber, false},
    {Bit(ValueKind::kBigInt), Bit(ValueKind::kBoolean), Op::kBooleanByte, false},
    {Bit(ValueKind::kBigInt), Bit(ValueKind::kMoney), Op::kMoneyToBigInt, true},
    {Bit(ValueKind::kBigInt), Bit(ValueKind::kReal), Op::kRealToBigInt, true},
};

template <size_t N>
const ConversionRow* FindRow(const ConversionRow (&table)[N], ValueKind target, ValueKind source) {
  if (!IsHeldKind(target) || !IsHeldKind(source)) return nullptr;
  for (const ConversionRow& row : table) {
    if ((row.targets & Bit(target)) != 0 && (row.sources & Bit(source)) != 0) return &row;
  }
  return nullptr;
}

}  // namespace

// Computes converted values into a record; the friend of TypedValue that the conversion
// tables drive.
class ValueConversions {
 public:
  // Writes `number` into `value` as an integer of `kind` (its low-order bytes).
  static void StoreInteger(TypedValue* value, ValueKind kind, int64_t number) {
    switch (kind) {
      case ValueKind::kBoolean:
      case ValueKind::kTinyInt:
        value->StoreFixed<uint8_t>(static_cast<uint8_t>(number));
        break;
      case ValueKind::kShort:
        value->StoreFixed<uint16_t>(static_cast<uint16_t>(number));
        break;
      case ValueKind::kInteger:
        value->StoreFixed<uint32_t>(static_cast<uint32_t>(number));
        break;
      default:
        value->StoreFixed<uint64_t>(static_cast<uint64_t>(number));
        break;
    }
    value->kind_ = kind;
  }

  static void StoreMoney(TypedValue* value, MoneyParts money) {
    value->StoreMoney(money.low, money.high);
    value->kind_ = ValueKind::kMoney;
  }

  static MoneyParts MoneyOf(const TypedValue& value) {
    return MoneyParts{value.GetMoneyLow(), value.GetMoneyHigh()};
  }

  // A text (or Blob) holding one character, in place of the value's payload.
  static bool StoreCharText(TypedValue* value, ValueKind kind, char c) {
    value->ClearPayload();
    value->kind_ = kind;
    if (c == '\0') return true;  // the NONE of the kind
    if (!value->InstallBuffer(&c, 1, 1)) {
      value->kind_ = ValueKind::kNone;
      return false;
    }
    return true;
  }

  // Performs `op`, converting the non-NONE head of `source` into `target` of `kind`.
  // `target` may be `source` itself (in-place conversion). False when the conversion fails;
  // `target` is then unchanged.
  static bool Apply(Op op, const TypedValue& source, TypedValue* target, ValueKind kind) {
    ValueKind from = source.kind_;
    switch (op) {
      case Op::kNone:
        return false;
      case Op::kUnchanged:
        return true;
      case Op::kCopy:
        if (target == &source) return true;
        target->ClearPayload();
        return target->CopyOneValue(source) != 0;
      case Op::kBoolean01:
        if (kind == ValueKind::kReal) {
          target->StoreFixed<double>(source.GetBoolean() != 0 ? 1.0 : 0.0);
          target->kind_ = kind;
          return true;
        }
        StoreInteger(target, kind, source.GetBoolean() != 0 ? 1 : 0);
        return true;
      case Op::kBooleanByte:
        StoreInteger(target, kind, source.GetBoolean());
        return true;
      case Op::kSameNumber:
      case Op::kLowBits:
        StoreInteger(target, kind,
                     from == ValueKind::kBoolean ? source.GetBoolean() : source.GetInt64());
        return true;
      case Op::kRangedNumber: {
        int64_t number = source.GetInt64();
        if (!FitsKind(number, kind)) return false;
        StoreInteger(target, kind, number);
        return true;
      }
      case Op::kMoneyLowBits:
        StoreInteger(target, kind, KernelMoneyToInteger(MoneyOf(source)));
        return true;
      case Op::kRealLowBits: {
        int64_t number = 0;
        if (!TruncateReal(source.GetReal(), &number)) return false;
        StoreInteger(target, kind, number);
        return true;
      }
      case Op::kIntegerToMoney:
      case Op::kRangedToMoney:
      case Op::kLow32ToMoney: {
        int64_t number =
            from == ValueKind::kBoolean ? (source.GetBoolean() != 0 ? 1 : 0) : source.GetInt64();
        if (op == Op::kRangedToMoney && !FitsKind(number, ValueKind::kInteger)) return false;
        if (op == Op::kLow32ToMoney) number = static_cast<int32_t>(static_cast<uint32_t>(number));
        MoneyParts money;
        if (!KernelMoneyFromInteger(static_cast<int32_t>(number), &money)) return false;
        StoreMoney(target, money);
        return true;
      }
      case Op::kRealToMoney: {
        MoneyParts money;
        if (!KernelMoneyFromReal(source.GetReal(), &money)) return false;
        StoreMoney(target, money);
        return true;
      }
      case Op::kNumberToReal: {
        int64_t number = from == ValueKind::kBoolean ? source.GetBoolean() : source.GetInt64();
        target->StoreFixed<double>(static_cast<double>(number));
        target->kind_ = ValueKind::kReal;
        return true;
      }
      case Op::kMoneyToReal:
        target->StoreFixed<double>(KernelMoneyToReal(MoneyOf(source)));
        target->kind_ = ValueKind::kReal;
        return true;
      case Op::kMoneyToBigInt:
      case Op::kRealToBigInt: {
        double real =
            op == Op::kRealToBigInt ? source.GetReal() : KernelMoneyToReal(MoneyOf(source));
        int64_t number = 0;
        if (!TruncateReal(real, &number) || !FitsKind(number, ValueKind::kBigInt)) return false;
        StoreInteger(target, ValueKind::kBigInt, number);
        return true;
      }
      case Op::kCharToText:
        return StoreCharText(target, kind, source.GetChar());
      case Op::kTextKeepsData:
        target->kind_ = ValueKind::kBlob;
        return true;
      case Op::kFirstChar: {
        char first[2] = {0, 0};
        if (source.ReadTextInto(first, 1) < 0) return false;
        target->ClearPayload();
        target->StoreFixed<char>(first[0]);
        target->kind_ = ValueKind::kChar;
        return true;
      }
      case Op::kStringPayload:
        if (target == &source) return true;
        target->ClearPayload();
        if (!target->CopyStringPayload(source)) {
          target->ClearPayload();
          target->kind_ = kind;
          return false;
        }
        target->kind_ = kind;
        return true;
      case Op::kTimestampDate:
        target->StoreFixed<int32_t>(KernelTimestampDateGet(source.GetInteger()));
        target->kind_ = kind;
        return true;
      case Op::kTimestampTime:
        target->StoreFixed<int32_t>(KernelTimestampTimeGet(source.GetInteger()));
        target->kind_ = kind;
        return true;
      case Op::kDateToTimestamp:
        target->StoreFixed<int32_t>(
            KernelTimestampMake(source.GetInteger(), KernelTimeMake(0, 0, 0, 0)));
        target->kind_ = kind;
        return true;
      case Op::kTimeToTimestamp:
        target->StoreFixed<int32_t>(KernelTimestampMake(0, source.GetInteger()));
        target->kind_ = kind;
        return true;
    }
    return false;
  }

  // One value of a chain converted in place; false leaves it as it was.
  static bool ConvertOne(TypedValue* value, ValueKind kind) {
    const ConversionRow* row = FindRow(kInPlace, kind, value->kind_);
    if (row == nullptr) return false;
    if (row->op == Op::kUnchanged) return true;
    if (value->IsNull()) {
      value->WriteNull(kind);
      return true;
    }
    return Apply(row->op, *value, value, kind);
  }
};

int TypedValue::ConvertInPlace(ValueKind kind) {
  if (kind_ == kind) return 1;
  if (!ValueConversions::ConvertOne(this, kind)) return 0;
  for (TypedValue* record = next_; record != nullptr; record = record->next_) {
    if (record->kind_ == kind) break;
    if (!ValueConversions::ConvertOne(record, kind)) return 0;
  }
  return 1;
}

void TypedValue::NarrowInteger() {
  for (TypedValue* record = this; record != nullptr; record = record->next_) {
    if (!record->IsInteger()) continue;
    if (record->IsNull()) {
      // The NONE of the narrowest kind is written, not merely named: the wider NONE's low
      // byte is 0, a number.
      record->WriteNull(ValueKind::kTinyInt);
      continue;
    }
    int64_t number = record->GetInt64();
    ValueKind narrow = ValueKind::kBigInt;
    for (const IntegerRange& range : kIntegerRanges) {
      if (number >= range.min && number <= range.max) {
        narrow = range.kind;
        break;
      }
    }
    ValueConversions::StoreInteger(record, narrow, number);
  }
}

void TypedValue::RealToMoney() {
  // All or nothing, so that the chain keeps one kind.
  for (TypedValue* record = this; record != nullptr; record = record->next_) {
    if (record->kind_ != ValueKind::kReal) return;
    MoneyParts money;
    if (!record->IsNull() && !KernelMoneyFromReal(record->GetReal(), &money)) return;
  }
  for (TypedValue* record = this; record != nullptr; record = record->next_) {
    MoneyParts money;
    if (record->IsNull()) {
      record->WriteNull(ValueKind::kMoney);
    } else if (KernelMoneyFromReal(record->GetReal(), &money)) {
      ValueConversions::StoreMoney(record, money);
    }
  }
}

void TypedValue::RealToMoneyForMoneyOperands(const TypedValue* left, const TypedValue* right) {
  if (kind_ != ValueKind::kReal || left == nullptr || left->kind_ != ValueKind::kMoney) return;
  if (right != nullptr && right->kind_ != ValueKind::kMoney) return;
  RealToMoney();
}

int TypedValue::Negate() {
  for (TypedValue* record = this; record != nullptr; record = record->next_) {
    if (!record->IsNumeric()) return 0;
    if (record->IsNull()) continue;
    switch (record->kind_) {
      case ValueKind::kTinyInt:
      case ValueKind::kShort:
      case ValueKind::kInteger:
      case ValueKind::kBigInt:
        // Two's complement in the kind's own width (unsigned arithmetic: no overflow).
        ValueConversions::StoreInteger(
            record, record->kind_,
            static_cast<int64_t>(0 - static_cast<uint64_t>(record->GetInt64())));
        break;
      case ValueKind::kMoney: {
        uint16_t low = record->GetMoneyLow();
        uint32_t high = static_cast<uint32_t>(record->GetMoneyHigh());
        if (low != 0) {
          record->StoreMoney(static_cast<uint16_t>(0x10000u - low), static_cast<int32_t>(~high));
        } else {
          record->StoreMoney(0, static_cast<int32_t>(0u - high));
        }
        break;
      }
      case ValueKind::kReal:
        record->StoreFixed<double>(-record->GetReal());
        break;
      default:
        return 0;
    }
  }
  return 1;
}

bool TypedValue::IsExactlyConvertible(const TypedValue& source) const {
  return IsConvertible(source, false);
}

bool TypedValue::IsConvertible(const TypedValue& source, bool lossy) const {
  const CompatibilityRow* row = CompatibilityOf(kind_);
  if (row == nullptr || !IsHeldKind(source.kind_)) return false;
  uint64_t accepted = lossy ? (row->exact | row->lossy) : row->exact;
  return (accepted & Bit(source.kind_)) != 0;
}

int TypedValue::AssignConverted(const TypedValue& source, bool lossy) {
  ValueKind kind = kind_;
  const ConversionRow* row = FindRow(kAssign, kind, source.kind_);
  if (row == nullptr || (row->lossy && !lossy)) return 0;
  if (&source == this) {
    // Converting a value into its own kind: only the chain goes.
    DeleteFollowing();
    return 1;
  }
  ClearPayload();
  DeleteFollowing();
  kind_ = kind;
  bool copies = row->op == Op::kCopy || row->op == Op::kStringPayload;
  if (!copies && source.IsNull()) {
    WriteNull(kind);
    return 1;
  }
  if (!ValueConversions::Apply(row->op, source, this, kind)) {
    ClearPayload();
    kind_ = kind;
    return 0;
  }
  kind_ = kind;
  return 1;
}

namespace {

template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int TypedValue::Compare(const TypedValue& other) const {
  const TypedValue* left = this;
  const TypedValue* right = &other;
  TypedValue converted;
  if (!IsSameKindFamily(other)) {
    if (IsConvertible(other, false)) {
      converted.kind_ = kind_;
      if (!converted.AssignConverted(other, false)) return -2;
      right = &converted;
    } else if (other.IsConvertible(*this, false)) {
      converted.kind_ = other.kind_;
      if (!converted.AssignConverted(*this, false)) return -2;
      left = &converted;
    } else {
      return -2;
    }
  }
  bool left_null = left->IsNull();
  bool right_null = right->IsNull();
  if (left_null && right_null) return 0;
  if (left_null) return -1;
  if (right_null) return 1;
  switch (left->kind_) {
    case ValueKind::kBoolean:
      return Order(left->GetBoolean(), right->GetBoolean());
    case ValueKind::kChar:
    case ValueKind::kTinyInt:
      return Order(static_cast<int8_t>(left->fixed_[0]), static_cast<int8_t>(right->fixed_[0]));
    case ValueKind::kShort:
    case ValueKind::kInteger:
    case ValueKind::kBigInt:
      return Order(left->GetInt64(), right->GetInt64());
    case ValueKind::kMoney: {
      int high = Order(left->GetMoneyHigh(), right->GetMoneyHigh());
      return high != 0 ? high : Order(left->GetMoneyLow(), right->GetMoneyLow());
    }
    case ValueKind::kReal:
      return Order(left->GetReal(), right->GetReal());
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kTimestamp:
      return Order(static_cast<uint32_t>(left->GetInteger()),
                   static_cast<uint32_t>(right->GetInteger()));
    case ValueKind::kString:
    case ValueKind::kCSString:
    case ValueKind::kCSIString:
    case ValueKind::kText:
    case ValueKind::kBlob: {
      int result = 0;
      if (!left->CompareText(*right, &result, true, -1)) return -2;
      return result;
    }
    default:
      return -2;
  }
}

}  // namespace dv
