// TemplateLexer, the constants of the expression state: numbers with the decimal comma,
// dates, times and timestamps, string constants with code parts, and binary constants.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "cgi/diag/request_log.h"
#include "cgi/expression/template_lexer.h"
#include "cgi/expression/template_limits.h"
#include "common/template_quoting.h"
#include "common/test_alloc.h"
#include "dvkernel.h"

namespace dv {
namespace {

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

bool IsQuote(int c) {
  return c == '\'' || c == '"';
}

// A growing text from the C heap (through the allocation seam); Append fails when it
// cannot grow.
class TextBuffer {
 public:
  // `step` must be at least 2, as the first growth has to hold a character and its terminator.
  explicit TextBuffer(uint32_t step) : step_(step) {}
  ~TextBuffer() { std::free(data_); }
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  bool Append(char c) {
    // One place is kept for the terminator: with a step of 4 the first block takes three
    // characters, and the fourth moves the text to a block of 8.
    if (length_ + 1 >= capacity_) {
      char* grown = static_cast<char*>(HeapAlloc(capacity_ + step_));
      if (grown == nullptr) return false;
      if (data_ != nullptr) std::memcpy(grown, data_, length_);
      std::free(data_);
      data_ = grown;
      capacity_ += step_;
    }
    data_[length_++] = c;
    data_[length_] = '\0';
    return true;
  }
  uint32_t length() const { return length_; }
  // Null when nothing was appended; otherwise the receiver frees the text with std::free. length()
  // is 0 afterwards, so it must be asked first.
  char* Take() {
    char* data = data_;
    data_ = nullptr;
    length_ = capacity_ = 0;
    return data;
  }

 private:
  uint32_t step_;
  char* data_ = nullptr;
  uint32_t length_ = 0;
  uint32_t capacity_ = 0;
};

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The character after the first digits decides: "12,5" and "1.5" are reals, "1.5.2024" and "1. 5.
// 2024" dates, "8:30" a time and "12" a BigInt. A point or colon right after the first digits that
// fits none of these forms is an error, not a token of its own.
int TemplateLexer::ReadNumber() {
  uint32_t start = position_;
  while (IsDigit(Peek())) Advance();
  int c = Peek();
  // The digit must follow the comma at once, so "f(1,2)" holds one real, while "f(1, 2)" holds two
  // numbers and a kTokenComma.
  if (c == ',' && IsDigit(PeekAt(1))) {
    // A decimal comma: the kernel's reader takes it.
    Advance();
    while (IsDigit(Peek())) Advance();
    std::string text(text_ + start, position_ - start);
    double real = 0;
    if (RealParse(text.c_str(), &real) != 0) return InvalidExpression();
    return MakeToken(new (std::nothrow) ConstantToken(line_, ConstantValue::Real(real)));
  }
  if (c == '.') {
    if (IsDigit(PeekAt(1))) {
      Advance();
      while (IsDigit(Peek())) Advance();
      // A second point turns what looked like a real into day and month; `start` is passed on
      // because the date is taken from its first digit again.
      if (Peek() == '.') return ReadDateRest(start);
      double real = 0;
      auto result = std::from_chars(text_ + start, text_ + position_, real);
      if (result.ec != std::errc() || result.ptr != text_ + position_) return InvalidExpression();
      return MakeToken(new (std::nothrow) ConstantToken(line_, ConstantValue::Real(real)));
    }
    // A blank after the first point leaves only the date form, so the second point is required:
    // "1. 5. 2024" is read, "1. 5" alone is an error.
    if (c == '.' && IsBlank(PeekAt(1))) {
      Advance();
      SkipBlanks();
      if (!IsDigit(Peek())) return InvalidExpression();
      while (IsDigit(Peek())) Advance();
      if (Peek() != '.') return InvalidExpression();
      return ReadDateRest(start);
    }
    return InvalidExpression();
  }
  if (c == ':') {
    if (!IsDigit(PeekAt(1))) return InvalidExpression();
    Advance();
    while (IsDigit(Peek())) Advance();
    if (Peek() == ':' && IsDigit(PeekAt(1))) {
      Advance();
      while (IsDigit(Peek())) Advance();
    }
    std::string text(text_ + start, position_ - start);
    DvTime time = DV_NULL_DATE;
    if (TimeParse(text.c_str(), &time) != 0) return InvalidExpression();
    return MakeToken(new (std::nothrow)
                         ConstantToken(line_, ConstantValue::DateTime(kExprTime, time)));
  }
  std::string digits(text_ + start, position_ - start);
  int64_t number = 0;
  if (BigIntParse(digits.c_str(), &number) != 0) return InvalidExpression();
  return MakeToken(new (std::nothrow) ConstantToken(line_, ConstantValue::BigInt(number)));
}

// Looks ahead through PeekAt alone, so the cursor and its line stay. "8:30" gives 4 and "8:30:15"
// gives 7; "8:5" and "8:305" give 0, since the minutes take exactly two digits.
uint32_t TemplateLexer::MatchTimeOfDay() const {
  uint32_t i = 0;
  while (i < 2 && IsDigit(PeekAt(i))) ++i;
  if (i == 0 || PeekAt(i) != ':') return 0;
  ++i;
  if (!IsDigit(PeekAt(i)) || !IsDigit(PeekAt(i + 1)) || IsDigit(PeekAt(i + 2))) return 0;
  i += 2;
  if (PeekAt(i) != ':') return i;
  // Seconds: one to three digits; a colon without them, or a fourth digit, is no time.
  uint32_t seconds = 0;
  while (seconds < 3 && IsDigit(PeekAt(i + 1 + seconds))) ++seconds;
  if (seconds == 0 || IsDigit(PeekAt(i + 1 + seconds))) return 0;
  return i + 1 + seconds;
}

// Wants the cursor on the second point and `start` on the first digit of the day.
int TemplateLexer::ReadDateRest(uint32_t start) {
  Advance();  // the point after the month
  SkipBlanks();
  if (!IsDigit(Peek())) return InvalidExpression();
  while (IsDigit(Peek())) Advance();
  // The date "d.m.yyyy", without the blanks the text may hold after its points.
  std::string text;
  for (uint32_t i = start; i < position_; ++i) {
    if (!IsBlank(static_cast<unsigned char>(text_[i]))) text.push_back(text_[i]);
  }
  DvDate date = DV_NULL_DATE;
  if (DateParse(text.c_str(), &date) != 0) return InvalidExpression();
  // The mark lies before the blanks, so a date without a time after it gives them back, along with
  // any lines they crossed.
  Mark after_date = Save();
  SkipBlanks();
  uint32_t time_length = MatchTimeOfDay();
  if (time_length == 0) {
    Restore(after_date);
    return MakeToken(new (std::nothrow)
                         ConstantToken(line_, ConstantValue::DateTime(kExprDate, date)));
  }
  std::string time_text(text_ + position_, time_length);
  DvTime time = DV_NULL_DATE;
  if (TimeParse(time_text.c_str(), &time) != 0) return InvalidExpression();
  AdvanceBy(time_length);
  DvTimestamp stamp = TimestampMake(date, time);
  return MakeToken(new (std::nothrow)
                       ConstantToken(line_, ConstantValue::DateTime(kExprTimestamp, stamp)));
}

// The parameter is a void pointer because TextBuffer is local to this source file and the header
// cannot name it; it must point to a TextBuffer.
int TemplateLexer::ReadQuotedPart(void* target) {
  auto* buffer = static_cast<TextBuffer*>(target);
  size_t end = TemplateQuotedPartEnd(std::string_view(text_, length_), position_);
  if (end == std::string_view::npos) {
    AdvanceBy(length_ - position_);
    return InvalidExpression();  // the text ends inside the part
  }
  const auto close = static_cast<uint32_t>(end - 1);
  Advance();
  while (position_ < close) {
    int c = Peek();
    // A doubled quote of either kind stands for one such quote.
    if (!buffer->Append(static_cast<char>(c))) return OutOfMemory();
    // Both kinds collapse inside either kind of quote: 'it''s' gives it's, and 'a""b' gives a"b.
    // Advancing step by step also counts the line breaks inside the text.
    AdvanceBy(IsQuote(c) && PeekAt(1) == c ? 2 : 1);
  }
  Advance();
  return 1;
}

// Neighbouring parts join into one constant: 'a'#66 'c' gives aBc. Blanks join parts only once a
// quoted part has been read, so #65'a' is one constant but #65 'a' is two.
int TemplateLexer::ReadStringConstant() {
  TextBuffer buffer(kStringConstantGrowthStep);
  bool quoted = false;
  while (true) {
    if (Peek() == '#' && IsDigit(PeekAt(1))) {
      while (Peek() == '#' && IsDigit(PeekAt(1))) {
        Advance();
        int code = 0;
        while (IsDigit(Peek())) {
          // The code stops growing once it is above the limit, so a long run of digits cannot
          // overflow the int and still fails the range test below.
          if (code <= kCharacterCodeMax) code = code * 10 + (Peek() - '0');
          Advance();
        }
        if (code < kCharacterCodeMin || code > kCharacterCodeMax) return InvalidExpression();
        if (!buffer.Append(static_cast<char>(code))) return OutOfMemory();
      }
      if (IsQuote(Peek())) {
        if (!ReadQuotedPart(&buffer)) return 0;
        quoted = true;
      } else if (!quoted) {
        break;  // codes at the start of a constant take no blanks after them
      }
    } else if (IsQuote(Peek())) {
      if (!ReadQuotedPart(&buffer)) return 0;
      quoted = true;
    } else {
      break;
    }
    // Blanks may stand before further code parts and quoted parts; otherwise they are
    // given back and the constant ends.
    Mark after_part = Save();
    SkipBlanks();
    if ((Peek() == '#' && IsDigit(PeekAt(1))) || IsQuote(Peek())) continue;
    Restore(after_part);
    break;
  }
  uint32_t length = buffer.length();
  char* text = buffer.Take();
  // A constant without characters gets a null text, not an empty one.
  StringConstantToken* token =
      new (std::nothrow) StringConstantToken(line_, length > 0 ? text : nullptr);
  if (length == 0) std::free(text);
  if (token == nullptr && length > 0) std::free(text);
  return MakeToken(token);
}

// Entered with the cursor on the quote right after the "x". Further quoted parts continue the same
// constant and take no "x" of their own: x'4A' '4B' gives two bytes.
int TemplateLexer::ReadBinaryConstant() {
  TextBuffer bytes(kStringConstantGrowthStep);
  while (true) {
    Advance();  // the opening quote
    uint32_t digits = 0;
    int high = -1;
    for (int value; (value = HexValue(Peek())) >= 0; Advance()) {
      ++digits;
      if (high < 0) {
        high = value;
        continue;
      }
      // For "4A" `high` is 4 and `value` 10, so the byte is 4 * 16 + 10 = 74.
      if (!bytes.Append(static_cast<char>((high << 4) | value))) return OutOfMemory();
      high = -1;
    }
    // Each part must hold whole bytes, as `high` does not carry over to the next part: x'4' 'A' is
    // an error.
    if (!IsQuote(Peek()) || digits % 2 != 0) {
      if (log_ != nullptr) log_->Error("syntax error in binary string constant\n");
      return InvalidExpression();
    }
    Advance();  // the closing quote
    Mark after_part = Save();
    SkipBlanks();
    if (IsQuote(Peek())) continue;
    Restore(after_part);
    break;
  }
  // The count travels with the data because a byte may itself be 0, so no terminator could mark
  // the end.
  uint32_t count = bytes.length();
  auto* data = reinterpret_cast<uint8_t*>(bytes.Take());
  BinaryConstantToken* token = new (std::nothrow) BinaryConstantToken(line_, data, count);
  if (token == nullptr) std::free(data);
  return MakeToken(token);
}

}  // namespace dv
