// The expression nodes: construction, their one-line dumps, and the evaluation of
// constants, references, EXISTS and calls (operators have a file of their own).
#include "cgi/expression/expression_nodes.h"

#include <cstdlib>
#include <cstring>

#include "cgi/diag/error_record.h"
#include "cgi/expression/builtin_functions.h"
#include "cgi/expression/citation_lookup.h"
#include "cgi/expression/expression_values.h"
#include "cgi/run/citation_resolver.h"
#include "common/letters.h"

namespace dv {

void DumpExpression(const ExpressionNode* node, std::string* out) {
  if (node == nullptr) {
    out->append("(null)");
    return;
  }
  node->Dump(out);
}

// ---- OperatorNode ----

OperatorNode::~OperatorNode() {
  // The node owns both operands. For NOT the right one is null, which delete accepts.
  delete left_;
  delete right_;
}

void OperatorNode::Dump(std::string* out) const {
  out->append("(");
  // NOT has no right operand, so its dump ends after the left one; going on would print "(null)"
  // for the missing side.
  if (op_ == kTokenNot) {
    out->append(" ");
    out->append(TokenTypeName(op_));
    out->append(" ");
    DumpExpression(left_, out);
    return;
  }
  DumpExpression(left_, out);
  out->append(" ");
  out->append(TokenTypeName(op_));
  out->append(" ");
  DumpExpression(right_, out);
  out->append(")");
}

// Comparisons and logical operators are Boolean whatever their operands hold. For arithmetic,
// callers must evaluate to learn the type.
ExpressionType OperatorNode::StaticType() const {
  switch (op_) {
    case kTokenLess:
    case kTokenLessEqual:
    case kTokenGreater:
    case kTokenGreaterEqual:
    case kTokenEqual:
    case kTokenNotEqual:
    case kTokenContains:
    case kTokenPrefix:
    case kTokenSimilar:
    case kTokenAnd:
    case kTokenOr:
    case kTokenNot:
      return kExprBoolean;
    default:
      return kExprError;  // depends on the operands' values
  }
}

// ---- VariableRefNode and ExistsNode ----

VariableRefNode::VariableRefNode(int32_t line, char* name, char* attribute, ExpressionNode* index,
                                 ExpressionNode* attribute_index, bool count, bool sign)
    : ExpressionNode(line),
      name_(name),
      attribute_(attribute),
      index_(index),
      attribute_index_(attribute_index),
      count_(count),
      sign_(sign) {
  // Worked out once here, since the name does not change afterwards and a reference in a detail
  // section may be evaluated once per row.
  name_is_pseudo_ = IsPseudoAttribute(name_);
}

VariableRefNode::~VariableRefNode() {
  // The two names come from malloc and need free, while the index expressions are nodes and need
  // delete.
  std::free(name_);
  std::free(attribute_);
  delete index_;
  delete attribute_index_;
}

// Shared by the dumps of references and of EXISTS. The full form is name[index].attribute[index]#.
// The attribute index is printed only along with an attribute, and the sign is not shown at all.
void VariableRefNode::DumpReference(std::string* out) const {
  out->append(name());
  if (index_ != nullptr) {
    out->append("[");
    index_->Dump(out);
    out->append("]");
  }
  if (has_attribute()) {
    out->append(".");
    out->append(attribute());
    if (attribute_index_ != nullptr) {
      out->append("[");
      attribute_index_->Dump(out);
      out->append("]");
    }
  }
  if (count_) out->append("#");
}

void VariableRefNode::Dump(std::string* out) const {
  DumpReference(out);
}

int VariableRefNode::Evaluate(Variable** out, CitationResolver& resolver, int* origin,
                              ErrorRecord* errors) const {
  *out = nullptr;
  // Stands in when the caller wants no origin, so the resolver is handed a valid pointer either
  // way. `errors` is not passed on: the resolver reports through its own record.
  int ignored = 0;
  return resolver.Resolve(*this, out, origin != nullptr ? origin : &ignored);
}

void ExistsNode::Dump(std::string* out) const {
  out->append("EXISTS ");
  DumpReference(out);
}

int ExistsNode::Evaluate(Variable** out, CitationResolver& resolver, int* origin,
                         ErrorRecord* errors) const {
  *out = nullptr;
  int ignored = 0;
  // The status that the resolver gives for EXISTS travels back to the caller in the place of the
  // origin.
  return resolver.Exists(*this, out, origin != nullptr ? origin : &ignored);
}

// ---- ConstantNode ----

void ConstantNode::Dump(std::string* out) const {
  out->append("const ");
  out->append(ExpressionTypeName(value_.type()));
  out->append(" ");
  out->append(value_.NodeDumpText());
  out->append(" ");
}

int ConstantNode::Evaluate(Variable** out, CitationResolver& resolver, int* origin,
                           ErrorRecord* errors) const {
  *out = nullptr;
  // This is the type of a default or moved-from value, which has nothing to evaluate.
  if (value_.type() == kExprError) {
    if (errors != nullptr) errors->ReportInvalidExpression(line(), &resolver);
    return 0;
  }
  // Held locally until the value is complete, so that the early returns below leave `*out` null.
  VariableHolder result(NewResultVariable(" ", errors));
  if (result == nullptr) return 0;
  TypedValue& value = result->value();
  // Used for BigInt, which is appended as two halves. Unsigned, so the shift brings in no sign
  // bits: -2 gives low 0xFFFFFFFE and high -1.
  auto bits = static_cast<uint64_t>(value_.big());
  int ok = 1;
  switch (value_.type()) {
    case kExprBoolean:
      ok = value.AppendBoolean(errors, value_.byte());
      break;
    case kExprTinyInt:
      // The payload is kept as an unsigned byte, and the cast restores the sign: 0xFF becomes -1
      // and the NONE pattern 0x80 becomes -128.
      ok = value.AppendTinyInt(errors, static_cast<int8_t>(value_.byte()));
      break;
    case kExprShort:
      ok = value.AppendShort(errors, value_.short_value());
      break;
    case kExprInteger:
      ok = value.AppendInteger(errors, value_.integer());
      break;
    case kExprBigInt:
      ok =
          value.AppendBigInt(errors, static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32));
      break;
    case kExprMoney:
      ok = value.AppendMoney(errors, value_.money().low, value_.money().high);
      break;
    case kExprReal:
      ok = value.AppendReal(errors, value_.real());
      break;
    case kExprDate:
      // Dates, times and timestamps share one 32-bit payload, so the kind passed along is what
      // tells them apart.
      ok = value.AppendDateTime(errors, value_.integer(), ValueKind::kDate);
      break;
    case kExprTime:
      ok = value.AppendDateTime(errors, value_.integer(), ValueKind::kTime);
      break;
    case kExprTimestamp:
      ok = value.AppendDateTime(errors, value_.integer(), ValueKind::kTimestamp);
      break;
    case kExprString:
      ok = value.SetString(errors, value_.text(), 0, false);
      break;
    case kExprBlob:
      ok = value.SetBlob(errors, value_.bytes(), value_.count(), value_.count());
      break;
    default:
      ok = 0;
      break;
  }
  if (!ok) return 0;
  // A NONE constant stays the NONE of its own type; numbers take the smallest kind (the
  // literal 5 is a TinyInt) and decimal literals become Money where the kernel accepts them.
  if (!value_.IsNone()) {
    if (value.IsInteger()) value.NarrowInteger();
    if (value.kind() == ValueKind::kReal) value.RealToMoney();
  }
  // Written only on success; after a failure the caller's origin is as it was.
  if (origin != nullptr) *origin = kOriginConstant;
  *out = result.release();
  return 1;
}

// ---- FunctionCallNode ----

FunctionCallNode::FunctionCallNode(int32_t line, const char* name, bool sign)
    : ExpressionNode(line), sign_(sign), arguments_(kArgumentListInitial, kArgumentListGrowth) {
  // Without a name the zero-filled buffer stays, and name() answers "".
  if (name == nullptr) return;
  // The buffer has one byte more than the limit, which leaves room for the terminator even when
  // the name is cut at its full length.
  size_t length = CutUtf8(name, kFunctionNameMax);
  std::memcpy(name_, name, length);
  name_[length] = '\0';
}

bool FunctionCallNode::AddArgument(ExpressionNode* argument) {
  // A negative answer means that the list could not grow. The argument is deleted here, so the
  // caller must not touch it after either result.
  if (arguments_.Add(argument) < 0) {
    delete argument;
    return false;
  }
  return true;
}

void FunctionCallNode::Dump(std::string* out) const {
  // The flag is true for a call as written, so a negated one is dumped with a leading minus, as in
  // "- name(a,b) ".
  if (!sign_) out->append("- ");
  out->append(name_);
  out->append("(");
  for (int i = 0; i < arguments_.Count(); ++i) {
    if (i > 0) out->append(",");
    DumpExpression(arguments_.At(i), out);
  }
  out->append(") ");
}

int FunctionCallNode::Evaluate(Variable** out, CitationResolver& resolver, int* origin,
                               ErrorRecord* errors) const {
  *out = nullptr;
  // The whole node is handed over with its arguments still unevaluated, and the sign is there for
  // the function code to read. An unknown name comes to light only at this point.
  return CallBuiltinFunction(*this, resolver, errors, out, origin);
}

}  // namespace dv
