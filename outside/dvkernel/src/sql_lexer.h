// The lexer of Dorvane SQL: words, backquoted names, string constants (quoted parts in
// single or double quotes joined with #n character codes), X'..' binary constants, numbers,
// host parameters (:name, :<name, :>name) and symbols, with comments skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dv::kernel {

enum class TokenKind {
  kEnd,        // after the last token
  kWord,       // a bare word: a keyword or an identifier; `value` in upper case
  kName,       // a backquoted name; `value` without the backquotes
  kString,     // a string constant; `value` decoded, `none` for the empty constant
  kBlob,       // X'..': `value` holds the bytes
  kNumber,     // digits with an optional fraction and exponent; `value` the text
  kParameter,  // a host parameter: `value` the name in identifier case, `direction`
  kSymbol,     // punctuation and operators; `value` the symbol (".=." ".=" "<=" ...)
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;  // the token in the source
  std::string value;
  bool none = false;
  int direction = 0;  // kParameter: 1 in, 2 out, 3 in and out
  size_t offset = 0;  // of the token in the source
};

// Splits `text` into tokens, the last of kind kEnd. False with a message (naming the place)
// for a text the lexer cannot read: an unterminated literal, comment or name, an odd
// binary constant, a character code out of 1..255, a character that no token begins with,
// a backquoted name that holds a NUL.
bool Tokenize(std::string_view text, std::vector<Token>* tokens, std::string* error);

// True for words that are the same identifier in the kernel's identifier case.
bool SameIdentifier(std::string_view a, std::string_view b);

}  // namespace dv::kernel
