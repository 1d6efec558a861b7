// ExpressionTranslator: reads one HTD expression inside dvcedit without evaluating it. It
// works out the expression's static type (the designer's checks of conditions), builds a
// tree from which the form wizards write JavaScript, and checks that a text is a constant of
// a wanted type. It reads a subset of the template expression language with a lexer and a
// recursive-descent parser of its own; operator chains nest to the right.
//
// Names are typed through the connector's components (SQL statement result columns and
// GetVariable aliases) and through the caller's JsNameBinding list. Every entry point sets
// the translator's state anew, so one translator serves any number of calls; it borrows the
// component list, bindings, connector and texts for the duration of a call (and, for a tree
// handed out by ParseToTree, while the caller asks that tree for types and JavaScript).
#pragma once

#include <memory>
#include <string>

#include "designer/connector_component.h"
#include "designer/js_name_binding.h"
#include "designer/translator_nodes.h"
#include "designer/translator_tokens.h"

namespace dv {

class Connector;

// The translator's error codes; the first error of a call is kept.
enum TranslatorError : int {
  kTranslatorOk = 0,
  kTranslatorUnexpectedToken = 1,  // also: text left behind the expression
  kTranslatorOutOfMemory = 2,
  kTranslatorLexicalError = 3,  // also: a number, date or time out of range
  kTranslatorNoTokenToConsume = 4,
  kTranslatorNoToken = 5,
  kTranslatorUnclosedString = 6,
  kTranslatorTooDeep = 7,  // nested deeper than the translator's limit
};

class ExpressionTranslator {
 public:
  ExpressionTranslator() = default;
  virtual ~ExpressionTranslator();
  ExpressionTranslator(const ExpressionTranslator&) = delete;
  ExpressionTranslator& operator=(const ExpressionTranslator&) = delete;

  // The static type of `text` (expression_types.h). 9 with `*consumed` unwritten when the
  // component list or the text is null. Otherwise *consumed (when given) receives the offset
  // just behind the last token read (after a lexical error: where the lexer stopped). The
  // expression must end where the text ends. `cursors` is a double-NUL list of SQL
  // statement names whose columns bare names may be (null or empty: none).
  int GetExpressionType(void* owner, const ComponentArray* components, Connector* connector,
                        const JsBindingArray* bindings, const char* cursors, const char* text,
                        int* consumed);

  // The same; when the type is neither 8 nor 9 the tree goes to *tree and the caller owns
  // it (and keeps the borrowed lists alive while it uses the tree). Else *tree is untouched.
  int ParseToTree(void* owner, const ComponentArray* components, Connector* connector,
                  const JsBindingArray* bindings, const char* cursors, const char* text,
                  int* consumed, std::unique_ptr<TranslatorNode>* tree);

  // True when `text` is an expression of `wanted` type without any name lookups (an
  // integer also passes for a wanted real).
  bool CheckExpressionType(const char* text, int wanted);

  // The type of a name reference (the lookup order of the translator).
  int InferNameType(HTDHodnota& node);

  int error() const { return error_; }
  void* owner() const { return owner_; }

 private:
  struct Call;
  int Run(void* owner, const ComponentArray* components, Connector* connector,
          const JsBindingArray* bindings, const char* cursors, const char* text, int* consumed,
          std::unique_ptr<TranslatorNode>* tree);

  void SetError(int code) {
    if (error_ == kTranslatorOk) error_ = code;
  }
  // Lexer.
  int ReadToken();
  int ReadNumber();
  int ReadWord();
  bool MakeLiteral(TranslatorValue value);
  // Token access.
  int PeekToken();
  bool AcceptToken(int kind, std::unique_ptr<TranslatorToken>* token);
  // Parser rules; each answers a new node or null after recording an error.
  std::unique_ptr<TranslatorNode> ParseExpression();
  std::unique_ptr<TranslatorNode> ParseGroup();
  std::unique_ptr<TranslatorNode> ParseOr();
  std::unique_ptr<TranslatorNode> ParseAnd();
  std::unique_ptr<TranslatorNode> ParseNot();
  std::unique_ptr<TranslatorNode> ParseComparison();
  std::unique_ptr<TranslatorNode> ParsePlusMinus();
  std::unique_ptr<TranslatorNode> ParseMulDivMod();
  std::unique_ptr<TranslatorNode> ParsePrimary();
  // The rest of a chain of one operator level after its first operand, from the operator
  // on: which tokens continue the chain, how its operands are parsed, and which tokens may
  // follow it (null: the chain ends at any other token).
  struct ChainLevel {
    bool (*continues)(int kind);
    std::unique_ptr<TranslatorNode> (ExpressionTranslator::*operand)();
    bool (*may_follow)(int kind);
  };
  static const ChainLevel kOrChain, kAndChain, kPlusMinusChain, kMulDivModChain;
  std::unique_ptr<TranslatorNode> ParseChainRest(const ChainLevel& level);
  std::unique_ptr<TranslatorNode> Unexpected();
  // A binary node of two operands (null when either is null; error 2 when memory runs out).
  std::unique_ptr<TranslatorNode> Binary(std::unique_ptr<TranslatorNode> left, int op,
                                         std::unique_ptr<TranslatorNode> right);
  // Counts one nesting level (the caller's guard leaves it); false beyond the limit.
  bool Enter();

  int error_ = kTranslatorOk;
  std::unique_ptr<TranslatorToken> held_;
  const ComponentArray* components_ = nullptr;
  const JsBindingArray* bindings_ = nullptr;
  Connector* connector_ = nullptr;
  const char* start_ = nullptr;
  const char* cursor_ = nullptr;
  const char* cursors_ = nullptr;
  void* owner_ = nullptr;
  int depth_ = 0;
};

}  // namespace dv
