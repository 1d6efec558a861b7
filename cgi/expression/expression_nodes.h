// The expression nodes of the HTD template language: operators, references, EXISTS,
// constants and calls of the built-in functions, each evaluated against a CitationResolver.
#pragma once

#include <cstdint>
#include <string>

#include "cgi/expression/constant_value.h"
#include "cgi/expression/template_limits.h"
#include "cgi/expression/template_node.h"
#include "cgi/expression/token_type.h"
#include "common/pointer_array.h"

namespace dv {

// An expression: a template node whose Execute does nothing. Evaluate gives a new Variable
// (the caller owns and deletes it) and its ValueOrigin; on failure it answers 0 after
// reporting the error with the node's line and the resolver as the error's context, and
// `*out` stays null.
class ExpressionNode : public TemplateNode {
 public:
  using TemplateNode::TemplateNode;
  int Execute(PageWriter& output, TemplateContext& context) override { return 1; }
  // The type known without evaluating (0 when unknown).
  virtual ExpressionType StaticType() const { return kExprError; }
  virtual int Evaluate(Variable** out, CitationResolver& resolver, int* origin,
                       ErrorRecord* errors) const = 0;
};

using ExpressionArray = ObjectArray<ExpressionNode>;

// A unary (NOT: no right operand) or binary operator; chains nest to the right.
class OperatorNode : public ExpressionNode {
 public:
  // Takes the operands (the right one may be null).
  OperatorNode(int32_t line, TokenType op, ExpressionNode* left, ExpressionNode* right)
      : ExpressionNode(line), left_(left), right_(right), op_(op) {}
  ~OperatorNode() override;
  int Kind() const override { return kNodeOperator; }
  void Dump(std::string* out) const override;
  ExpressionType StaticType() const override;
  int Evaluate(Variable** out, CitationResolver& resolver, int* origin,
               ErrorRecord* errors) const override;

  TokenType op() const { return op_; }
  const ExpressionNode* left() const { return left_; }
  const ExpressionNode* right() const { return right_; }

 private:
  int EvaluateNot(Variable** out, CitationResolver& resolver, int* origin,
                  ErrorRecord* errors) const;

  ExpressionNode* left_;
  ExpressionNode* right_;
  TokenType op_;
};

// A citation of a name: name, optionally [index], .attribute, [attribute index], "#", and a
// sign (stored as a flag: 1 as written, 0 negated).
class VariableRefNode : public ExpressionNode {
 public:
  // Takes `name` and `attribute` (from malloc; a null attribute means none) and the index
  // expressions (may be null).
  VariableRefNode(int32_t line, char* name, char* attribute, ExpressionNode* index,
                  ExpressionNode* attribute_index, bool count, bool sign);
  ~VariableRefNode() override;
  int Kind() const override { return kNodeVariableRef; }
  void Dump(std::string* out) const override;
  int Evaluate(Variable** out, CitationResolver& resolver, int* origin,
               ErrorRecord* errors) const override;

  const char* name() const { return name_ != nullptr ? name_ : ""; }
  // "" without an attribute.
  const char* attribute() const { return attribute_ != nullptr ? attribute_ : ""; }
  bool has_attribute() const { return attribute_ != nullptr && attribute_[0] != '\0'; }
  const ExpressionNode* index() const { return index_; }
  const ExpressionNode* attribute_index() const { return attribute_index_; }
  bool count() const { return count_; }
  // True as written, false when a minus stands before the name.
  bool sign() const { return sign_; }
  // Whether the name is CurrentRecord, TotalCount or Offset (without regard to case).
  bool name_is_pseudo() const { return name_is_pseudo_; }

  // Where this reference's attribute stands in the answers it was last looked up in, so
  // that a citation in a detail section finds its column once, not once per row. An entry
  // is valid for the answer and descriptor it names; `index` -1 means the answer has no
  // such attribute. Owned by the lookup (citation_lookup.cc).
  struct AttributeCache {
    const void* answer = nullptr;
    const void* descriptor = nullptr;
    int count = 0;
    int index = -1;
  };
  AttributeCache* attribute_cache() const { return cache_; }
  // The next entry to replace.
  int NextCacheSlot() const {
    int slot = cache_next_;
    cache_next_ = (cache_next_ + 1) % kAttributeCacheSize;
    return slot;
  }
  static constexpr int kAttributeCacheSize = 2;

 protected:
  void DumpReference(std::string* out) const;

 private:
  mutable AttributeCache cache_[kAttributeCacheSize];
  mutable int cache_next_ = 0;
  bool name_is_pseudo_ = false;
  char* name_;
  char* attribute_;
  ExpressionNode* index_;
  ExpressionNode* attribute_index_;
  bool count_;
  bool sign_;
};

// EXISTS of a reference: a Boolean instead of a missing-value error.
class ExistsNode : public VariableRefNode {
 public:
  ExistsNode(int32_t line, char* name, char* attribute, ExpressionNode* index,
             ExpressionNode* attribute_index)
      : VariableRefNode(line, name, attribute, index, attribute_index, false, true) {}
  int Kind() const override { return kNodeExists; }
  void Dump(std::string* out) const override;
  ExpressionType StaticType() const override { return kExprBoolean; }
  int Evaluate(Variable** out, CitationResolver& resolver, int* origin,
               ErrorRecord* errors) const override;
};

// A constant; its value moved in from the token.
class ConstantNode : public ExpressionNode {
 public:
  ConstantNode(int32_t line, ConstantValue value)
      : ExpressionNode(line), value_(std::move(value)) {}
  int Kind() const override { return kNodeConstant; }
  void Dump(std::string* out) const override;
  ExpressionType StaticType() const override { return value_.type(); }
  int Evaluate(Variable** out, CitationResolver& resolver, int* origin,
               ErrorRecord* errors) const override;

  const ConstantValue& value() const { return value_; }

 private:
  ConstantValue value_;
};

// A call of a built-in function; whether the name is one is checked when it is evaluated.
class FunctionCallNode : public ExpressionNode {
 public:
  // `name` is cut to 18 characters (never inside a UTF-8 sequence).
  FunctionCallNode(int32_t line, const char* name, bool sign);
  int Kind() const override { return kNodeFunctionCall; }
  void Dump(std::string* out) const override;
  int Evaluate(Variable** out, CitationResolver& resolver, int* origin,
               ErrorRecord* errors) const override;

  // Takes `argument`: true, or false when the list cannot grow (the argument is deleted).
  [[nodiscard]] bool AddArgument(ExpressionNode* argument);
  const char* name() const { return name_; }
  bool sign() const { return sign_; }
  const ExpressionArray& arguments() const { return arguments_; }

 private:
  bool sign_;
  char name_[kFunctionNameMax + 1] = {};
  ExpressionArray arguments_;
};

// Appends the dump of `node` ("(null)" for none).
void DumpExpression(const ExpressionNode* node, std::string* out);

}  // namespace dv
