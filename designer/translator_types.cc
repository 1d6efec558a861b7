// Static types of the translator's nodes: the operator type table.
#include <iterator>

#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "designer/translator_nodes.h"

namespace dv {
namespace {

constexpr uint64_t Bit(int kind) {
  return uint64_t{1} << kind;
}

constexpr uint64_t kArithmetic = Bit(kTokPlus) | Bit(kTokMinus) | Bit(kTokTimes) | Bit(kTokDivide);
constexpr uint64_t kComparisons = Bit(kTokLess) | Bit(kTokLessEqual) | Bit(kTokGreater) |
                                  Bit(kTokGreaterEqual) | Bit(kTokEqual) | Bit(kTokNotEqual);
constexpr uint64_t kTextTests = Bit(kTokContains) | Bit(kTokPrefix) | Bit(kTokSimilar);

struct TypeRow {
  uint64_t operators;
  int left;
  int right;
  int result;
};

// The first row that matches gives the result; no row gives 9.
constexpr TypeRow kTypeRows[] = {
    {kArithmetic, kTypeInteger, kTypeInteger, kTypeInteger},
    {kArithmetic, kTypeInteger, kTypeReal, kTypeReal},
    {kArithmetic, kTypeReal, kTypeInteger, kTypeReal},
    {kArithmetic, kTypeReal, kTypeReal, kTypeReal},
    {Bit(kTokModulo) | Bit(kTokIntegerDivide), kTypeInteger, kTypeInteger, kTypeInteger},
    {Bit(kTokPlus), kTypeDate, kTypeInteger, kTypeDate},
    {Bit(kTokPlus), kTypeInteger, kTypeDate, kTypeDate},
    {Bit(kTokPlus), kTypeTime, kTypeInteger, kTypeTime},
    {Bit(kTokPlus), kTypeInteger, kTypeTime, kTypeTime},
    {Bit(kTokPlus), kTypeTimestamp, kTypeInteger, kTypeTimestamp},
    {Bit(kTokPlus), kTypeInteger, kTypeTimestamp, kTypeTimestamp},
    {Bit(kTokPlus), kTypeString, kTypeString, kTypeString},
    {Bit(kTokMinus), kTypeDate, kTypeInteger, kTypeDate},
    {Bit(kTokMinus), kTypeDate, kTypeDate, kTypeInteger},  // days
    {Bit(kTokMinus), kTypeTime, kTypeInteger, kTypeTime},
    {Bit(kTokMinus), kTypeTime, kTypeTime, kTypeInteger},  // milliseconds
    {Bit(kTokMinus), kTypeTimestamp, kTypeInteger, kTypeTimestamp},
    {Bit(kTokMinus), kTypeTimestamp, kTypeTimestamp, kTypeInteger},  // seconds
    {kComparisons, kTypeInteger, kTypeInteger, kTypeBool},
    {kComparisons, kTypeInteger, kTypeReal, kTypeBool},
    {kComparisons, kTypeReal, kTypeInteger, kTypeBool},
    {kComparisons, kTypeReal, kTypeReal, kTypeBool},
    {kComparisons, kTypeDate, kTypeDate, kTypeBool},
    {kComparisons, kTypeTime, kTypeTime, kTypeBool},
    {kComparisons, kTypeTimestamp, kTypeTimestamp, kTypeBool},
    {kComparisons, kTypeString, kTypeString, kTypeBool},
    {kTextTests, kTypeString, kTypeString, kTypeBool},
    {Bit(kTokAnd) | Bit(kTokOr), kTypeBool, kTypeBool, kTypeBool},
};

}  // namespace

int InferOperatorType(int left, int op, int right) {
  if (left == 0 || op < kTokPlus || op > kTokIntegerDivide || op == 26) return kTypeError;
  if (right == 0) {  // not
    if (left == kTypeBool) return kTypeBool;
    return left == kTypeUnknownName ? kTypeUnknownName : kTypeError;
  }
  if (left == kTypeUnknownName || right == kTypeUnknownName) return kTypeUnknownName;
  for (const TypeRow& row : kTypeRows) {
    if ((row.operators & Bit(op)) != 0 && row.left == left && row.right == right) {
      return row.result;
    }
  }
  return kTypeError;
}

int TranslatorNode::GetType(ExpressionTranslator& translator) {
  if (type_ == 0) type_ = ComputeType(translator);
  return type_;
}

int TranslatorBinaryNode::ComputeType(ExpressionTranslator& translator) {
  if (!left || !right) return kTypeError;
  return InferOperatorType(left->GetType(translator), op, right->GetType(translator));
}

int TranslatorNotNode::ComputeType(ExpressionTranslator& translator) {
  if (!operand) return kTypeError;
  return InferOperatorType(operand->GetType(translator), kTokNot, 0);
}

int HTDHodnota::ComputeType(ExpressionTranslator& translator) {
  return translator.InferNameType(*this);
}

}  // namespace dv
