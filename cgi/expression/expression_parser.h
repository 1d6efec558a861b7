// ExpressionParser: reads a lone HTD expression into a tree of expression nodes, by
// recursive descent over the lexer's tokens; the template parser reads the expressions of
// its statements through it, and the connector its conditions and assigned expressions.
#pragma once

#include <cstdint>
#include <string_view>

#include "cgi/diag/kernel_access.h"
#include "cgi/expression/template_lexer.h"
#include "common/object_base.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class ExpressionNode;
class RequestLog;
class Token;

// Expressions, loosest first: or, and, not (prefix, once), one comparison, sums, products,
// primaries. Chains of one level nest to the right (a - b - c is a - (b - c)); a
// parenthesised operand of a chain is complete at its ")"; after a parenthesised lead only
// the one chain that follows it is read ((a + b) * c + d fails at "+").
//
// The log, the error record, the connection and the resolver are borrowed; the resolver is
// handed to the lexer and to every error report. A failed parse gives null after its error
// was reported (the first error wins). Trees returned belong to the caller.
class ExpressionParser : public ObjectBase {
 public:
  ExpressionParser(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                   CitationResolver* resolver);
  ~ExpressionParser() override;
  ExpressionParser(const ExpressionParser&) = delete;
  ExpressionParser& operator=(const ExpressionParser&) = delete;

  // Destroys the current lexer and zeroes the counters; every parse begins with it.
  virtual void Reset();

  // Parses at most `max_length` characters of `text` (0: all of it) as one expression on
  // line `line`: the text with " %>" appended is read in the expression state. An
  // expression followed by ")" or "," in the text is the expression alone.
  ExpressionNode* ParseExpressionText(const char* text, uint32_t max_length, int32_t line);
  // The same over the characters of `text` up to its first NUL, if any.
  ExpressionNode* ParseExpressionText(std::string_view text, int32_t line);

  // The lexer's operations on the current lexer; 0 when there is none.
  int32_t PeekTokenType() { return lexer_ != nullptr ? lexer_->PeekTokenType() : 0; }
  int ExpectToken(int32_t wanted, Token** out);
  int32_t GetTokenLine();

 protected:
  ExpressionNode* ParseExpression();
  // An identifier token's name (from malloc), or null after the error.
  char* ExpectName(int32_t* line);
  // Reports error 60 at the current token's line; always null.
  ExpressionNode* SyntaxError();
  ExpressionNode* InvalidExpression(int32_t line);
  ExpressionNode* OutOfMemory();

  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  TemplateLexer* lexer_ = nullptr;
  CitationResolver* resolver_;

 private:
  ExpressionNode* ParseParenthesisedLead();
  ExpressionNode* ParseParenthesisedOperand();
  ExpressionNode* ParseOr();
  ExpressionNode* ParseOrRest();
  ExpressionNode* ParseAnd();
  ExpressionNode* ParseAndRest();
  ExpressionNode* ParseNot();
  ExpressionNode* ParseComparison();
  ExpressionNode* ParseComparisonRight();
  ExpressionNode* ParseSum();
  ExpressionNode* ParseSumRest();
  ExpressionNode* ParseProduct();
  ExpressionNode* ParseProductRest();
  ExpressionNode* ParsePrimary();
  ExpressionNode* ParseCall(char* name, int32_t line, bool sign);
  ExpressionNode* ParseReference(char* name, int32_t line, bool sign, bool exists);
  ExpressionNode* ParseIndex();
  // A node of `op` over the operands (either may be null after an error): null when either
  // is missing (both are deleted) or memory runs short.
  ExpressionNode* Combine(int32_t line, int32_t op, ExpressionNode* left, ExpressionNode* right);
  // Whether `type` may follow an operand at `level` (or ends an argument of a call).
  bool MayFollow(int level, int32_t type) const;
  // Enters one level of expression nesting; false after error 72 beyond the limit.
  [[nodiscard]] bool Enter();
  void Leave() { --nesting_; }
  class NestingScope;

  int nesting_ = 0;
  int call_arguments_ = 0;
};

}  // namespace dv
