// ConstantValue: the value of one template constant (a literal of the language), as the lexer
// reads it into a constant token and the parser moves it into a constant node.
#pragma once

#include <cstdint>
#include <string>

#include "cgi/expression/token_type.h"
#include "cgi/values/kernel_conversions.h"

namespace dv {

// One constant of one ExpressionType. Fixed types keep their payload in the kernel's form
// and with the kernel's NONE patterns (Boolean and TinyInt 0x80, Short 0x8000, Integer,
// dates, times and timestamps 0x80000000, BigInt INT64_MIN, Money low 0 and high
// 0x80000000, Real -1.7001e308). A String owns its text (from malloc; null for the empty or
// NONE string) and a Blob its bytes (from malloc; null and count 0 for NONE).
//
// Movable, not copyable: the text and bytes move from the token to the node without being
// copied again. A moved-from value is of type kExprError and holds nothing.
class ConstantValue {
 public:
  ConstantValue() = default;
  ~ConstantValue();
  ConstantValue(ConstantValue&& other) noexcept;
  ConstantValue& operator=(ConstantValue&& other) noexcept;
  ConstantValue(const ConstantValue&) = delete;
  ConstantValue& operator=(const ConstantValue&) = delete;

  static ConstantValue Boolean(uint8_t byte);
  static ConstantValue TinyInt(uint8_t byte);
  static ConstantValue Short(int16_t number);
  static ConstantValue Integer(int32_t number);
  static ConstantValue BigInt(int64_t number);
  static ConstantValue Money(MoneyParts money);
  static ConstantValue Real(double number);
  // `type` is kExprDate, kExprTime or kExprTimestamp.
  static ConstantValue DateTime(ExpressionType type, int32_t value);
  // Takes `text` (from malloc, may be null: the NONE string). An empty text is freed and
  // the constant holds none.
  static ConstantValue String(char* text);
  // Takes `bytes` (from malloc, may be null with count 0: the NONE Blob).
  static ConstantValue Blob(uint8_t* bytes, uint32_t count);
  // The NONE of `type`.
  static ConstantValue None(ExpressionType type);

  ExpressionType type() const { return type_; }
  bool IsNone() const;
  // Whether a sign may stand before the constant: the integer types, Money and Real.
  bool IsNumeric() const;
  // Changes the sign of a numeric constant: integers and Real arithmetically (integers
  // wrap in their width), Money as the two's complement of its 48 bits; a NONE stays NONE.
  // False for a constant that is not numeric (nothing changes).
  bool Negate();

  uint8_t byte() const { return static_cast<uint8_t>(bits_); }
  int16_t short_value() const { return static_cast<int16_t>(bits_); }
  int32_t integer() const { return static_cast<int32_t>(bits_); }
  int64_t big() const { return static_cast<int64_t>(bits_); }
  double real() const { return real_; }
  MoneyParts money() const { return money_; }
  const char* text() const { return text_; }
  const uint8_t* bytes() const { return bytes_; }
  uint32_t count() const { return count_; }

  // The value as the token dump shows it, after "value=": "TRUE", "12", "NONEINTEGER"...
  std::string TokenDumpText() const;
  // The value as an expression dump shows it (without the trailing blank).
  std::string NodeDumpText() const;

 private:
  void Free();

  ExpressionType type_ = kExprError;
  // The integer payload of Boolean, TinyInt, Short, Integer, BigInt, Date, Time and
  // Timestamp, sign-extended into 64 bits.
  uint64_t bits_ = 0;
  double real_ = 0;
  MoneyParts money_;
  char* text_ = nullptr;
  uint8_t* bytes_ = nullptr;
  uint32_t count_ = 0;
};

}  // namespace dv
