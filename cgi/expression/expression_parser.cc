// ExpressionParser: the lexer it reads, lone expression texts, and the expression level:
// or, and, not, comparison, sum and product chains nesting to the right, parenthesised leads
// and operands, and the primaries (references, calls, constants with their sign, EXISTS).
#include "cgi/expression/expression_parser.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "cgi/diag/error_record.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/template_lexer.h"
#include "cgi/expression/template_limits.h"
#include "cgi/run/citation_resolver.h"
#include "dvkernel.h"

namespace dv {
namespace {

using ExpressionHolder = std::unique_ptr<ExpressionNode>;

// A token type becomes one bit of a 64-bit set: type 5 gives 0x20. The type must lie between 0 and
// 63, so a token type used in these sets may not be numbered higher.
constexpr uint64_t Bit(int32_t type) {
  return uint64_t{1} << type;
}

// The tokens that end an expression.
constexpr uint64_t kEndTokens = Bit(kTokenSemicolon) | Bit(kTokenRightParen) |
                                Bit(kTokenRightBracket) | Bit(kTokenCloseBracket) | Bit(kTokenTo) |
                                Bit(kTokenDownto) | Bit(kTokenStep) | Bit(kTokenComma);
// Operators of one set share a precedence level. Comparisons differ from sums and products in that
// they do not chain.
constexpr uint64_t kComparisonOperators =
    Bit(kTokenLess) | Bit(kTokenLessEqual) | Bit(kTokenGreater) | Bit(kTokenGreaterEqual) |
    Bit(kTokenEqual) | Bit(kTokenNotEqual) | Bit(kTokenContains) | Bit(kTokenPrefix) |
    Bit(kTokenSimilar);
constexpr uint64_t kSumOperators = Bit(kTokenPlus) | Bit(kTokenMinus);
constexpr uint64_t kProductOperators =
    Bit(kTokenMultiply) | Bit(kTokenDivide) | Bit(kTokenModulo) | Bit(kTokenIntDiv);
// The tokens that begin an expression (a parenthesis included).
constexpr uint64_t kStarters = Bit(kTokenIdentifier) | Bit(kTokenConstant) | Bit(kTokenPlus) |
                               Bit(kTokenMinus) | Bit(kTokenNot) | Bit(kTokenExists) |
                               Bit(kTokenLeftParen);
// The tokens that begin a comparison (and a sum, and a primary).
constexpr uint64_t kOperandStarters = Bit(kTokenIdentifier) | Bit(kTokenConstant) |
                                      Bit(kTokenPlus) | Bit(kTokenMinus) | Bit(kTokenExists);

// What may follow an operand of each level: the operators of its own chain are taken by the
// level itself, the rest are operators of looser levels and the end tokens.
enum FollowLevel { kAfterOr, kAfterAnd, kAfterComparison, kAfterSum, kAfterProduct };
// Indexed by FollowLevel, so the rows must keep the order of the enum. Each row adds the operators
// of the next tighter level to the row before it: "and" may follow a comparison but not a
// completed "and" chain, which would have taken it itself.
constexpr uint64_t kFollow[] = {
    kEndTokens,
    kEndTokens | Bit(kTokenOr),
    kEndTokens | Bit(kTokenOr) | Bit(kTokenAnd),
    kEndTokens | Bit(kTokenOr) | Bit(kTokenAnd) | kComparisonOperators,
    kEndTokens | Bit(kTokenOr) | Bit(kTokenAnd) | kComparisonOperators | kSumOperators,
};

// The range is tested first because shifting by a negative count or by 64 and more is undefined. A
// type outside it belongs to no set.
bool In(uint64_t set, int32_t type) {
  return type >= 0 && type < 64 && (set & Bit(type)) != 0;
}

}  // namespace

// No lexer exists yet; ParseExpressionText makes it. Until then ExpectToken answers 0 and the line
// is 0.
ExpressionParser::ExpressionParser(RequestLog* log, ErrorRecord* errors,
                                   KernelConnection connection, CitationResolver* resolver)
    : log_(log), errors_(errors), connection_(connection), resolver_(resolver) {}

ExpressionParser::~ExpressionParser() {
  delete lexer_;
}

// Clears what an earlier text left behind, so one parser can read several texts in turn. The
// pointer is nulled because the allocation that follows may fail, and the destructor deletes
// whatever it holds.
void ExpressionParser::Reset() {
  delete lexer_;
  lexer_ = nullptr;
  nesting_ = 0;
  call_arguments_ = 0;
}

int ExpressionParser::ExpectToken(int32_t wanted, Token** out) {
  // Cleared before the lexer is asked, so that the caller sees null even when there is no lexer.
  if (out != nullptr) *out = nullptr;
  return lexer_ != nullptr ? lexer_->ExpectToken(wanted, out) : 0;
}

int32_t ExpressionParser::GetTokenLine() {
  return lexer_ != nullptr ? lexer_->GetTokenLine() : 0;
}

// Reports at the line of the current token. Like its two neighbours it answers null, which lets a
// parse method report and fail in one return statement.
ExpressionNode* ExpressionParser::SyntaxError() {
  if (errors_ != nullptr) errors_->ReportSyntaxError(GetTokenLine(), resolver_);
  return nullptr;
}

// Takes the line from the caller because the error may belong to an earlier token: a call without
// its ")" is reported at the line of its name.
ExpressionNode* ExpressionParser::InvalidExpression(int32_t line) {
  if (errors_ != nullptr) errors_->ReportInvalidExpression(line, resolver_);
  return nullptr;
}

ExpressionNode* ExpressionParser::OutOfMemory() {
  if (errors_ != nullptr) errors_->ReportOutOfMemory();
  return nullptr;
}

ExpressionNode* ExpressionParser::ParseExpressionText(const char* text, uint32_t max_length,
                                                      int32_t line) {
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  // A limit of 0 means none. The limit only shortens: with 3, "abcdef" is read as "abc" and "ab"
  // stays whole.
  if (max_length > 0 && max_length < length) length = max_length;
  return ParseExpressionText(std::string_view(text, length), line);
}

ExpressionNode* ExpressionParser::ParseExpressionText(std::string_view text, int32_t line) {
  Reset();
  // The text ends at its first NUL even when the view is longer. An empty view is not searched, as
  // its data pointer may be null.
  const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
  size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - text.data())
                                 : text.size();
  // The lexer copies the text and its end into its block at once.
  lexer_ = new (std::nothrow)
      TemplateLexer(log_, errors_, connection_, resolver_, text.substr(0, length),
                    std::string_view(kExpressionTextEnd, sizeof kExpressionTextEnd - 1), line, 2);
  // A lexer in state 0 is treated like a failed allocation. It stays in lexer_ and is deleted by
  // the next Reset or by the destructor.
  if (lexer_ == nullptr || lexer_->state() == 0) return OutOfMemory();
  return ParseExpression();
}

// Moves the name out of its token, which is then deleted. The caller owns the name and must
// release it with free; null means that the error has been dealt with here or by the lexer.
char* ExpressionParser::ExpectName(int32_t* line) {
  Token* token = nullptr;
  if (!ExpectToken(kTokenIdentifier, &token)) return nullptr;
  std::unique_ptr<Token> owned(token);
  if (line != nullptr) *line = token->line();
  char* name = static_cast<IdentifierToken*>(token)->TakeName();
  if (name == nullptr) OutOfMemory();
  return name;
}

// Called after a level has tried its own operators. So f(a - b) has one argument, because the sum
// level takes the minus first, while f(a b) has two. The relaxed rule also holds in parentheses
// inside a call; there f((a b)) fails at the ")" that is expected after a.
bool ExpressionParser::MayFollow(int level, int32_t type) const {
  // The arguments of a call need no commas between them: an expression there ends where
  // the next one begins.
  if (call_arguments_ > 0 && In(kStarters, type)) return true;
  return In(kFollow[level], type);
}

// Bounds the recursion of the parser. The count is raised only on success, so a refused Enter must
// not be matched by a Leave.
bool ExpressionParser::Enter() {
  if (nesting_ >= kTemplateExpressionNestingMax) {
    InvalidExpression(GetTokenLine());
    return false;
  }
  ++nesting_;
  return true;
}

// Counts one level of expression nesting while it lives.
class ExpressionParser::NestingScope {
 public:
  // Takes the answer of Enter() and undoes the count only if that was true. The parse methods have
  // many returns, and the destructor covers them all.
  NestingScope(bool entered, ExpressionParser* parser) : entered_(entered), parser_(parser) {}
  ~NestingScope() {
    if (entered_) parser_->Leave();
  }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
  bool entered() const { return entered_; }

 private:
  bool entered_;
  ExpressionParser* parser_;
};

// Owns both operands from the call on, even when one is null. Callers can therefore pass a right
// side without testing it: its failure was reported where it arose, and here the other side is
// just freed.
ExpressionNode* ExpressionParser::Combine(int32_t line, int32_t op, ExpressionNode* left,
                                          ExpressionNode* right) {
  if (left == nullptr || right == nullptr) {
    delete left;
    delete right;
    return nullptr;
  }
  ExpressionNode* node =
      new (std::nothrow) OperatorNode(line, static_cast<TokenType>(op), left, right);
  // No node was made to take the operands, so they are still to be freed here.
  if (node == nullptr) {
    delete left;
    delete right;
    return OutOfMemory();
  }
  return node;
}

// Entry for a whole expression, also used inside parentheses, for an index and for each call
// argument. A leading "(" goes its own way because the levels below ParseOr do not accept one as
// their first operand.
ExpressionNode* ExpressionParser::ParseExpression() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  int32_t type = PeekTokenType();
  if (In(kOperandStarters, type) || type == kTokenNot) return ParseOr();
  if (type == kTokenLeftParen) return ParseParenthesisedLead();
  return SyntaxError();
}

// The caller has already seen the "(". Each pair costs two nesting levels, one here and one in
// ParseExpression, so "((a))" reaches depth 5.
ExpressionNode* ExpressionParser::ParseParenthesisedOperand() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  ExpectToken(kTokenLeftParen, nullptr);
  ExpressionHolder inner(ParseExpression());
  // When the ")" is missing, the holder deletes the expression already read.
  if (inner == nullptr || !ExpectToken(kTokenRightParen, nullptr)) return nullptr;
  return inner.release();
}

// Reads "(a)" and at most one operator chain after it: (a) * b * c becomes (a) * (b * c). Tokens
// after that chain are left for the caller.
ExpressionNode* ExpressionParser::ParseParenthesisedLead() {
  ExpressionHolder inner(ParseParenthesisedOperand());
  if (inner == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  // Tested before the operators, and the order matters inside a call: plus and minus also begin an
  // expression. So f((a) - b) has the two arguments (a) and -b, while f((a) * b) has one.
  if (In(kEndTokens, type) || (call_arguments_ > 0 && In(kStarters, type))) {
    return inner.release();
  }
  // Only the one chain that follows the ")" is read.
  int32_t line = GetTokenLine();
  // Points to the method that reads what follows an operator of the level found. These methods
  // expect the operator to be consumed already, which happens once for all of them below.
  ExpressionNode* (ExpressionParser::*rest)() = nullptr;
  if (In(kProductOperators, type)) {
    rest = &ExpressionParser::ParseProductRest;
  } else if (In(kSumOperators, type)) {
    rest = &ExpressionParser::ParseSumRest;
  } else if (In(kComparisonOperators, type)) {
    rest = &ExpressionParser::ParseComparisonRight;
  } else if (type == kTokenAnd) {
    rest = &ExpressionParser::ParseAndRest;
  } else if (type == kTokenOr) {
    rest = &ExpressionParser::ParseOrRest;
  } else {
    return SyntaxError();
  }
  ExpectToken(type, nullptr);
  ExpressionNode* right = (this->*rest)();
  return Combine(line, type, inner.release(), right);
}

// ---- or ----

ExpressionNode* ExpressionParser::ParseOr() {
  // The tighter level reads the first operand, so a or b and c becomes a or (b and c).
  ExpressionHolder left(ParseAnd());
  if (left == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (type == kTokenOr) {
    // Taken before the operator is consumed, so that the node carries the operator's line and not
    // that of the operand behind it.
    int32_t line = GetTokenLine();
    ExpectToken(kTokenOr, nullptr);
    ExpressionNode* right = ParseOrRest();
    return Combine(line, kTokenOr, left.release(), right);
  }
  if (MayFollow(kAfterOr, type)) return left.release();
  return SyntaxError();
}

// Reads the operand after an "or" and the rest of the chain: a or b or c becomes a or (b or c).
// Each further operator recurses, so a long chain uses up nesting levels just as parentheses do.
ExpressionNode* ExpressionParser::ParseOrRest() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  // A parenthesised operand is complete at its ")". In a or (b) and c the "and" is therefore a
  // syntax error; it has to be written a or ((b) and c).
  ExpressionHolder operand(PeekTokenType() == kTokenLeftParen ? ParseParenthesisedOperand()
                                                              : ParseAnd());
  if (operand == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (type == kTokenOr) {
    int32_t line = GetTokenLine();
    ExpectToken(kTokenOr, nullptr);
    ExpressionNode* right = ParseOrRest();
    return Combine(line, kTokenOr, operand.release(), right);
  }
  if (MayFollow(kAfterOr, type)) return operand.release();
  return SyntaxError();
}

// ---- and ----

ExpressionNode* ExpressionParser::ParseAnd() {
  // An "or" after the chain is left to ParseOr, so a and b or c becomes (a and b) or c.
  ExpressionHolder left(ParseNot());
  if (left == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (type == kTokenAnd) {
    int32_t line = GetTokenLine();
    ExpectToken(kTokenAnd, nullptr);
    ExpressionNode* right = ParseAndRest();
    return Combine(line, kTokenAnd, left.release(), right);
  }
  if (MayFollow(kAfterAnd, type)) return left.release();
  return SyntaxError();
}

ExpressionNode* ExpressionParser::ParseAndRest() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  // As in ParseOrRest, a tighter operator may not follow the ")": a and (b) = c is refused at the
  // "=".
  ExpressionHolder operand(PeekTokenType() == kTokenLeftParen ? ParseParenthesisedOperand()
                                                              : ParseNot());
  if (operand == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (type == kTokenAnd) {
    int32_t line = GetTokenLine();
    ExpectToken(kTokenAnd, nullptr);
    ExpressionNode* right = ParseAndRest();
    return Combine(line, kTokenAnd, operand.release(), right);
  }
  if (MayFollow(kAfterAnd, type)) return operand.release();
  return SyntaxError();
}

// ---- not ----

ExpressionNode* ExpressionParser::ParseNot() {
  // An operand without "not" passes straight on to the comparison level and costs no nesting level
  // here.
  int32_t type = PeekTokenType();
  if (In(kOperandStarters, type)) return ParseComparison();
  if (type != kTokenNot) return SyntaxError();
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  int32_t line = GetTokenLine();
  ExpectToken(kTokenNot, nullptr);
  // not (a) and b is the not of ((a) and b); not a = b the not of (a = b).
  ExpressionHolder operand(PeekTokenType() == kTokenLeftParen ? ParseParenthesisedLead()
                                                              : ParseComparison());
  if (operand == nullptr) return nullptr;
  // The node gets the operand by get(), and the holder lets go only after the allocation
  // succeeded; otherwise it still deletes the operand.
  ExpressionNode* node = new (std::nothrow) OperatorNode(line, kTokenNot, operand.get(), nullptr);
  if (node == nullptr) return OutOfMemory();
  operand.release();
  return node;
}

// ---- comparison ----

ExpressionNode* ExpressionParser::ParseComparison() {
  ExpressionHolder left(ParseSum());
  if (left == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (In(kComparisonOperators, type)) {
    int32_t line = GetTokenLine();
    ExpectToken(type, nullptr);
    // One comparison only: in a = b = c the right side ends before the second "=", which ParseAnd
    // then refuses.
    ExpressionNode* right = ParseComparisonRight();
    return Combine(line, type, left.release(), right);
  }
  if (MayFollow(kAfterComparison, type)) return left.release();
  return SyntaxError();
}

// The right side is either one parenthesised expression or a sum. A "not" here needs parentheses,
// and outside a call a = (b) + c is refused at the "+".
ExpressionNode* ExpressionParser::ParseComparisonRight() {
  int32_t type = PeekTokenType();
  if (type == kTokenLeftParen) return ParseParenthesisedOperand();
  if (In(kOperandStarters, type)) return ParseSum();
  return SyntaxError();
}

// ---- sum ----

ExpressionNode* ExpressionParser::ParseSum() {
  // Products are read first, so a + b * c becomes a + (b * c).
  ExpressionHolder left(ParseProduct());
  if (left == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (In(kSumOperators, type)) {
    int32_t line = GetTokenLine();
    ExpectToken(type, nullptr);
    ExpressionNode* right = ParseSumRest();
    return Combine(line, type, left.release(), right);
  }
  if (MayFollow(kAfterSum, type)) return left.release();
  return SyntaxError();
}

// Plus and minus share this chain, which nests to the right: the tree of a - b - c is a - (b - c).
// Code that works on the tree must expect that shape.
ExpressionNode* ExpressionParser::ParseSumRest() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  // After a parenthesised operand only a sum operator or a looser token may come, so a + (b) * c
  // is refused at the "*".
  ExpressionHolder operand(PeekTokenType() == kTokenLeftParen ? ParseParenthesisedOperand()
                                                              : ParseProduct());
  if (operand == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (In(kSumOperators, type)) {
    int32_t line = GetTokenLine();
    ExpectToken(type, nullptr);
    ExpressionNode* right = ParseSumRest();
    return Combine(line, type, operand.release(), right);
  }
  if (MayFollow(kAfterSum, type)) return operand.release();
  return SyntaxError();
}

// ---- product ----

ExpressionNode* ExpressionParser::ParseProduct() {
  // The four product operators share one chain, again nested to the right: a * b / c becomes a *
  // (b / c).
  ExpressionHolder left(ParsePrimary());
  if (left == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (In(kProductOperators, type)) {
    int32_t line = GetTokenLine();
    ExpectToken(type, nullptr);
    ExpressionNode* right = ParseProductRest();
    return Combine(line, type, left.release(), right);
  }
  if (MayFollow(kAfterProduct, type)) return left.release();
  return SyntaxError();
}

ExpressionNode* ExpressionParser::ParseProductRest() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  // Nothing binds tighter than a product, so here, unlike in the looser chains, any binary
  // operator may follow the ")".
  ExpressionHolder operand(PeekTokenType() == kTokenLeftParen ? ParseParenthesisedOperand()
                                                              : ParsePrimary());
  if (operand == nullptr) return nullptr;
  int32_t type = PeekTokenType();
  if (In(kProductOperators, type)) {
    int32_t line = GetTokenLine();
    ExpectToken(type, nullptr);
    ExpressionNode* right = ParseProductRest();
    return Combine(line, type, operand.release(), right);
  }
  if (MayFollow(kAfterProduct, type)) return operand.release();
  return SyntaxError();
}

// ---- primaries ----

ExpressionNode* ExpressionParser::ParsePrimary() {
  int32_t type = PeekTokenType();
  bool sign = true;
  bool signed_primary = false;
  // Reached when the sign belongs to the operand, as in a - -5, where ParseSum has taken the first
  // minus. One sign is allowed, and only before a name or a constant: - -5, -(a) and a signed
  // EXISTS are syntax errors.
  if (type == kTokenPlus || type == kTokenMinus) {
    ExpectToken(type, nullptr);
    sign = type == kTokenPlus;
    signed_primary = true;
    type = PeekTokenType();
    if (type != kTokenIdentifier && type != kTokenConstant) return SyntaxError();
  }
  if (type == kTokenIdentifier) {
    Token* token = nullptr;
    if (!ExpectToken(kTokenIdentifier, &token)) return nullptr;
    // Line and name are taken out before the token is deleted. The name then belongs to this
    // method until it is handed on.
    int32_t line = token->line();
    char* name = static_cast<IdentifierToken*>(token)->TakeName();
    delete token;
    if (name == nullptr) return OutOfMemory();
    // A "(" makes the name a call whether or not such a function exists. Both methods take the
    // name over and release it on their failure paths too.
    if (PeekTokenType() == kTokenLeftParen) return ParseCall(name, line, sign);
    return ParseReference(name, line, sign, false);
  }
  if (type == kTokenConstant) {
    Token* token = nullptr;
    if (!ExpectToken(kTokenConstant, &token)) return nullptr;
    std::unique_ptr<Token> owned(token);
    auto* constant = static_cast<ConstantToken*>(token);
    // A sign stands only before a number; a minus negates it (a NONE stays NONE).
    if (signed_primary && !constant->value().IsNumeric()) return InvalidExpression(token->line());
    // The minus goes into the value itself, since a ConstantNode has no sign flag as references
    // and calls do.
    if (!sign) constant->value().Negate();
    ExpressionNode* node =
        new (std::nothrow) ConstantNode(token->line(), std::move(constant->value()));
    if (node == nullptr) return OutOfMemory();
    return node;
  }
  if (type == kTokenExists) {
    ExpectToken(kTokenExists, nullptr);
    int32_t line = 0;
    char* name = ExpectName(&line);
    if (name == nullptr) return nullptr;
    return ParseReference(name, line, true, true);
  }
  return SyntaxError();
}

// The index is a full expression, so it may hold operators, calls and further indexes. The caller
// has already seen the "[".
ExpressionNode* ExpressionParser::ParseIndex() {
  NestingScope scope(Enter(), this);
  if (!scope.entered()) return nullptr;
  ExpectToken(kTokenLeftBracket, nullptr);
  ExpressionHolder index(ParseExpression());
  if (index == nullptr || !ExpectToken(kTokenRightBracket, nullptr)) return nullptr;
  return index.release();
}

ExpressionNode* ExpressionParser::ParseReference(char* name, int32_t line, bool sign, bool exists) {
  // Owned from the first line on, so that an early return frees the name together with the parts
  // read so far.
  std::unique_ptr<char, void (*)(void*)> owned_name(name, std::free);
  ExpressionHolder index;
  ExpressionHolder attribute_index;
  std::unique_ptr<char, void (*)(void*)> attribute(nullptr, std::free);
  bool count = false;
  if (PeekTokenType() == kTokenLeftBracket) {
    index.reset(ParseIndex());
    if (index == nullptr) return nullptr;
  }
  if (PeekTokenType() == kTokenDot) {
    ExpectToken(kTokenDot, nullptr);
    attribute.reset(ExpectName(nullptr));
    if (attribute == nullptr) return nullptr;
    // Looked for only after an attribute. In name[1][2] the second "[" is not read here, and the
    // product level refuses it.
    if (PeekTokenType() == kTokenLeftBracket) {
      attribute_index.reset(ParseIndex());
      if (attribute_index == nullptr) return nullptr;
    }
  }
  if (PeekTokenType() == kTokenCount) {
    if (exists) return SyntaxError();  // EXISTS takes no "#"
    ExpectToken(kTokenCount, nullptr);
    count = true;
  }
  // What may follow a primary is checked by the product level that reads it.
  VariableRefNode* node =
      exists ? new (std::nothrow) ExistsNode(line, owned_name.get(), attribute.get(), index.get(),
                                             attribute_index.get())
             : new (std::nothrow) VariableRefNode(line, owned_name.get(), attribute.get(),
                                                  index.get(), attribute_index.get(), count, sign);
  if (node == nullptr) return OutOfMemory();
  // The node owns the parts now; without these releases they would be freed twice.
  owned_name.release();
  attribute.release();
  index.release();
  attribute_index.release();
  return node;
}

ExpressionNode* ExpressionParser::ParseCall(char* name, int32_t line, bool sign) {
  NestingScope scope(Enter(), this);
  std::unique_ptr<FunctionCallNode> call(new (std::nothrow) FunctionCallNode(line, name, sign));
  // The node has copied the name, cut to its limit, so the original is freed at once. This comes
  // before both checks so that neither return leaks it.
  std::free(name);
  if (!scope.entered()) return nullptr;
  if (call == nullptr) return OutOfMemory();
  ExpectToken(kTokenLeftParen, nullptr);
  // While this is above 0, MayFollow lets an expression end where the next one begins. It is a
  // count because calls nest: in f(g(a) b) it goes from 2 back to 1 after g, so b still starts an
  // argument of f. After the outermost ")" it is 0 and the rule ends.
  ++call_arguments_;
  struct ArgumentScope {
    int* depth;
    ~ArgumentScope() { --*depth; }
  } arguments{&call_arguments_};
  while (true) {
    int32_t type = PeekTokenType();
    // Tested at the start of each round, so f() gives a call without arguments and f(a,) one with
    // a single argument.
    if (type == kTokenRightParen) {
      ExpectToken(kTokenRightParen, nullptr);
      return call.release();
    }
    if (!In(kStarters, type)) {
      // A call without its ")": the end of the text, "%>" or any token that begins no
      // argument. After a lexical failure its error stands.
      if (lexer_ != nullptr && lexer_->failed()) return nullptr;
      return InvalidExpression(line);
    }
    ExpressionNode* argument = ParseExpression();
    if (argument == nullptr) return nullptr;
    // A refused argument has been deleted by AddArgument already, and the call with its earlier
    // arguments goes with its holder.
    if (!call->AddArgument(argument)) return OutOfMemory();
    // Takes at most one comma. In f(a,,b) the second one begins no argument, so the next round
    // refuses the call.
    if (PeekTokenType() == kTokenComma) ExpectToken(kTokenComma, nullptr);
  }
}

}  // namespace dv
