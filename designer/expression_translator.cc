// The expression translator: lexer, recursive-descent parser, entry points and the type of
// name references.
#include "designer/expression_translator.h"

#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>

#include "common/letters.h"
#include "designer/connector.h"
#include "designer/designer_limits.h"
#include "designer/expression_types.h"
#include "designer/kernel_strings.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "dvkernel.h"

namespace dv {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}
bool IsInlineBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v';
}

// A letter of the system's letter table (ASCII and the Czech and Slovak letters) at `p`;
// its length in bytes, 0 when none stands there.
size_t LetterAt(const char* p) {
  if (*p == '\0') return 0;
  auto byte = static_cast<unsigned char>(*p);
  if (byte < 0x80) return IsLetter(byte) ? 1 : 0;
  char32_t code = 0;
  size_t length = DecodeUtf8(std::string_view(p, strnlen(p, 4)), &code);
  return IsLetter(code) ? length : 0;
}

bool IsStarter(int kind) {
  return kind == kTokName || kind == kTokLiteral || kind == kTokPlus || kind == kTokMinus;
}
bool IsEndToken(int kind) {
  return kind == kTokRightParen || kind == kTokRightBracket || kind == kTokEnd;
}
bool IsComparison(int kind) {
  return (kind >= kTokLess && kind <= kTokContains) || kind == kTokPrefix || kind == kTokSimilar;
}
bool IsMulOperator(int kind) {
  return kind == kTokTimes || kind == kTokDivide || kind == kTokModulo || kind == kTokIntegerDivide;
}
bool IsAddOperator(int kind) {
  return kind == kTokPlus || kind == kTokMinus;
}

// Words that stand for operators or literals (compared without regard to case, whole).
struct WordToken {
  const char* word;
  int kind;
  int literal;  // -1 for operators; 0 or 1 for "false" and "true"
};
constexpr WordToken kWordTokens[] = {
    {"or", kTokOr, -1},           {"le", kTokLessEqual, -1},      {"lt", kTokLess, -1},
    {"ge", kTokGreaterEqual, -1}, {"gt", kTokGreater, -1},        {"eq", kTokEqual, -1},
    {"ne", kTokNotEqual, -1},     {"and", kTokAnd, -1},           {"not", kTokNot, -1},
    {"mod", kTokModulo, -1},      {"div", kTokIntegerDivide, -1}, {"true", kTokLiteral, 1},
    {"false", kTokLiteral, 0},    {"contains", kTokContains, -1},
};

// One-character operators.
struct CharToken {
  char c;
  int kind;
};
constexpr CharToken kCharTokens[] = {
    {'#', kTokCountMark},   {'%', kTokModulo},       {'(', kTokLeftParen}, {')', kTokRightParen},
    {'*', kTokTimes},       {'+', kTokPlus},         {'-', kTokMinus},     {'/', kTokDivide},
    {'[', kTokLeftBracket}, {']', kTokRightBracket}, {'~', kTokSimilar},
};

const char* const kPseudoAttributes[] = {"CurrentRecord", "TotalCount", "Offset"};

bool IsPseudoAttribute(std::string_view name) {
  for (const char* pseudo : kPseudoAttributes) {
    if (EqualNoCase(name, pseudo)) return true;
  }
  return false;
}

// Parses a date, time or timestamp text with the kernel; false when the kernel refuses it
// or gives no value.
bool KernelParse(std::string_view text, int type, int32_t* value) {
  char* copy = KernelDupStringN(std::string(text).c_str(), text.size());
  if (copy == nullptr) return false;
  DvResult result = 1;
  if (type == kTypeDate) result = DateParse(copy, value);
  if (type == kTypeTime) result = TimeParse(copy, value);
  if (type == kTypeTimestamp) result = TimestampParse(copy, value);
  FreeKernelBlock(copy);
  return result == 0 && *value != DV_NULL_DATE;
}

// The type of the SQL statement components whose text is a SELECT or an INSERT INTO and
// that have a result name: the candidates for names of the form N.A.
const SQLStatementComponent* AsCandidate(const ConnectorComponent* component) {
  if (component == nullptr || component->Kind() != ComponentKind::kSqlStatement) return nullptr;
  const auto* sql = static_cast<const SQLStatementComponent*>(component);
  if (!sql->result_name) return nullptr;
  if (!sql->IsSelectStatement() && !sql->GetInsertTable(nullptr)) return nullptr;
  return sql;
}

}  // namespace

ExpressionTranslator::~ExpressionTranslator() = default;

// ---- Lexer --------------------------------------------------------------------------------

bool ExpressionTranslator::MakeLiteral(TranslatorValue value) {
  held_.reset(new (std::nothrow) TranslatorLiteralToken(std::move(value)));
  if (!held_) SetError(kTranslatorOutOfMemory);
  return held_ != nullptr;
}

int ExpressionTranslator::ReadToken() {
  if (error_ != kTranslatorOk) return 0;
  held_.reset();
  while (IsBlank(*cursor_)) ++cursor_;
  const char* p = cursor_;
  char c = *p;
  int kind = 0;
  if (c == '\0') {
    kind = kTokEnd;  // the cursor stays: every further read gives the end again
  } else if (c == '"') {
    const char* close = std::strchr(p + 1, '"');
    if (close == nullptr) {
      cursor_ = p + std::strlen(p);
      SetError(kTranslatorUnclosedString);
      return 0;
    }
    TranslatorValue value;
    value.type = kTypeString;
    value.text.assign(p + 1, close);
    cursor_ = close + 1;
    return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
  } else if (c == '\'') {
    size_t length = 0;
    if (p[1] != '\0') {
      char32_t code = 0;
      length = DecodeUtf8(std::string_view(p + 1, strnlen(p + 1, 4)), &code);
    }
    if (length == 0 || p[1 + length] != '\'') {
      SetError(kTranslatorLexicalError);
      return 0;
    }
    TranslatorValue value;
    value.type = kTypeString;
    value.text.assign(p + 1, length);
    cursor_ = p + length + 2;
    return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
  } else if (c == '!') {
    kind = p[1] == '=' ? kTokNotEqual : kTokNot;
    cursor_ = p + (p[1] == '=' ? 2 : 1);
  } else if (c == '&' || c == '|') {
    if (p[1] != c) {
      SetError(kTranslatorLexicalError);
      return 0;
    }
    kind = c == '&' ? kTokAnd : kTokOr;
    cursor_ = p + 2;
  } else if (c == '.') {
    if (p[1] == '=' && p[2] == '.') {
      kind = kTokContains;
      cursor_ = p + 3;
    } else if (p[1] == '=') {
      kind = kTokPrefix;
      cursor_ = p + 2;
    } else {
      kind = kTokDot;
      cursor_ = p + 1;
    }
  } else if (c == '<') {
    kind = p[1] == '=' ? kTokLessEqual : p[1] == '>' ? kTokNotEqual : kTokLess;
    cursor_ = p + (kind == kTokLess ? 1 : 2);
  } else if (c == '>') {
    kind = p[1] == '=' ? kTokGreaterEqual : kTokGreater;
    cursor_ = p + (kind == kTokGreater ? 1 : 2);
  } else if (c == '=') {
    kind = kTokEqual;
    cursor_ = p + (p[1] == '=' ? 2 : 1);
  } else if (c == '`') {
    const char* close = std::strchr(p + 1, '`');
    if (close == nullptr) {
      SetError(kTranslatorLexicalError);
      return 0;
    }
    held_.reset(new (std::nothrow) TranslatorNameToken(std::string(p + 1, close)));
    if (!held_) {
      SetError(kTranslatorOutOfMemory);
      return 0;
    }
    cursor_ = close + 1;
    return kTokName;
  } else if (IsDigit(c)) {
    return ReadNumber();
  } else if (c == '_' || LetterAt(p) > 0) {
    return ReadWord();
  } else {
    for (const CharToken& entry : kCharTokens) {
      if (entry.c == c) kind = entry.kind;
    }
    if (kind == 0) {
      SetError(kTranslatorLexicalError);
      return 0;
    }
    cursor_ = p + 1;
  }
  held_.reset(new (std::nothrow) TranslatorOperatorToken(kind));
  if (!held_) {
    SetError(kTranslatorOutOfMemory);
    return 0;
  }
  return kind;
}

int ExpressionTranslator::ReadWord() {
  const char* p = cursor_;
  const char* end = p;
  for (;;) {
    if (*end == '_' || IsDigit(*end)) {
      ++end;
      continue;
    }
    size_t letter = LetterAt(end);
    if (letter == 0) break;
    end += letter;
  }
  std::string_view word(p, static_cast<size_t>(end - p));
  cursor_ = end;
  for (const WordToken& entry : kWordTokens) {
    if (!EqualNoCase(word, entry.word)) continue;
    if (entry.literal >= 0) {
      TranslatorValue value;
      value.type = kTypeBool;
      value.integer = entry.literal;
      return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
    }
    held_.reset(new (std::nothrow) TranslatorOperatorToken(entry.kind));
    if (!held_) SetError(kTranslatorOutOfMemory);
    return held_ ? entry.kind : 0;
  }
  held_.reset(new (std::nothrow) TranslatorNameToken(std::string(word)));
  if (!held_) SetError(kTranslatorOutOfMemory);
  return held_ ? kTokName : 0;
}

int ExpressionTranslator::ReadNumber() {
  const char* p = cursor_;
  const char* q = p;
  while (IsDigit(*q)) ++q;
  auto lexical_error = [&](const char* at) {
    cursor_ = at;
    SetError(kTranslatorLexicalError);
    return 0;
  };
  TranslatorValue value;
  if (*q == ',') {
    if (!IsDigit(q[1])) return lexical_error(q);
    const char* r = q + 1;
    while (IsDigit(*r)) ++r;
    std::string text(p, r);
    text[static_cast<size_t>(q - p)] = '.';
    auto result = std::from_chars(text.data(), text.data() + text.size(), value.real);
    if (result.ec != std::errc()) return lexical_error(r);
    value.type = kTypeReal;
    cursor_ = r;
    return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
  }
  if (*q == ':') {
    const char* r = q + 1;
    if (!IsDigit(*r)) return lexical_error(r);
    while (IsDigit(*r)) ++r;
    if (*r == ':') {
      ++r;
      if (!IsDigit(*r)) return lexical_error(r);
      while (IsDigit(*r)) ++r;
    }
    value.type = kTypeTime;
    if (!KernelParse(std::string_view(p, static_cast<size_t>(r - p)), kTypeTime, &value.integer)) {
      return lexical_error(r);
    }
    cursor_ = r;
    return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
  }
  if (*q == '.') {
    const char* r = q + 1;
    const char* month_end = nullptr;
    if (IsDigit(*r)) {
      const char* s = r;
      while (IsDigit(*s)) ++s;
      if (*s != '.') {  // a real with a decimal point
        auto result = std::from_chars(p, s, value.real);
        if (result.ec != std::errc()) return lexical_error(s);
        value.type = kTypeReal;
        cursor_ = s;
        return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
      }
      month_end = s;
    } else {
      const char* s = r;
      while (IsInlineBlank(*s)) ++s;
      if (s == r || !IsDigit(*s)) return lexical_error(s);
      while (IsDigit(*s)) ++s;
      if (*s != '.') return lexical_error(s);
      month_end = s;
    }
    // A date: the year follows the second point.
    const char* u = month_end + 1;
    while (IsInlineBlank(*u)) ++u;
    if (!IsDigit(*u)) return lexical_error(u);
    while (IsDigit(*u)) ++u;
    const char* date_end = u;
    // An optional time of day turns it into a timestamp.
    const char* v = date_end;
    while (IsInlineBlank(*v)) ++v;
    const char* time_end = nullptr;
    const char* h = v;
    while (IsDigit(*h) && h - v < 3) ++h;
    if (h - v >= 1 && h - v <= 2 && *h == ':' && IsDigit(h[1])) {
      const char* m = h + 1;
      while (IsDigit(*m) && m - h - 1 < 2) ++m;
      time_end = m;
      if (*m == ':') {
        const char* s = m + 1;
        while (IsDigit(*s) && s - m - 1 < 4) ++s;
        long seconds = s - m - 1;
        if (seconds == 0 || seconds > 3)
          time_end = nullptr;  // the date alone
        else
          time_end = s;
      }
    }
    if (time_end != nullptr) {
      value.type = kTypeTimestamp;
      if (!KernelParse(std::string_view(p, static_cast<size_t>(time_end - p)), kTypeTimestamp,
                       &value.integer)) {
        return lexical_error(time_end);
      }
      cursor_ = time_end;
    } else {
      value.type = kTypeDate;
      if (!KernelParse(std::string_view(p, static_cast<size_t>(date_end - p)), kTypeDate,
                       &value.integer)) {
        return lexical_error(date_end);
      }
      cursor_ = date_end;
    }
    return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
  }
  auto result = std::from_chars(p, q, value.integer);
  if (result.ec != std::errc()) return lexical_error(q);
  value.type = kTypeInteger;
  cursor_ = q;
  return MakeLiteral(std::move(value)) ? kTokLiteral : 0;
}

// ---- Token access -------------------------------------------------------------------------

int ExpressionTranslator::PeekToken() {
  if (!held_) {
    int kind = ReadToken();
    if (kind == 0) {
      if (!held_) SetError(kTranslatorNoToken);
      return 0;
    }
  }
  return held_->Kind();
}

bool ExpressionTranslator::AcceptToken(int kind, std::unique_ptr<TranslatorToken>* token) {
  if (!held_) {
    if (ReadToken() == 0) {
      SetError(kTranslatorNoTokenToConsume);
      return false;
    }
    if (!held_) {
      SetError(kTranslatorNoToken);
      return false;
    }
  }
  if (kind != 0 && held_->Kind() != kind) {
    SetError(kTranslatorUnexpectedToken);
    return false;
  }
  if (token != nullptr) *token = std::move(held_);
  held_.reset();
  return true;
}

// ---- Parser -------------------------------------------------------------------------------

std::unique_ptr<TranslatorNode> ExpressionTranslator::Unexpected() {
  SetError(kTranslatorUnexpectedToken);
  return nullptr;
}

bool ExpressionTranslator::Enter() {
  if (++depth_ > kTranslatorNestingMax) {
    SetError(kTranslatorTooDeep);
    return false;
  }
  return true;
}

namespace {

// Leaves a nesting level when the rule returns.
class DepthGuard {
 public:
  explicit DepthGuard(int* depth) : depth_(depth) {}
  ~DepthGuard() { --*depth_; }

 private:
  int* depth_;
};

std::unique_ptr<TranslatorNode> MakeBinary(std::unique_ptr<TranslatorNode> left, int op,
                                           std::unique_ptr<TranslatorNode> right) {
  if (!left || !right) return nullptr;
  return std::unique_ptr<TranslatorNode>(
      new (std::nothrow) TranslatorBinaryNode(std::move(left), op, std::move(right)));
}

}  // namespace

std::unique_ptr<TranslatorNode> ExpressionTranslator::Binary(
    std::unique_ptr<TranslatorNode> left, int op, std::unique_ptr<TranslatorNode> right) {
  if (!left || !right) return nullptr;
  auto node = MakeBinary(std::move(left), op, std::move(right));
  if (!node) SetError(kTranslatorOutOfMemory);
  return node;
}

std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseGroup() {
  if (!AcceptToken(kTokLeftParen, nullptr)) return nullptr;
  auto inner = ParseExpression();
  if (!inner || !AcceptToken(kTokRightParen, nullptr)) return nullptr;
  return inner;
}

std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseExpression() {
  bool within_limit = Enter();
  DepthGuard guard(&depth_);
  if (!within_limit) return nullptr;
  int kind = PeekToken();
  if (IsStarter(kind) || kind == kTokNot) return ParseOr();
  if (kind != kTokLeftParen) return Unexpected();
  auto group = ParseGroup();
  if (!group) return nullptr;
  int next = PeekToken();
  if (IsEndToken(next)) return group;
  if (IsAddOperator(next)) return Binary(std::move(group), next, ParseChainRest(kPlusMinusChain));
  if (IsMulOperator(next)) return Binary(std::move(group), next, ParseChainRest(kMulDivModChain));
  if (IsComparison(next)) {
    if (!AcceptToken(next, nullptr)) return nullptr;
    int after = PeekToken();
    if (IsStarter(after)) return Binary(std::move(group), next, ParsePlusMinus());
    if (after == kTokLeftParen) return Binary(std::move(group), next, ParseGroup());
    return Unexpected();
  }
  if (next == kTokAnd) return Binary(std::move(group), kTokAnd, ParseChainRest(kAndChain));
  if (next == kTokOr) return Binary(std::move(group), kTokOr, ParseChainRest(kOrChain));
  return Unexpected();
}

namespace {

bool IsOrToken(int kind) { return kind == kTokOr; }
bool IsAndToken(int kind) { return kind == kTokAnd; }
bool MayFollowPlusMinus(int kind) {
  return IsEndToken(kind) || IsComparison(kind) || kind == kTokAnd || kind == kTokOr;
}
bool MayFollowMulDivMod(int kind) { return IsAddOperator(kind) || MayFollowPlusMinus(kind); }

}  // namespace

// The chains of one operator level, each nested to the right.
const ExpressionTranslator::ChainLevel ExpressionTranslator::kOrChain = {
    IsOrToken, &ExpressionTranslator::ParseAnd, nullptr};
const ExpressionTranslator::ChainLevel ExpressionTranslator::kAndChain = {
    IsAndToken, &ExpressionTranslator::ParseNot, nullptr};
const ExpressionTranslator::ChainLevel ExpressionTranslator::kPlusMinusChain = {
    IsAddOperator, &ExpressionTranslator::ParseMulDivMod, MayFollowPlusMinus};
const ExpressionTranslator::ChainLevel ExpressionTranslator::kMulDivModChain = {
    IsMulOperator, &ExpressionTranslator::ParsePrimary, MayFollowMulDivMod};

std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseChainRest(const ChainLevel& level) {
  bool within_limit = Enter();
  DepthGuard guard(&depth_);
  if (!within_limit) return nullptr;
  if (!AcceptToken(0, nullptr)) return nullptr;  // the operator the caller saw
  int kind = PeekToken();
  std::unique_ptr<TranslatorNode> operand;
  if (IsStarter(kind) || kind == kTokNot) {
    operand = (this->*level.operand)();
  } else if (kind == kTokLeftParen) {
    operand = ParseGroup();
  } else {
    return Unexpected();
  }
  if (!operand) return nullptr;
  int next = PeekToken();
  if (level.continues(next)) return Binary(std::move(operand), next, ParseChainRest(level));
  if (level.may_follow == nullptr || level.may_follow(next)) return operand;
  return Unexpected();
}

std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseOr() {
  auto left = ParseAnd();
  if (!left) return nullptr;
  int next = PeekToken();
  if (IsEndToken(next)) return left;
  if (next == kTokOr) return Binary(std::move(left), kTokOr, ParseChainRest(kOrChain));
  return Unexpected();
}


std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseAnd() {
  auto left = ParseNot();
  if (!left) return nullptr;
  int next = PeekToken();
  if (IsEndToken(next) || next == kTokOr) return left;
  if (next == kTokAnd) return Binary(std::move(left), kTokAnd, ParseChainRest(kAndChain));
  return Unexpected();
}


std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseNot() {
  int kind = PeekToken();
  if (kind == kTokNot) {
    if (!AcceptToken(kTokNot, nullptr)) return nullptr;
    auto operand = ParseComparison();
    if (!operand) return nullptr;
    std::unique_ptr<TranslatorNode> node(new (std::nothrow) TranslatorNotNode(std::move(operand)));
    if (!node) SetError(kTranslatorOutOfMemory);
    return node;
  }
  if (IsStarter(kind)) return ParseComparison();
  return Unexpected();
}

std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseComparison() {
  auto left = ParsePlusMinus();
  if (!left) return nullptr;
  int next = PeekToken();
  if (IsEndToken(next) || next == kTokAnd || next == kTokOr) return left;
  if (!IsComparison(next)) return Unexpected();
  if (!AcceptToken(next, nullptr)) return nullptr;
  int after = PeekToken();
  if (IsStarter(after)) return Binary(std::move(left), next, ParsePlusMinus());
  if (after == kTokLeftParen) return Binary(std::move(left), next, ParseGroup());
  return Unexpected();
}

std::unique_ptr<TranslatorNode> ExpressionTranslator::ParsePlusMinus() {
  auto left = ParseMulDivMod();
  if (!left) return nullptr;
  int next = PeekToken();
  if (IsAddOperator(next)) return Binary(std::move(left), next, ParseChainRest(kPlusMinusChain));
  if (MayFollowPlusMinus(next)) return left;
  return Unexpected();
}


std::unique_ptr<TranslatorNode> ExpressionTranslator::ParseMulDivMod() {
  auto left = ParsePrimary();
  if (!left) return nullptr;
  int next = PeekToken();
  if (IsMulOperator(next)) return Binary(std::move(left), next, ParseChainRest(kMulDivModChain));
  if (MayFollowMulDivMod(next)) return left;
  return Unexpected();
}


std::unique_ptr<TranslatorNode> ExpressionTranslator::ParsePrimary() {
  int kind = PeekToken();
  int sign = 1;
  bool signed_operand = false;
  if (IsAddOperator(kind)) {
    sign = kind == kTokMinus ? 0 : 1;
    signed_operand = true;
    if (!AcceptToken(kind, nullptr)) return nullptr;
    kind = PeekToken();
  }
  if (kind == kTokLiteral) {
    std::unique_ptr<TranslatorToken> token;
    if (!AcceptToken(kTokLiteral, &token)) return nullptr;
    TranslatorValue value = static_cast<TranslatorLiteralToken*>(token.get())->value;
    if (signed_operand) {
      if (value.type == kTypeInteger) {
        if (sign == 0) {
          if (value.integer == INT32_MIN) {
            SetError(kTranslatorLexicalError);
            return nullptr;
          }
          value.integer = -value.integer;
        }
      } else if (value.type == kTypeReal) {
        if (sign == 0) value.real = -value.real;
      } else {
        SetError(kTranslatorLexicalError);
        return nullptr;
      }
    }
    std::unique_ptr<TranslatorNode> node(new (std::nothrow) TranslatorLiteralNode(value));
    if (!node) SetError(kTranslatorOutOfMemory);
    return node;
  }
  if (kind != kTokName) return Unexpected();
  std::unique_ptr<TranslatorToken> token;
  if (!AcceptToken(kTokName, &token)) return nullptr;
  std::unique_ptr<HTDHodnota> node(
      new (std::nothrow) HTDHodnota(static_cast<TranslatorNameToken*>(token.get())->name));
  if (!node) {
    SetError(kTranslatorOutOfMemory);
    return nullptr;
  }
  node->sign = sign;
  auto read_index = [&](std::unique_ptr<TranslatorNode>* index) {
    if (!AcceptToken(kTokLeftBracket, nullptr)) return false;
    *index = ParseExpression();
    return *index && AcceptToken(kTokRightBracket, nullptr);
  };
  if (PeekToken() == kTokLeftBracket && !read_index(&node->first_index)) return nullptr;
  if (PeekToken() == kTokDot) {
    if (!AcceptToken(kTokDot, nullptr)) return nullptr;
    std::unique_ptr<TranslatorToken> attribute;
    if (PeekToken() != kTokName) return Unexpected();
    if (!AcceptToken(kTokName, &attribute)) return nullptr;
    node->attribute = static_cast<TranslatorNameToken*>(attribute.get())->name;
  }
  if (PeekToken() == kTokLeftBracket && !read_index(&node->second_index)) return nullptr;
  if (PeekToken() == kTokCountMark) {
    if (!AcceptToken(kTokCountMark, nullptr)) return nullptr;
    node->count_mark = true;
  }
  int next = PeekToken();
  if (next == kTokLeftParen || next == kTokLiteral || next == kTokName || next == kTokNot ||
      next == kTokLeftBracket || next == kTokDot) {
    return Unexpected();
  }
  if (error_ != kTranslatorOk) return nullptr;
  if (bindings_ != nullptr && node->attribute.empty() && !node->first_index &&
      !node->second_index && !node->count_mark) {
    for (int i = 0; i < bindings_->Count(); ++i) {
      const JsNameBinding* binding = bindings_->At(i);
      if (binding != nullptr && binding->name() != nullptr &&
          EqualNoCase(binding->name(), node->name)) {
        node->binding = binding;
        break;
      }
    }
  }
  return node;
}

// ---- Entry points ---------------------------------------------------------------------------

int ExpressionTranslator::Run(void* owner, const ComponentArray* components, Connector* connector,
                              const JsBindingArray* bindings, const char* cursors, const char* text,
                              int* consumed, std::unique_ptr<TranslatorNode>* tree) {
  if (components == nullptr || text == nullptr) return kTypeError;
  owner_ = owner;
  components_ = components;
  connector_ = connector;
  bindings_ = bindings;
  cursors_ = cursors;
  start_ = cursor_ = text;
  error_ = kTranslatorOk;
  depth_ = 0;
  held_.reset();
  std::unique_ptr<TranslatorNode> root = ParseExpression();
  if (root && error_ == kTranslatorOk && PeekToken() != kTokEnd) {
    SetError(kTranslatorUnexpectedToken);
  }
  if (consumed != nullptr) *consumed = static_cast<int>(cursor_ - start_);
  held_.reset();
  if (!root || error_ != kTranslatorOk) return kTypeError;
  int type = root->GetType(*this);
  if (tree != nullptr && type != kTypeUnknownName && type != kTypeError) *tree = std::move(root);
  return type;
}

int ExpressionTranslator::GetExpressionType(void* owner, const ComponentArray* components,
                                            Connector* connector, const JsBindingArray* bindings,
                                            const char* cursors, const char* text, int* consumed) {
  return Run(owner, components, connector, bindings, cursors, text, consumed, nullptr);
}

int ExpressionTranslator::ParseToTree(void* owner, const ComponentArray* components,
                                      Connector* connector, const JsBindingArray* bindings,
                                      const char* cursors, const char* text, int* consumed,
                                      std::unique_ptr<TranslatorNode>* tree) {
  return Run(owner, components, connector, bindings, cursors, text, consumed, tree);
}

bool ExpressionTranslator::CheckExpressionType(const char* text, int wanted) {
  ComponentArray none;
  int type = Run(nullptr, &none, nullptr, nullptr, nullptr, text, nullptr, nullptr);
  components_ = nullptr;
  if (type == kTypeError) return false;
  return type == wanted || (wanted == kTypeReal && type == kTypeInteger);
}

// ---- Name types -----------------------------------------------------------------------------

int ExpressionTranslator::InferNameType(HTDHodnota& node) {
  auto final_rule = [&](int found) {
    for (TranslatorNode* index : {node.first_index.get(), node.second_index.get()}) {
      if (index != nullptr && index->GetType(*this) != kTypeInteger) {
        return static_cast<int>(kTypeError);
      }
    }
    return node.count_mark ? static_cast<int>(kTypeInteger) : found;
  };
  int count = components_ != nullptr ? components_->Count() : 0;
  if (!node.attribute.empty()) {
    for (int i = 0; i < count; ++i) {
      const SQLStatementComponent* candidate = AsCandidate(components_->At(i));
      if (candidate == nullptr || !EqualNoCase(*candidate->result_name, node.name)) continue;
      int found = kTypeInteger;
      if (!IsPseudoAttribute(node.attribute)) {
        if (connector_ == nullptr) return kTypeError;
        found = candidate->GetColumnType(owner_, *connector_, node.attribute.c_str());
        if (found == kTypeUnknownName || found == kTypeError) return found;
      }
      return final_rule(found);
    }
    return kTypeUnknownName;
  }
  bool has_cursors = cursors_ != nullptr && *cursors_ != '\0';
  if (has_cursors) {
    if (IsPseudoAttribute(node.name)) return final_rule(kTypeInteger);
    if (connector_ != nullptr) {
      int found = kTypeError;
      ForEachListedName(cursors_, [&](std::string_view cursor) {
        for (int i = 0; i < count && (found == kTypeError || found == kTypeUnknownName); ++i) {
          const SQLStatementComponent* candidate = AsCandidate(components_->At(i));
          if (candidate == nullptr || !EqualNoCase(*candidate->result_name, cursor)) continue;
          found = candidate->GetColumnType(owner_, *connector_, node.name.c_str());
        }
      });
      if (found != kTypeError && found != kTypeUnknownName) return final_rule(found);
    }
  }
  if (connector_ != nullptr) {
    for (int i = 0; i < count; ++i) {
      const ConnectorComponent* component = components_->At(i);
      if (component == nullptr || component->Kind() != ComponentKind::kGetVariable) continue;
      const auto* get = static_cast<const GetVariableComponent*>(component);
      if (!get->template_variable || !EqualNoCase(*get->template_variable, node.name)) continue;
      int found = get->GetVariableType(owner_, *connector_);
      if (found != kTypeError && found != kTypeUnknownName) return final_rule(found);
      break;
    }
  }
  if (bindings_ != nullptr && !node.count_mark) {
    for (int i = 0; i < bindings_->Count(); ++i) {
      const JsNameBinding* binding = bindings_->At(i);
      if (binding == nullptr || binding->name() == nullptr ||
          !EqualNoCase(binding->name(), node.name)) {
        continue;
      }
      if (binding->value_type() != kTypeError) return final_rule(binding->value_type());
      break;
    }
  }
  if (node.count_mark && !node.first_index && !node.second_index && count > 0) {
    const SQLStatementComponent* first = AsCandidate(components_->At(0));
    if (first == nullptr || !EqualNoCase(*first->result_name, node.name)) return kTypeError;
    return final_rule(kTypeInteger);
  }
  return final_rule(kTypeError);
}

}  // namespace dv
