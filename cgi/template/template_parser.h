// TemplateParser: reads an HTD template into a tree of template nodes, and a lone HTD
// expression into a tree of expression nodes, by recursive descent over the lexer's tokens.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "common/object_base.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class ExpressionNode;
class RequestLog;
class StatementList;
class TemplateLexer;
class TemplateNode;
class Token;

// The syntax of the template language:
// - a template is a block of HTML text, citations <% e %> and <% e; mode %>, labels <%:name%>
//   and the statements if/elseif/else/endif, begindetail/else/enddetail, for/endfor and
//   include; a block ends at the closing word of any open statement, and the statement that
//   owns it checks the word;
// - expressions, loosest first: or, and, not (prefix, once), one comparison, sums, products,
//   primaries. Chains of one level nest to the right (a - b - c is a - (b - c)); a
//   parenthesised operand of a chain is complete at its ")"; after a parenthesised lead
//   only the one chain that follows it is read ((a + b) * c + d fails at "+").
//
// The log, the error record, the connection and the resolver are borrowed; the resolver is
// handed to the lexer and to every error report. A failed parse gives null after its error
// was reported (the first error wins) and no page is built from a part of a template:
// a lexical failure fails the whole parse. Trees returned belong to the caller.
class TemplateParser : public ObjectBase {
 public:
  TemplateParser(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                 CitationResolver* resolver);
  ~TemplateParser() override;
  TemplateParser(const TemplateParser&) = delete;
  TemplateParser& operator=(const TemplateParser&) = delete;

  // Destroys the current lexer and zeroes the counters; every parse begins with it.
  void Reset();

  // Parses the stored text of WWW object `number`. On success the out places receive the
  // text of its connector blocks (kernel memory, freed by the caller with KernelFree; null
  // without blocks) and the line on which the first block began (0 without); on failure
  // null and 0.
  StatementList* ParseObject(const char* object_name, DvNumber number, char** connector_text,
                             int32_t* connector_line);
  // The same over a template text (tests, benchmarks, templates not from the catalogue).
  StatementList* ParseTemplateText(const char* text, char** connector_text,
                                   int32_t* connector_line);
  // Parses at most `max_length` characters of `text` (0: all of it) as one expression on
  // line `line`: the text with " %>" appended is read in the expression state. An
  // expression followed by ")" or "," in the text is the expression alone.
  ExpressionNode* ParseExpressionText(const char* text, uint32_t max_length, int32_t line);

  // The lexer's operations on the current lexer; 0 when there is none.
  int32_t PeekTokenType();
  int ExpectToken(int32_t wanted, Token** out);
  int32_t GetTokenLine();

 private:
  StatementList* ParseWholeTemplate(char** connector_text, int32_t* connector_line);
  StatementList* ParseBlock();
  TemplateNode* ParseCitation();
  TemplateNode* ParseIf();
  TemplateNode* ParseElseIfChain();
  TemplateNode* ParseDetail();
  TemplateNode* ParseFor();
  TemplateNode* ParseInclude();
  // An identifier token's name (from malloc), or null after the error.
  char* ExpectName(int32_t* line);
  // Reports error 60 at the current token's line; always null.
  ExpressionNode* SyntaxError();
  ExpressionNode* InvalidExpression(int32_t line);
  ExpressionNode* OutOfMemory();

  // ---- Expressions (template_parser_expression.cc) ----
  ExpressionNode* ParseExpression();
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
  bool Enter();
  void Leave() { --nesting_; }
  class NestingScope;

  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  TemplateLexer* lexer_ = nullptr;
  int32_t open_ifs_ = 0;
  int32_t open_details_ = 0;
  int32_t open_fors_ = 0;
  CitationResolver* resolver_;
  int nesting_ = 0;
  int call_arguments_ = 0;
};

}  // namespace dv
