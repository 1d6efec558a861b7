// The tokens of the HTD template lexer: simple tokens, HTML text, identifiers and constants.
// The lexer owns every token until the parser takes it.
#pragma once

#include <cstdint>
#include <utility>

#include "cgi/expression/constant_value.h"
#include "cgi/expression/token_type.h"

namespace dv {

class RequestLog;

// The abstract token: its line is the line at the cursor when the token was made (after the
// token's text for every token but HTML text, at its start for HTML text).
class Token {
 public:
  explicit Token(int32_t line) : line_(line) {}
  virtual ~Token() = default;
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  virtual TokenType Type() const = 0;
  // Writes the token to the log as one information entry.
  virtual void Dump(RequestLog* log) const = 0;

  int32_t line() const { return line_; }

 protected:
  void set_line(int32_t line) { line_ = line; }

 private:
  int32_t line_;
};

// Operators, brackets, statement words: a token that is its code alone.
class SimpleToken : public Token {
 public:
  SimpleToken(int32_t line, TokenType type) : Token(line), type_(type) {}
  TokenType Type() const override { return type_; }
  // Makes the token another one, so that a lexer can reuse a token the parser let go.
  void Reuse(int32_t line, TokenType type) {
    set_line(line);
    type_ = type;
  }
  void Dump(RequestLog* log) const override;

 private:
  TokenType type_;
};

// Literal HTML text. A CR LF is stored as a single LF (an LF that follows a stored CR
// takes the CR's place); a lone CR and a lone LF stay.
class HtmlTextToken : public Token {
 public:
  explicit HtmlTextToken(int32_t line) : Token(line) {}
  ~HtmlTextToken() override;
  TokenType Type() const override { return kTokenHtmlText; }
  void Dump(RequestLog* log) const override;

  // Appends one character (the first block holds 100, later blocks grow by 1024). 0 when
  // the buffer cannot grow: the caller reports error 57 (nothing is dropped silently).
  [[nodiscard]] int Append(char c);
  // Appends `length` characters that hold no line break (the buffer grows by whole blocks
  // of 1024). 0 when the buffer cannot grow, as for Append.
  [[nodiscard]] int AppendRun(const char* text, uint32_t length);

  // The text, NUL-terminated (null while empty), and its length.
  const char* text() const { return text_; }
  uint32_t length() const { return length_; }
  bool EndsWithCr() const { return length_ > 0 && text_[length_ - 1] == '\r'; }
  // Hands the text (from malloc) to the caller; the token is empty afterwards.
  char* TakeText();

 private:
  char* text_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t length_ = 0;
};

// A name: `name` (from malloc, now owned) loses one pair of enclosing backquotes and is put
// into the kernel's identifier case (IdentifierNormalize).
class IdentifierToken : public Token {
 public:
  IdentifierToken(int32_t line, char* name);
  ~IdentifierToken() override;
  TokenType Type() const override { return kTokenIdentifier; }
  void Dump(RequestLog* log) const override;

  const char* name() const { return name_ != nullptr ? name_ : ""; }
  // Hands the name (from malloc) to the caller.
  char* TakeName();

 private:
  char* name_;
};

// A constant of any type; ValueType tells which.
class ConstantToken : public Token {
 public:
  ConstantToken(int32_t line, ConstantValue value) : Token(line), value_(std::move(value)) {}
  TokenType Type() const override { return kTokenConstant; }
  void Dump(RequestLog* log) const override;
  virtual ExpressionType ValueType() const { return value_.type(); }

  ConstantValue& value() { return value_; }
  const ConstantValue& value() const { return value_; }

 private:
  ConstantValue value_;
};

// A decoded string constant (the NONE string holds no text).
class StringConstantToken : public ConstantToken {
 public:
  StringConstantToken(int32_t line, char* text)
      : ConstantToken(line, ConstantValue::String(text)) {}
};

// A binary constant: its bytes and their count (no bytes for the NONE Blob).
class BinaryConstantToken : public ConstantToken {
 public:
  BinaryConstantToken(int32_t line, uint8_t* bytes, uint32_t count)
      : ConstantToken(line, ConstantValue::Blob(bytes, count)) {}
};

}  // namespace dv
