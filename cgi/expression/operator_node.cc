// OperatorNode::Evaluate: the short-circuit of AND and OR, the common kind of the operands,
// the reading of request texts against integer constants, and the operator tables over the
// value kinds with the NONE rules of the kernel.
#include <cstdint>

#include "cgi/diag/error_record.h"
#include "cgi/expression/day_numbers.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_values.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/values/kernel_conversions.h"

namespace dv {
namespace {

// ---- Operand classes ----

enum OperandClass : uint16_t {
  kClassInteger = 1,
  kClassMoney = 2,
  kClassReal = 4,
  kClassText = 8,
  kClassDate = 16,
  kClassTime = 32,
  kClassTimestamp = 64,
  kClassBoolean = 128,
  kClassOther = 256,
};
constexpr uint16_t kClassAny = 0x1FF;
constexpr uint16_t kClassDecimal = kClassMoney | kClassReal;

OperandClass ClassOf(const TypedValue& value) {
  if (value.IsInteger()) return kClassInteger;
  if (value.IsTextKind()) return kClassText;
  switch (value.kind()) {
    case ValueKind::kMoney:
      return kClassMoney;
    case ValueKind::kReal:
      return kClassReal;
    case ValueKind::kDate:
      return kClassDate;
    case ValueKind::kTime:
      return kClassTime;
    case ValueKind::kTimestamp:
      return kClassTimestamp;
    case ValueKind::kBoolean:
      return kClassBoolean;
    default:
      return kClassOther;
  }
}

constexpr uint64_t Op(TokenType type) {
  return uint64_t{1} << type;
}
constexpr uint64_t kArithmetic =
    Op(kTokenPlus) | Op(kTokenMinus) | Op(kTokenMultiply) | Op(kTokenDivide);
constexpr uint64_t kComparisons = Op(kTokenLess) | Op(kTokenLessEqual) | Op(kTokenGreater) |
                                  Op(kTokenGreaterEqual) | Op(kTokenEqual) | Op(kTokenNotEqual);
constexpr uint64_t kTextTests = Op(kTokenContains) | Op(kTokenPrefix) | Op(kTokenSimilar);
constexpr uint64_t kLogic = Op(kTokenAnd) | Op(kTokenOr);
constexpr uint64_t kIntegerDivision = Op(kTokenIntDiv) | Op(kTokenModulo);
// The operators under which a request text meets an integer constant as a number.
constexpr uint64_t kNumericReading = kArithmetic | kComparisons | kIntegerDivision;

// What an operator needs beside its operands.
struct Apply {
  TokenType op;
  int32_t line;
  CitationResolver* resolver;
  ErrorRecord* errors;
  Variable* result;

  int Incompatible() const {
    if (errors != nullptr) errors->ReportIncompatibleOperands(line, resolver);
    return 0;
  }
  int DivisionByZero() const {
    if (errors != nullptr) errors->ReportDivisionByZero(line);
    return 0;
  }
  int Memory() const {
    if (errors != nullptr) errors->ReportOutOfMemory();
    return 0;
  }
};

// Two's complement arithmetic: sums, differences and products wrap at 64 bits.
int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrapSubtract(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrapMultiply(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int IntegerArithmetic(const Apply& apply, TypedValue& a, TypedValue& b) {
  bool a_none = a.IsNull();
  bool b_none = b.IsNull();
  int64_t x = a.GetInt64();
  int64_t y = b.GetInt64();
  int64_t number = 0;
  bool none = false;
  switch (apply.op) {
    case kTokenPlus:
      none = a_none && b_none;
      number = a_none ? y : (b_none ? x : WrapAdd(x, y));
      break;
    case kTokenMinus:
      none = a_none && b_none;
      number = b_none ? x : (a_none ? WrapSubtract(0, y) : WrapSubtract(x, y));
      break;
    case kTokenMultiply:
      none = a_none || b_none;
      number = none ? 0 : WrapMultiply(x, y);
      break;
    default:  // "/": the quotient as a Real
      if (b_none || y == 0) return apply.DivisionByZero();
      return SetRealValue(apply.result,
                          a_none ? 0 : static_cast<double>(x) / static_cast<double>(y), a_none,
                          apply.errors);
  }
  return SetNarrowedInteger(apply.result, number, none, apply.errors);
}

double DecimalOf(const TypedValue& value) {
  if (value.kind() == ValueKind::kMoney) {
    return KernelMoneyToReal(MoneyParts{value.GetMoneyLow(), value.GetMoneyHigh()});
  }
  return value.GetReal();
}

int DecimalArithmetic(const Apply& apply, TypedValue& a, TypedValue& b) {
  bool a_none = a.IsNull();
  bool b_none = b.IsNull();
  double x = a_none ? 0 : DecimalOf(a);
  double y = b_none ? 0 : DecimalOf(b);
  double number = 0;
  bool none = false;
  switch (apply.op) {
    case kTokenPlus:
      none = a_none && b_none;
      number = a_none ? y : (b_none ? x : x + y);
      break;
    case kTokenMinus:
      none = a_none && b_none;
      number = b_none ? x : (a_none ? -y : x - y);
      break;
    case kTokenMultiply:
      none = a_none || b_none;
      number = x * y;
      break;
    default:
      if (b_none || y == 0.0) return apply.DivisionByZero();
      none = a_none;
      number = none ? 0 : x / y;
      break;
  }
  if (!SetRealValue(apply.result, number, none, apply.errors)) return 0;
  apply.result->value().RealToMoneyForMoneyOperands(&a, &b);
  return 1;
}

// date +- n, time +- n, timestamp +- n; n + date and so on when the operands come
// exchanged (`moved` is the date, time or timestamp, `count` the integer).
int ShiftMoment(const Apply& apply, TypedValue& moved, TypedValue& count) {
  ValueKind kind = moved.kind();
  int32_t value = moved.GetInteger();
  int32_t shifted = value;
  if (!moved.IsNull() && !count.IsNull()) {
    int64_t n = count.GetInt64();
    bool minus = apply.op == kTokenMinus;
    if (kind == ValueKind::kDate) {
      shifted = DateAddDays(value, minus ? WrapSubtract(0, n) : n);
    } else if (kind == ValueKind::kTime) {
      // Milliseconds, without wrapping at midnight; a time outside 32 bits is no time.
      int64_t time = INT64_MIN;
      if (n >= INT32_MIN && n <= INT32_MAX) time = minus ? int64_t{value} - n : int64_t{value} + n;
      shifted = time > INT32_MIN && time <= INT32_MAX ? static_cast<int32_t>(time) : DV_NULL_DATE;
    } else {
      shifted = TimestampAddSeconds(value, minus ? WrapSubtract(0, n) : n);
    }
  }
  apply.result->value().Clear();
  return apply.result->value().AppendDateTime(apply.errors, shifted, kind);
}

int DateArithmetic(const Apply& apply, TypedValue& a, TypedValue& b) {
  OperandClass a_class = ClassOf(a);
  OperandClass b_class = ClassOf(b);
  if (b_class == kClassInteger) return ShiftMoment(apply, a, b);
  if (a_class == kClassInteger) {
    if (apply.op != kTokenPlus) return apply.Incompatible();
    return ShiftMoment(apply, b, a);
  }
  // The difference of two moments of one kind: days, milliseconds or seconds.
  int64_t difference = 0;
  if (!a.IsNull() && !b.IsNull()) {
    if (a_class == kClassDate) {
      difference = DateToDayNumber(a.GetInteger()) - DateToDayNumber(b.GetInteger());
    } else if (a_class == kClassTime) {
      difference = static_cast<int64_t>(a.GetInteger()) - b.GetInteger();
    } else {
      bool none = false;
      difference = TimestampDifference(a.GetInteger(), b.GetInteger(), &none);
    }
  }
  return SetIntegerOrBigInt(apply.result, difference, apply.errors);
}

int TextConcatenation(const Apply& apply, TypedValue& a, TypedValue& b) {
  TypedValue& value = apply.result->value();
  value.Clear();
  if (!value.InitCopy(a) || !value.AppendText(b)) return apply.Memory();
  return 1;
}

int Comparison(const Apply& apply, TypedValue& a, TypedValue& b) {
  int order = a.Compare(b);
  if (order == -2) return apply.Incompatible();
  bool truth = false;
  switch (apply.op) {
    case kTokenLess:
      truth = order < 0;
      break;
    case kTokenLessEqual:
      truth = order <= 0;
      break;
    case kTokenGreater:
      truth = order > 0;
      break;
    case kTokenGreaterEqual:
      truth = order >= 0;
      break;
    case kTokenEqual:
      truth = order == 0;
      break;
    default:
      truth = order != 0;
      break;
  }
  return SetBooleanValue(apply.result, truth ? BooleanState::kTrue : BooleanState::kFalse,
                         apply.errors);
}

int TextTest(const Apply& apply, TypedValue& a, TypedValue& b) {
  bool truth = false;
  switch (apply.op) {
    case kTokenContains:
      truth = a.TextContains(b);
      break;
    case kTokenPrefix:
      truth = a.TextStartsWith(b);
      break;
    default:
      truth = a.TextEqualsIgnoreCase(b);
      break;
  }
  return SetBooleanValue(apply.result, truth ? BooleanState::kTrue : BooleanState::kFalse,
                         apply.errors);
}

int Logic(const Apply& apply, TypedValue& a, TypedValue& b) {
  BooleanState left = BooleanStateOf(a);
  BooleanState right = BooleanStateOf(b);
  BooleanState state;
  if (apply.op == kTokenAnd) {
    state = left == BooleanState::kFalse ? BooleanState::kFalse : right;
  } else if (left == BooleanState::kTrue) {
    state = BooleanState::kTrue;
  } else {
    state = left == BooleanState::kFalse ? right : BooleanState::kNone;
  }
  return SetBooleanValue(apply.result, state, apply.errors);
}

int IntegerDivision(const Apply& apply, TypedValue& a, TypedValue& b) {
  if (b.IsNull() || b.GetInt64() == 0) return apply.DivisionByZero();
  int64_t x = a.GetInt64();
  int64_t y = b.GetInt64();
  bool a_none = a.IsNull();
  if (apply.op == kTokenIntDiv) {
    // By -1 the quotient is the negation, which wraps for the most negative number.
    int64_t quotient = y == -1 ? WrapSubtract(0, x) : x / y;
    return SetNarrowedInteger(apply.result, quotient, a_none, apply.errors);
  }
  int64_t remainder = a_none || y == -1 ? 0 : x % y;
  return SetNarrowedInteger(apply.result, remainder, false, apply.errors);
}

using Handler = int (*)(const Apply&, TypedValue&, TypedValue&);

struct OperatorRule {
  uint64_t operators;
  uint16_t left;
  uint16_t right;
  Handler handler;
};

// The first rule that covers the operator and both operand classes applies; an operator
// that no rule covers for its operands is error 73.
constexpr OperatorRule kRules[] = {
    {kArithmetic, kClassInteger, kClassInteger, IntegerArithmetic},
    {kArithmetic, kClassDecimal, kClassDecimal, DecimalArithmetic},
    {Op(kTokenPlus) | Op(kTokenMinus), kClassDate, kClassInteger, DateArithmetic},
    {Op(kTokenPlus) | Op(kTokenMinus), kClassTime, kClassInteger, DateArithmetic},
    {Op(kTokenPlus) | Op(kTokenMinus), kClassTimestamp, kClassInteger, DateArithmetic},
    {Op(kTokenPlus), kClassInteger, kClassDate | kClassTime | kClassTimestamp, DateArithmetic},
    {Op(kTokenMinus), kClassDate, kClassDate, DateArithmetic},
    {Op(kTokenMinus), kClassTime, kClassTime, DateArithmetic},
    {Op(kTokenMinus), kClassTimestamp, kClassTimestamp, DateArithmetic},
    {Op(kTokenPlus), kClassText, kClassText, TextConcatenation},
    {kComparisons, kClassAny, kClassAny, Comparison},
    {kTextTests, kClassText, kClassText, TextTest},
    {kLogic, kClassBoolean, kClassBoolean, Logic},
    {kIntegerDivision, kClassInteger, kClassInteger, IntegerDivision},
};

// A text variable against an integer constant is read as a number (its first 31
// characters; NONE gives the BigInt NONE), in the smallest integer kind.
void ReadTextAsNumber(TypedValue& text) {
  bool none = text.IsNull();
  int64_t number = none ? INT64_MIN : text.TextToBigInt();
  auto bits = static_cast<uint64_t>(number);
  text.Clear();
  // Short of memory the value stays empty, which compares as no value.
  (void)text.AppendBigInt(nullptr, static_cast<uint32_t>(bits), static_cast<int32_t>(bits >> 32));
  text.NarrowInteger();
}

bool IsOperator(TokenType op) {
  return op >= kTokenPlus && op <= kTokenIntDiv && op != kTokenAssign;
}

}  // namespace

int OperatorNode::EvaluateNot(Variable** out, CitationResolver& resolver, int* origin,
                              ErrorRecord* errors) const {
  Variable* operand = nullptr;
  int ignored = 0;
  if (!left_->Evaluate(&operand, resolver, &ignored, errors)) return 0;
  VariableHolder holder(operand);
  if (operand->value().kind() != ValueKind::kBoolean) {
    if (errors != nullptr) errors->ReportInvalidExpression(line(), &resolver);
    return 0;
  }
  VariableHolder result(NewResultVariable(" ", errors));
  if (result == nullptr) return 0;
  // NOT of NONE is FALSE.
  BooleanState state = BooleanStateOf(operand->value()) == BooleanState::kFalse
                           ? BooleanState::kTrue
                           : BooleanState::kFalse;
  if (!SetBooleanValue(result.get(), state, errors)) return 0;
  result->SetFromRequest(operand->from_request());
  if (origin != nullptr) *origin = kOriginOperator;
  *out = result.release();
  return 1;
}

int OperatorNode::Evaluate(Variable** out, CitationResolver& resolver, int* origin,
                           ErrorRecord* errors) const {
  *out = nullptr;
  if (left_ == nullptr || !IsOperator(op_) || (right_ == nullptr) != (op_ == kTokenNot)) {
    if (errors != nullptr) errors->ReportInvalidExpression(line(), &resolver);
    return 0;
  }
  if (op_ == kTokenNot) return EvaluateNot(out, resolver, origin, errors);

  Variable* left = nullptr;
  int left_origin = 0;
  if (!left_->Evaluate(&left, resolver, &left_origin, errors)) return 0;
  VariableHolder left_holder(left);
  TypedValue& a = left->value();

  VariableHolder result(NewResultVariable(" ", errors));
  if (result == nullptr) return 0;
  if (origin != nullptr) *origin = kOriginOperator;

  // A Boolean left operand decides AND when FALSE and OR when TRUE: the right operand is
  // not evaluated (so an unknown name there is no error).
  if (a.kind() == ValueKind::kBoolean) {
    BooleanState state = BooleanStateOf(a);
    if ((op_ == kTokenAnd && state == BooleanState::kFalse) ||
        (op_ == kTokenOr && state == BooleanState::kTrue)) {
      if (!SetBooleanValue(result.get(), state, errors)) return 0;
      result->SetFromRequest(left->from_request());
      *out = result.release();
      return 1;
    }
  }

  Variable* right = nullptr;
  int right_origin = 0;
  if (!right_->Evaluate(&right, resolver, &right_origin, errors)) return 0;
  VariableHolder right_holder(right);
  TypedValue& b = right->value();

  // The common kind: the left operand takes the right one's kind when it can, then the
  // right one the left's; a conversion that is not possible leaves the value as it was.
  (void)a.ConvertInPlace(b.kind());
  (void)b.ConvertInPlace(a.kind());

  if ((Op(op_) & kNumericReading) != 0) {
    if (a.IsTextKind() && left_origin == kOriginVariable && b.IsInteger() &&
        right_origin == kOriginConstant) {
      ReadTextAsNumber(a);
    } else if (b.IsTextKind() && right_origin == kOriginVariable && a.IsInteger() &&
               left_origin == kOriginConstant) {
      ReadTextAsNumber(b);
    }
  }

  Apply apply{op_, line(), &resolver, errors, result.get()};
  OperandClass a_class = ClassOf(a);
  OperandClass b_class = ClassOf(b);
  for (const OperatorRule& rule : kRules) {
    if ((rule.operators & Op(op_)) == 0 || (rule.left & a_class) == 0 ||
        (rule.right & b_class) == 0) {
      continue;
    }
    if (!rule.handler(apply, a, b)) return 0;
    result->SetFromRequest(left->from_request() || right->from_request());
    *out = result.release();
    return 1;
  }
  return apply.Incompatible();
}

}  // namespace dv
