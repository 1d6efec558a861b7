// The lexer of the program language: turns a source text into tokens, keywords and
// names without regard to case, with the line of each token for error messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dv::prezen {

enum class Tok : uint8_t {
  kEnd,  // end of the text
  kName,
  kInteger,
  kReal,
  kString,
  // punctuation and operators
  kAssign,  // :=
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kConcat,  // ..
  kEq,
  kNe,  // <>
  kLt,
  kLe,
  kGt,
  kGe,
  kLParen,
  kRParen,
  kComma,
  kSemicolon,
  kColon,
  kLBracket,
  kRBracket,
  // keywords
  kVar,
  kProcedure,
  kKwEnd,
  kIf,
  kThen,
  kElseif,
  kElse,
  kWhile,
  kDo,
  kAnd,
  kOr,
  kNot,
  kTrue,
  kFalse,
  kReturn,
  kDiv,
  kMod,
  kNone,
};

struct Token {
  Tok tok = Tok::kEnd;
  std::string text;  // names and string literals (the literal's value)
  int64_t integer = 0;
  double real = 0;
  int line = 1;
};

// Reads all tokens of `source` into *tokens (ending with kEnd). Answers true, or false
// with *error ("line N: ...") for a character that starts no token, a string without its
// closing quote or a number out of range. Comments run from "--" to the end of the line.
[[nodiscard]] bool Tokenize(const std::string& source, std::vector<Token>* tokens,
                            std::string* error);

// The spelling of a token kind for messages ("'then'", "a name", ...).
const char* TokenName(Tok tok);

}  // namespace dv::prezen
