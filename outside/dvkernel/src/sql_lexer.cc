// Dorvane SQL tokens. String constants follow the system's own literal rules: inside a
// quoted part a doubled quote of either kind stands for one such quote, and parts joined by
// blanks and #n codes form one constant; the empty constant is NONE.
#include "sql_lexer.h"

#include <cstring>

#include "common/letters.h"
#include "kernel_limits.h"

namespace dv::kernel {
namespace {

bool IsNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c >= 0x80;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Multi-character symbols first, longest first.
constexpr const char* kLongSymbols[] = {".=.", ".=", "<=", ">=", "<>", "!=", "==", "||"};
constexpr char kShortSymbols[] = "(),.;+-*/=<>~%";

class Lexer {
 public:
  Lexer(std::string_view text, std::vector<Token>* tokens, std::string* error)
      : text_(text), tokens_(tokens), error_(error) {}

  bool Run() {
    tokens_->clear();
    while (true) {
      if (!SkipBlanksAndComments()) return false;
      if (at_ >= text_.size()) break;
      if (!ReadToken()) return false;
    }
    Token end;
    end.kind = TokenKind::kEnd;
    end.offset = text_.size();
    tokens_->push_back(end);
    return true;
  }

 private:
  bool Fail(const std::string& message, size_t where) {
    *error_ = message + " at offset " + std::to_string(where);
    return false;
  }

  bool SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (IsBlank(c)) {
        ++at_;
      } else if (Starts("--") || Starts("//")) {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
      } else if (Starts("/*")) {
        size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return Fail("unterminated comment", at_);
        at_ = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  bool Starts(const char* prefix) const {
    return text_.compare(at_, std::strlen(prefix), prefix) == 0;
  }

  void Push(TokenKind kind, size_t start, std::string value) {
    Token token;
    token.kind = kind;
    token.text = text_.substr(start, at_ - start);
    token.value = std::move(value);
    token.offset = start;
    tokens_->push_back(std::move(token));
  }

  bool ReadToken() {
    size_t start = at_;
    char c = text_[at_];
    if ((c == 'x' || c == 'X') && at_ + 1 < text_.size() &&
        (text_[at_ + 1] == '\'' || text_[at_ + 1] == '"')) {
      return ReadBlob();
    }
    if (c == '\'' || c == '"' || (c == '#' && at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]))) {
      return ReadString();
    }
    if (c == '`') {
      size_t end = text_.find('`', at_ + 1);
      if (end == std::string_view::npos) return Fail("unterminated backquoted name", at_);
      std::string name(text_.substr(at_ + 1, end - at_ - 1));
      at_ = end + 1;
      if (name.empty()) return Fail("empty backquoted name", start);
      // The engine reads its SQL up to a NUL: a name holding one would cut the statement.
      if (name.find('\0') != std::string::npos) return Fail("NUL in a backquoted name", start);
      Push(TokenKind::kName, start, name);
      return true;
    }
    if (IsDigit(c)) return ReadNumber();
    if (IsNameByte(static_cast<unsigned char>(c))) {
      while (at_ < text_.size() && IsNameByte(static_cast<unsigned char>(text_[at_]))) ++at_;
      Push(TokenKind::kWord, start, dv::ToUpper(text_.substr(start, at_ - start)));
      return true;
    }
    if (c == ':') return ReadParameter();
    for (const char* symbol : kLongSymbols) {
      if (Starts(symbol)) {
        at_ += std::strlen(symbol);
        Push(TokenKind::kSymbol, start, symbol);
        return true;
      }
    }
    if (std::strchr(kShortSymbols, c) != nullptr && c != '\0') {
      ++at_;
      Push(TokenKind::kSymbol, start, std::string(1, c));
      return true;
    }
    return Fail(std::string("unexpected character '") + c + "'", at_);
  }

  bool ReadNumber() {
    size_t start = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    if (at_ + 1 < text_.size() && text_[at_] == '.' && IsDigit(text_[at_ + 1])) {
      ++at_;
      while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      size_t mark = at_ + 1;
      if (mark < text_.size() && (text_[mark] == '+' || text_[mark] == '-')) ++mark;
      if (mark < text_.size() && IsDigit(text_[mark])) {
        at_ = mark;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
      }
    }
    if (at_ < text_.size() && IsNameByte(static_cast<unsigned char>(text_[at_]))) {
      return Fail("a number runs into a name", start);
    }
    Push(TokenKind::kNumber, start, std::string(text_.substr(start, at_ - start)));
    return true;
  }

  // One quoted part from the quote at at_; appends its characters to *out.
  bool ReadQuotedPart(std::string* out) {
    char quote = text_[at_];
    size_t start = at_++;
    while (true) {
      if (at_ >= text_.size()) return Fail("unterminated string constant", start);
      char c = text_[at_];
      if ((c == '\'' || c == '"') && at_ + 1 < text_.size() && text_[at_ + 1] == c) {
        out->push_back(c);  // a doubled quote of either kind stands for one
        at_ += 2;
        continue;
      }
      if (c == quote) {
        ++at_;
        return true;
      }
      out->push_back(c);
      ++at_;
    }
  }

  bool ReadCode(std::string* out) {
    size_t start = at_++;
    int code = 0;
    size_t digits = 0;
    while (at_ < text_.size() && IsDigit(text_[at_]) && digits < 4) {
      code = code * 10 + (text_[at_++] - '0');
      ++digits;
    }
    if (code < 1 || code > 255 || (at_ < text_.size() && IsDigit(text_[at_]))) {
      return Fail("character code out of 1..255", start);
    }
    // Codes above 127 are the characters of those code points, in UTF-8.
    if (code < 0x80) {
      out->push_back(static_cast<char>(code));
    } else {
      out->push_back(static_cast<char>(0xC0 | (code >> 6)));
      out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return true;
  }

  bool ReadString() {
    size_t start = at_;
    std::string value;
    while (true) {
      char c = text_[at_];
      if (c == '#') {
        if (!ReadCode(&value)) return false;
      } else if (!ReadQuotedPart(&value)) {
        return false;
      }
      // Blanks may separate further parts; anything else ends the constant.
      size_t resume = at_;
      while (resume < text_.size() && IsBlank(text_[resume])) ++resume;
      if (resume >= text_.size()) break;
      char next = text_[resume];
      bool code = next == '#' && resume + 1 < text_.size() && IsDigit(text_[resume + 1]);
      if (!code && next != '\'' && next != '"') break;
      at_ = resume;
    }
    Push(TokenKind::kString, start, value);
    tokens_->back().none = value.empty();
    return true;
  }

  bool ReadBlob() {
    size_t start = at_;
    ++at_;  // the x
    std::string bytes;
    while (true) {
      char quote = text_[at_++];
      size_t digits_start = at_;
      while (at_ < text_.size() && text_[at_] != quote) ++at_;
      if (at_ >= text_.size()) return Fail("unterminated binary constant", start);
      std::string_view digits = text_.substr(digits_start, at_ - digits_start);
      ++at_;
      if (digits.size() % 2 != 0) return Fail("odd count of digits in a binary constant", start);
      for (size_t i = 0; i < digits.size(); i += 2) {
        int high = HexValue(digits[i]);
        int low = HexValue(digits[i + 1]);
        if (high < 0 || low < 0) return Fail("not a hexadecimal digit in a binary constant", start);
        bytes.push_back(static_cast<char>(high << 4 | low));
      }
      size_t resume = at_;
      while (resume < text_.size() && IsBlank(text_[resume])) ++resume;
      if (resume >= text_.size() || (text_[resume] != '\'' && text_[resume] != '"')) break;
      at_ = resume;
    }
    Push(TokenKind::kBlob, start, bytes);
    tokens_->back().none = bytes.empty();
    return true;
  }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool ReadParameter() {
    size_t start = at_++;
    size_t mark = at_;
    while (mark < text_.size() && IsBlank(text_[mark])) ++mark;
    int direction = 3;
    if (text_.compare(mark, 2, "<>") == 0 || text_.compare(mark, 2, "><") == 0) {
      mark += 2;
    } else if (mark < text_.size() && text_[mark] == '<') {
      direction = 1;
      ++mark;
    } else if (mark < text_.size() && text_[mark] == '>') {
      direction = 2;
      ++mark;
    }
    while (mark < text_.size() && IsBlank(text_[mark])) ++mark;
    if (mark >= text_.size() || IsDigit(text_[mark]) ||
        !IsNameByte(static_cast<unsigned char>(text_[mark]))) {
      return Fail("':' without a parameter name", start);
    }
    size_t name_start = mark;
    while (mark < text_.size() && IsNameByte(static_cast<unsigned char>(text_[mark]))) ++mark;
    at_ = mark;
    std::string_view name = text_.substr(name_start, mark - name_start);
    name = name.substr(0, dv::CutUtf8(name, kMaxParameterNameBytes));
    Push(TokenKind::kParameter, start, dv::ToUpper(name));
    tokens_->back().direction = direction;
    return true;
  }

  std::string_view text_;
  std::vector<Token>* tokens_;
  std::string* error_;
  size_t at_ = 0;
};

}  // namespace

bool Tokenize(std::string_view text, std::vector<Token>* tokens, std::string* error) {
  return Lexer(text, tokens, error).Run();
}

bool SameIdentifier(std::string_view a, std::string_view b) {
  return dv::EqualNoCase(a, b);
}

}  // namespace dv::kernel
