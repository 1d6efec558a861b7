// The tokens of the designer's expression translator: operators, names and literals, with
// the token kinds (the template lexer's codes, plus "div" 41 and the end of the text 43).
#pragma once

#include <cstdint>
#include <string>

namespace dv {

enum TranslatorTokenKind : int {
  kTokName = 2,
  kTokDot = 3,
  kTokLeftParen = 5,
  kTokRightParen = 6,
  kTokLeftBracket = 7,
  kTokRightBracket = 8,
  kTokLiteral = 11,
  kTokPlus = 22,
  kTokMinus = 23,
  kTokTimes = 24,
  kTokDivide = 25,
  kTokLess = 27,
  kTokLessEqual = 28,
  kTokGreater = 29,
  kTokGreaterEqual = 30,
  kTokEqual = 31,
  kTokNotEqual = 32,
  kTokContains = 33,
  kTokAnd = 34,
  kTokOr = 35,
  kTokNot = 36,
  kTokCountMark = 37,
  kTokPrefix = 38,
  kTokSimilar = 39,
  kTokModulo = 40,
  kTokIntegerDivide = 41,
  kTokEnd = 43,
};

// A literal's value: a bool (0 or 1), a 32-bit integer, a double, a text, or a 32-bit kernel
// date, time or timestamp, by its translator type (1 to 7).
struct TranslatorValue {
  int type = 0;
  int32_t integer = 0;  // bool, integer, date, time, timestamp
  double real = 0;
  std::string text;
};

class TranslatorToken {
 public:
  virtual ~TranslatorToken() = default;
  virtual int Kind() const = 0;
};

class TranslatorOperatorToken : public TranslatorToken {
 public:
  explicit TranslatorOperatorToken(int kind) : kind_(kind) {}
  int Kind() const override { return kind_; }

 private:
  int kind_;
};

class TranslatorNameToken : public TranslatorToken {
 public:
  explicit TranslatorNameToken(std::string name) : name(std::move(name)) {}
  int Kind() const override { return kTokName; }
  std::string name;
};

class TranslatorLiteralToken : public TranslatorToken {
 public:
  explicit TranslatorLiteralToken(TranslatorValue value) : value(std::move(value)) {}
  int Kind() const override { return kTokLiteral; }
  int ValueType() const { return value.type; }
  TranslatorValue value;
};

}  // namespace dv
