// Values of the program language: the kinds of expression values, the declared kinds of
// global variables, the conversions between them and their kernel encodings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dv::prezen {

// The kind of an expression value. Integers of every width compute in 64 bits; a value
// is checked against its variable's range when it is stored.
enum class ValueType : uint8_t {
  kVoid,  // the result of a procedure call
  kBoolean,
  kInteger,
  kMoney,  // hundredths in `integer`
  kReal,
  kText,
  kDate,  // the kernel's encodings in `integer`
  kTime,
  kTimestamp,
};

// One value. `none` is the kernel's NONE (an SQL NULL); the other fields are then unused.
struct Value {
  ValueType type = ValueType::kVoid;
  bool none = false;
  int64_t integer = 0;  // Boolean (0/1), Integer, Money, Date, Time, Timestamp
  double real = 0;
  std::string text;

  static Value Boolean(bool b);
  static Value Integer(int64_t i);
  static Value Money(int64_t hundredths);
  static Value Real(double r);
  static Value Text(std::string t);
  static Value OfType(ValueType type, int64_t i);
  static Value None(ValueType type);
};

// The declared kind of a global variable, with its kernel type code and width.
enum class DeclaredKind : uint8_t {
  kBoolean,
  kInteger,
  kBigInt,
  kReal,
  kMoney,
  kString,  // String[n]
  kText,
  kDate,
  kTime,
  kTimestamp,
};

struct KindInfo {
  DeclaredKind kind;
  const char* name;     // as programs write it
  int kernel_code;      // the ValueKind code
  ValueType type;       // the expression kind it holds
  uint32_t fixed_size;  // bytes of its encoding; 0 for the texts
};

// The table of declared kinds; null for an unknown name (names ignore case).
const KindInfo* FindKind(const std::string& name);
const KindInfo& InfoOf(DeclaredKind kind);

// The name of an expression kind for messages.
const char* TypeName(ValueType type);

// The initial value of a variable of `kind`: FALSE, 0, the empty text, NONE for dates,
// times and timestamps.
Value InitialValue(DeclaredKind kind);

// Converts `value` for a variable of `kind` (String[n] of `width` bytes) into *out.
// Answers 1 (kRunOk) or the runtime error: a kind that does not convert, a number out of
// the kind's range, a text longer than the width. The rules are in README.md.
int ConvertForKind(const Value& value, DeclaredKind kind, uint32_t width, Value* out);

// The kernel encoding (payload form) of a value of `kind`: fixed sizes as the kernel has
// them, texts NUL-terminated (a String[n] always takes n + 1 bytes).
std::vector<uint8_t> EncodeForKernel(const Value& value, DeclaredKind kind, uint32_t width);

// Reads a value of `kind` from its kernel payload form (`length` bytes of `data`; for
// texts the bytes up to the terminator or `length`).
Value DecodeFromKernel(const uint8_t* data, uint32_t length, DeclaredKind kind);

// The text form of a value for ToString and the .. operator: integers and reals plainly
// (a decimal point), Money with two decimals, dates, times and timestamps as
// 27.12.1995, 12:44:59 and 27.12.1995 12:44:59, Booleans as TRUE/FALSE, NONE as "".
std::string ValueToText(const Value& value);

}  // namespace dv::prezen
