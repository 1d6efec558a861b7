// The tree that the expression translator builds: binary operators, "not", name references
// and literals. Each node knows its static type and writes itself as JavaScript (the
// emitters live in js_emission.cc). Nodes own their children.
#pragma once

#include <memory>
#include <string>

#include "designer/translator_tokens.h"

namespace dv {

class ExpressionTranslator;
class JsNameBinding;
class StringBuilder;

enum TranslatorNodeKind : int {
  kNodeBinary = 7,
  kNodeName = 8,
  kNodeLiteral = 9,
  kNodeNot = 10,
};

class TranslatorNode {
 public:
  virtual ~TranslatorNode() = default;
  // The static type (expression_types.h); computed once and kept, because a name's type
  // may ask the database.
  int GetType(ExpressionTranslator& translator);
  virtual int Kind() const = 0;
  // Appends the lines that create the temporaries the expression needs ("  _tmpN=...;"
  // CR LF), operands first; true on success.
  [[nodiscard]] virtual bool EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) = 0;
  // Appends the JavaScript expression; run after EmitPrelude on the same tree.
  virtual bool EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) = 0;

  // The temporary that this node's prelude assigned (0 when none).
  int temporary = 0;

 protected:
  virtual int ComputeType(ExpressionTranslator& translator) = 0;

 private:
  int type_ = 0;
};

class TranslatorBinaryNode : public TranslatorNode {
 public:
  TranslatorBinaryNode(std::unique_ptr<TranslatorNode> left, int op,
                       std::unique_ptr<TranslatorNode> right)
      : left(std::move(left)), right(std::move(right)), op(op) {}
  int Kind() const override { return kNodeBinary; }
  bool EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) override;
  bool EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) override;

  std::unique_ptr<TranslatorNode> left;
  std::unique_ptr<TranslatorNode> right;
  int op;

 protected:
  int ComputeType(ExpressionTranslator& translator) override;
};

class TranslatorNotNode : public TranslatorNode {
 public:
  explicit TranslatorNotNode(std::unique_ptr<TranslatorNode> operand)
      : operand(std::move(operand)) {}
  int Kind() const override { return kNodeNot; }
  bool EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) override;
  bool EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) override;

  std::unique_ptr<TranslatorNode> operand;

 protected:
  int ComputeType(ExpressionTranslator& translator) override;
};

// A name reference: name, attribute after the dot, two indices, the count mark "#" and the
// sign; the binding (not owned) when one names it.
class HTDHodnota : public TranslatorNode {
 public:
  explicit HTDHodnota(std::string name) : name(std::move(name)) {}
  int Kind() const override { return kNodeName; }
  bool EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) override;
  bool EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) override;

  std::string name;
  std::string attribute;
  const JsNameBinding* binding = nullptr;
  std::unique_ptr<TranslatorNode> first_index;
  std::unique_ptr<TranslatorNode> second_index;
  bool count_mark = false;
  int sign = 1;  // 0 when a minus preceded the name

 protected:
  int ComputeType(ExpressionTranslator& translator) override;
};

// A literal; a sign before a number is applied to its value.
class TranslatorLiteralNode : public TranslatorNode {
 public:
  explicit TranslatorLiteralNode(TranslatorValue value) : value(std::move(value)) {}
  int Kind() const override { return kNodeLiteral; }
  bool EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) override;
  bool EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) override;

  TranslatorValue value;

 protected:
  int ComputeType(ExpressionTranslator&) override { return value.type; }
};

// The static type of an operator over operands of the types `left` and `right` (right 0 for
// "not"): the translator's type table.
int InferOperatorType(int left, int op, int right);

}  // namespace dv
