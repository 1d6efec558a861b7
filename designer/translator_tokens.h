// The tokens of the designer's expression translator: operators, names and literals, with
// the token kinds (the template lexer's codes, plus "div" 41 and the end of the text 43).
#pragma once

#include <cstdint>
#include <string>

#include "common/template_token_codes.h"

namespace dv {

// The codes 2 to 40 are the template language's own; "div" and the end of the text have
// codes of the translator's own, since the template's 41 and 43 are "exists" and ":".
enum TranslatorTokenKind : int {
  kTokName = kTokenIdentifier,
  kTokDot = kTokenDot,
  kTokLeftParen = kTokenLeftParen,
  kTokRightParen = kTokenRightParen,
  kTokLeftBracket = kTokenLeftBracket,
  kTokRightBracket = kTokenRightBracket,
  kTokLiteral = kTokenConstant,
  kTokPlus = kTokenPlus,
  kTokMinus = kTokenMinus,
  kTokTimes = kTokenMultiply,
  kTokDivide = kTokenDivide,
  kTokLess = kTokenLess,
  kTokLessEqual = kTokenLessEqual,
  kTokGreater = kTokenGreater,
  kTokGreaterEqual = kTokenGreaterEqual,
  kTokEqual = kTokenEqual,
  kTokNotEqual = kTokenNotEqual,
  kTokContains = kTokenContains,
  kTokAnd = kTokenAnd,
  kTokOr = kTokenOr,
  kTokNot = kTokenNot,
  kTokCountMark = kTokenCount,
  kTokPrefix = kTokenPrefix,
  kTokSimilar = kTokenSimilar,
  kTokModulo = kTokenModulo,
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
