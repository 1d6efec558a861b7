// The lexer of the program language: punctuation and keywords are tables, numbers go
// through std::from_chars (no locale), strings double their quote to hold it.
#include "program_lexer.h"

#include <charconv>
#include <cstring>

#include "common/letters.h"
#include "prezen_limits.h"

namespace dv::prezen {
namespace {

struct Spelling {
  const char* text;
  Tok tok;
};

// Longest first, so that ":=" wins over ":" and "<=" over "<".
constexpr Spelling kPunctuation[] = {
    {":=", Tok::kAssign}, {"..", Tok::kConcat},  {"<>", Tok::kNe},      {"<=", Tok::kLe},
    {">=", Tok::kGe},     {"+", Tok::kPlus},     {"-", Tok::kMinus},    {"*", Tok::kStar},
    {"/", Tok::kSlash},   {"=", Tok::kEq},       {"<", Tok::kLt},       {">", Tok::kGt},
    {"(", Tok::kLParen},  {")", Tok::kRParen},   {",", Tok::kComma},    {";", Tok::kSemicolon},
    {":", Tok::kColon},   {"[", Tok::kLBracket}, {"]", Tok::kRBracket},
};

constexpr Spelling kKeywords[] = {
    {"var", Tok::kVar},       {"procedure", Tok::kProcedure},
    {"end", Tok::kKwEnd},     {"if", Tok::kIf},
    {"then", Tok::kThen},     {"elseif", Tok::kElseif},
    {"else", Tok::kElse},     {"while", Tok::kWhile},
    {"do", Tok::kDo},         {"and", Tok::kAnd},
    {"or", Tok::kOr},         {"not", Tok::kNot},
    {"true", Tok::kTrue},     {"false", Tok::kFalse},
    {"return", Tok::kReturn}, {"div", Tok::kDiv},
    {"mod", Tok::kMod},       {"none", Tok::kNone},
};

struct TokName {
  Tok tok;
  const char* name;
};
constexpr TokName kTokNames[] = {
    {Tok::kEnd, "the end of the text"}, {Tok::kName, "a name"},   {Tok::kInteger, "a number"},
    {Tok::kReal, "a number"},           {Tok::kString, "a text"},
};

bool IsNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string At(int line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

}  // namespace

const char* TokenName(Tok tok) {
  for (const TokName& entry : kTokNames) {
    if (entry.tok == tok) return entry.name;
  }
  for (const Spelling& entry : kPunctuation) {
    if (entry.tok == tok) return entry.text;
  }
  for (const Spelling& entry : kKeywords) {
    if (entry.tok == tok) return entry.text;
  }
  return "?";
}

bool Tokenize(const std::string& source, std::vector<Token>* tokens, std::string* error) {
  tokens->clear();
  if (source.size() > kMaxSourceBytes) {
    *error = "the text is longer than the limit";
    return false;
  }
  size_t i = 0;
  int line = 1;
  const size_t n = source.size();
  while (true) {
    // White space and comments.
    while (i < n) {
      char c = source[i];
      if (c == '\n') {
        ++line;
        ++i;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++i;
      } else if (c == '-' && i + 1 < n && source[i + 1] == '-') {
        while (i < n && source[i] != '\n') ++i;
      } else {
        break;
      }
    }
    Token token;
    token.line = line;
    if (i >= n) {
      tokens->push_back(token);
      return true;
    }
    char c = source[i];
    if (IsNameStart(static_cast<unsigned char>(c))) {
      size_t start = i;
      while (i < n && IsNameChar(static_cast<unsigned char>(source[i]))) ++i;
      token.text = source.substr(start, i - start);
      token.tok = Tok::kName;
      for (const Spelling& keyword : kKeywords) {
        if (EqualNoCase(token.text, keyword.text)) token.tok = keyword.tok;
      }
      if (token.tok == Tok::kName && token.text.size() > kMaxNameBytes) {
        *error = At(line, "the name " + token.text.substr(0, kMaxNameBytes) + "... is too long");
        return false;
      }
    } else if (IsDigit(c)) {
      size_t start = i;
      while (i < n && IsDigit(source[i])) ++i;
      bool real = i + 1 < n && source[i] == '.' && IsDigit(source[i + 1]);
      if (real) {
        ++i;
        while (i < n && IsDigit(source[i])) ++i;
        if (i < n && (source[i] == 'e' || source[i] == 'E')) {
          size_t mark = i++;
          if (i < n && (source[i] == '+' || source[i] == '-')) ++i;
          if (i < n && IsDigit(source[i])) {
            while (i < n && IsDigit(source[i])) ++i;
          } else {
            i = mark;
          }
        }
      }
      const char* first = source.data() + start;
      const char* last = source.data() + i;
      std::from_chars_result result;
      if (real) {
        token.tok = Tok::kReal;
        result = std::from_chars(first, last, token.real);
      } else {
        token.tok = Tok::kInteger;
        result = std::from_chars(first, last, token.integer);
      }
      if (result.ec != std::errc() || result.ptr != last) {
        *error = At(line, "the number " + std::string(first, last) + " is out of range");
        return false;
      }
      if (i < n && IsNameStart(static_cast<unsigned char>(source[i]))) {
        *error = At(line, "a name cannot begin with a digit");
        return false;
      }
    } else if (c == '\'' || c == '"') {
      char quote = c;
      ++i;
      token.tok = Tok::kString;
      while (true) {
        if (i >= n) {
          *error = At(token.line, "the text has no closing quote");
          return false;
        }
        if (source[i] == quote) {
          if (i + 1 < n && source[i + 1] == quote) {
            token.text += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (source[i] == '\n') ++line;
        token.text += source[i++];
      }
    } else {
      bool found = false;
      for (const Spelling& p : kPunctuation) {
        size_t length = std::strlen(p.text);
        if (source.compare(i, length, p.text) == 0) {
          token.tok = p.tok;
          i += length;
          found = true;
          break;
        }
      }
      if (!found) {
        *error = At(line, std::string("unexpected character '") + c + "'");
        return false;
      }
    }
    tokens->push_back(std::move(token));
  }
}

}  // namespace dv::prezen
