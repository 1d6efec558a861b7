// The interpreter of the program language: a walk over the tree with a step budget, a
// call depth bound and checked arithmetic; every fault is a numbered runtime error.
#include "program_interpreter.h"

#include <cmath>

#include "common/letters.h"
#include "prezen_limits.h"
#include "program_errors.h"

namespace dv::prezen {
namespace {

constexpr int64_t kMoneyMax = (int64_t{1} << 47) - 1;

bool IsNumber(ValueType t) {
  return t == ValueType::kInteger || t == ValueType::kMoney || t == ValueType::kReal;
}

double AsReal(const Value& v) {
  if (v.type == ValueType::kReal) return v.real;
  if (v.type == ValueType::kMoney) return static_cast<double>(v.integer) / 100.0;
  return static_cast<double>(v.integer);
}

// A number in hundredths (Integer or Money); false on overflow.
bool AsHundredths(const Value& v, int64_t* out) {
  if (v.type == ValueType::kMoney) {
    *out = v.integer;
    return true;
  }
  return !__builtin_mul_overflow(v.integer, int64_t{100}, out);
}

bool IsComparison(Tok op) {
  return op == Tok::kEq || op == Tok::kNe || op == Tok::kLt || op == Tok::kLe || op == Tok::kGt ||
         op == Tok::kGe;
}

// The answer of a comparison from the sign of a - b.
bool Compared(Tok op, int sign) {
  switch (op) {
    case Tok::kEq:
      return sign == 0;
    case Tok::kNe:
      return sign != 0;
    case Tok::kLt:
      return sign < 0;
    case Tok::kLe:
      return sign <= 0;
    case Tok::kGt:
      return sign > 0;
    default:
      return sign >= 0;
  }
}

template <class T>
int Sign(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

Interpreter::Interpreter(const ProgramTree& program, std::vector<Value>* globals, void* connection)
    : program_(program), globals_(globals), connection_(connection) {}

int Interpreter::Fail(int code, int line, const std::string& message) {
  if (error_.empty()) error_ = "line " + std::to_string(line) + ": " + message;
  return code;
}

int Interpreter::InitializeGlobals() {
  globals_->assign(program_.globals.size(), Value());
  for (size_t i = 0; i < program_.globals.size(); ++i) {
    const GlobalDecl& decl = program_.globals[i];
    (*globals_)[i] = InitialValue(decl.kind);
    if (decl.initial) {
      Value value;
      if (int r = Evaluate(*decl.initial, &value); r != kRunOk) return r;
      if (int r = Assign(static_cast<int>(i), value, decl.line); r != kRunOk) return r;
    }
  }
  return kRunOk;
}

int Interpreter::Run(const Block& block) {
  error_.clear();
  steps_ = 0;
  call_depth_ = 0;
  depth_ = 0;
  returning_ = false;
  int result = RunBlock(block);
  returning_ = false;
  return result;
}

int Interpreter::Step(int line) {
  if (++steps_ > kMaxSteps) {
    return Fail(kRunStepLimit, line,
                "the run executed more than " + std::to_string(kMaxSteps) + " statements");
  }
  return kRunOk;
}

int Interpreter::EnterLevel(int line) {
  if (++depth_ > kMaxRunDepth) {
    --depth_;
    return Fail(
        kRunCallDepth, line,
        "the run nests deeper than " + std::to_string(kMaxRunDepth) + " blocks and expressions");
  }
  return kRunOk;
}

int Interpreter::RunBlock(const Block& block) {
  if (block.empty()) return kRunOk;
  if (int r = EnterLevel(block.front()->line); r != kRunOk) return r;
  int result = kRunOk;
  for (const auto& stmt : block) {
    result = RunStatement(*stmt);
    if (result != kRunOk || returning_) break;
  }
  LeaveLevel();
  return result;
}

int Interpreter::Condition(const Expr& expr, bool* result) {
  Value value;
  if (int r = Evaluate(expr, &value); r != kRunOk) return r;
  if (value.type != ValueType::kBoolean) {
    return Fail(kRunTypeMismatch, expr.line,
                std::string("a condition must be Boolean, not ") + TypeName(value.type));
  }
  if (value.none) return Fail(kRunNoneValue, expr.line, "a condition is NONE");
  *result = value.integer != 0;
  return kRunOk;
}

int Interpreter::RunStatement(const Stmt& stmt) {
  if (int r = Step(stmt.line); r != kRunOk) return r;
  switch (stmt.kind) {
    case Stmt::Kind::kAssign: {
      Value value;
      if (int r = Evaluate(*stmt.value, &value); r != kRunOk) return r;
      return Assign(stmt.global, value, stmt.line);
    }
    case Stmt::Kind::kIf:
      for (size_t i = 0; i < stmt.conditions.size(); ++i) {
        bool taken = false;
        if (int r = Condition(*stmt.conditions[i], &taken); r != kRunOk) return r;
        if (taken) return RunBlock(stmt.blocks[i]);
      }
      if (stmt.blocks.size() > stmt.conditions.size()) return RunBlock(stmt.blocks.back());
      return kRunOk;
    case Stmt::Kind::kWhile:
      while (true) {
        bool taken = false;
        if (int r = Condition(*stmt.conditions[0], &taken); r != kRunOk) return r;
        if (!taken) return kRunOk;
        if (int r = RunBlock(stmt.blocks[0]); r != kRunOk) return r;
        if (returning_) return kRunOk;
        if (int r = Step(stmt.line); r != kRunOk) return r;
      }
    case Stmt::Kind::kCall: {
      Value ignored;
      return Call(*stmt.call, &ignored);
    }
    case Stmt::Kind::kReturn:
      returning_ = true;
      return kRunOk;
  }
  return kRunOk;
}

int Interpreter::Assign(int global, const Value& value, int line) {
  const GlobalDecl& decl = program_.globals[global];
  Value converted;
  int r = ConvertForKind(value, decl.kind, decl.width, &converted);
  if (r == kRunTypeMismatch) {
    return Fail(r, line,
                std::string("a value of kind ") + TypeName(value.type) + " cannot be stored in " +
                    decl.name + " (" + InfoOf(decl.kind).name + ")");
  }
  if (r == kRunOutOfRange) {
    return Fail(r, line,
                "the value does not fit " + decl.name + " (" + InfoOf(decl.kind).name + ")");
  }
  if (r == kRunTextTooLong) {
    return Fail(r, line, "the text is longer than " + decl.name + " takes");
  }
  (*globals_)[global] = std::move(converted);
  return kRunOk;
}

int Interpreter::Evaluate(const Expr& expr, Value* out) {
  switch (expr.kind) {
    case Expr::Kind::kLiteral:
      *out = expr.literal;
      return kRunOk;
    case Expr::Kind::kGlobal:
      *out = (*globals_)[expr.global];
      return kRunOk;
    default:
      break;
  }
  if (int r = EnterLevel(expr.line); r != kRunOk) return r;
  int result = expr.kind == Expr::Kind::kUnary    ? Unary(expr, out)
               : expr.kind == Expr::Kind::kBinary ? Binary(expr, out)
                                                  : Call(expr, out);
  LeaveLevel();
  return result;
}

int Interpreter::Unary(const Expr& expr, Value* out) {
  Value v;
  if (int r = Evaluate(*expr.args[0], &v); r != kRunOk) return r;
  if (v.none) return Fail(kRunNoneValue, expr.line, "an operand is NONE");
  if (expr.op == Tok::kNot) {
    if (v.type != ValueType::kBoolean)
      return Fail(kRunTypeMismatch, expr.line, "'not' takes a Boolean");
    *out = Value::Boolean(v.integer == 0);
    return kRunOk;
  }
  if (v.type == ValueType::kReal) {
    *out = Value::Real(-v.real);
  } else if (v.type == ValueType::kInteger || v.type == ValueType::kMoney) {
    if (v.integer == INT64_MIN) return Fail(kRunOutOfRange, expr.line, "the negation overflows");
    *out = Value::OfType(v.type, -v.integer);
  } else {
    return Fail(kRunTypeMismatch, expr.line,
                std::string("'-' takes a number, not ") + TypeName(v.type));
  }
  return kRunOk;
}

int Interpreter::Binary(const Expr& expr, Value* out) {
  const Tok op = expr.op;
  Value a;
  if (int r = Evaluate(*expr.args[0], &a); r != kRunOk) return r;
  if (op == Tok::kAnd || op == Tok::kOr) {
    if (a.type != ValueType::kBoolean)
      return Fail(kRunTypeMismatch, expr.line, "'and'/'or' take Booleans");
    if (a.none) return Fail(kRunNoneValue, expr.line, "an operand is NONE");
    // The right side runs only when the left does not decide.
    if ((op == Tok::kAnd) == (a.integer == 0)) {
      *out = a;
      return kRunOk;
    }
    Value b;
    if (int r = Evaluate(*expr.args[1], &b); r != kRunOk) return r;
    if (b.type != ValueType::kBoolean)
      return Fail(kRunTypeMismatch, expr.line, "'and'/'or' take Booleans");
    if (b.none) return Fail(kRunNoneValue, expr.line, "an operand is NONE");
    *out = b;
    return kRunOk;
  }
  Value b;
  if (int r = Evaluate(*expr.args[1], &b); r != kRunOk) return r;
  if (a.type == ValueType::kVoid && !a.none)
    return Fail(kRunTypeMismatch, expr.line, "a procedure gives no value");
  if (b.type == ValueType::kVoid && !b.none)
    return Fail(kRunTypeMismatch, expr.line, "a procedure gives no value");

  if (op == Tok::kConcat) {
    std::string text = ValueToText(a) + ValueToText(b);
    if (text.size() > kMaxTextBytes)
      return Fail(kRunTextTooLong, expr.line, "the text is too long");
    *out = Value::Text(std::move(text));
    return kRunOk;
  }

  if (IsComparison(op)) {
    if (a.none || b.none) {
      if (op != Tok::kEq && op != Tok::kNe)
        return Fail(kRunNoneValue, expr.line, "NONE has no order");
      *out = Value::Boolean((a.none && b.none) == (op == Tok::kEq));
      return kRunOk;
    }
    int sign = 0;
    if (IsNumber(a.type) && IsNumber(b.type)) {
      int64_t ha = 0;
      int64_t hb = 0;
      if (a.type == ValueType::kInteger && b.type == ValueType::kInteger) {
        sign = Sign(a.integer, b.integer);
      } else if (a.type != ValueType::kReal && b.type != ValueType::kReal && AsHundredths(a, &ha) &&
                 AsHundredths(b, &hb)) {
        sign = Sign(ha, hb);
      } else {
        sign = Sign(AsReal(a), AsReal(b));
      }
    } else if (a.type != b.type) {
      return Fail(kRunTypeMismatch, expr.line,
                  std::string("cannot compare ") + TypeName(a.type) + " with " + TypeName(b.type));
    } else if (a.type == ValueType::kText) {
      sign = a.text.compare(b.text);
    } else if (a.type == ValueType::kBoolean && op != Tok::kEq && op != Tok::kNe) {
      return Fail(kRunTypeMismatch, expr.line, "Booleans have no order");
    } else {
      sign = Sign(a.integer, b.integer);
    }
    *out = Value::Boolean(Compared(op, sign));
    return kRunOk;
  }

  // Arithmetic.
  if (a.none || b.none) return Fail(kRunNoneValue, expr.line, "an operand is NONE");
  if (!IsNumber(a.type) || !IsNumber(b.type)) {
    return Fail(kRunTypeMismatch, expr.line,
                std::string("arithmetic on ") + TypeName(a.type) + " and " + TypeName(b.type) +
                    " (texts join with '..')");
  }
  if (op == Tok::kDiv || op == Tok::kMod) {
    if (a.type != ValueType::kInteger || b.type != ValueType::kInteger) {
      return Fail(kRunTypeMismatch, expr.line, "'div' and 'mod' take Integers");
    }
    if (b.integer == 0) return Fail(kRunDivisionByZero, expr.line, "division by zero");
    if (a.integer == INT64_MIN && b.integer == -1)
      return Fail(kRunOutOfRange, expr.line, "the division overflows");
    *out = Value::Integer(op == Tok::kDiv ? a.integer / b.integer : a.integer % b.integer);
    return kRunOk;
  }
  if (op == Tok::kSlash || a.type == ValueType::kReal || b.type == ValueType::kReal) {
    double x = AsReal(a);
    double y = AsReal(b);
    double r = 0;
    if (op == Tok::kSlash) {
      if (y == 0) return Fail(kRunDivisionByZero, expr.line, "division by zero");
      r = x / y;
    } else {
      r = op == Tok::kPlus ? x + y : op == Tok::kMinus ? x - y : x * y;
    }
    if (!std::isfinite(r)) return Fail(kRunOutOfRange, expr.line, "the result is out of range");
    *out = Value::Real(r);
    return kRunOk;
  }
  if (a.type == ValueType::kInteger && b.type == ValueType::kInteger) {
    int64_t r = 0;
    bool overflow = op == Tok::kPlus    ? __builtin_add_overflow(a.integer, b.integer, &r)
                    : op == Tok::kMinus ? __builtin_sub_overflow(a.integer, b.integer, &r)
                                        : __builtin_mul_overflow(a.integer, b.integer, &r);
    if (overflow) return Fail(kRunOutOfRange, expr.line, "the result is out of range");
    *out = Value::Integer(r);
    return kRunOk;
  }
  // Money with Money or an Integer.
  int64_t r = 0;
  bool overflow = false;
  if (op == Tok::kStar) {
    if (a.type == ValueType::kMoney && b.type == ValueType::kMoney) {
      return Fail(kRunTypeMismatch, expr.line, "Money times Money has no kind");
    }
    overflow = __builtin_mul_overflow(a.integer, b.integer, &r);
  } else {
    int64_t ha = 0;
    int64_t hb = 0;
    overflow = !AsHundredths(a, &ha) || !AsHundredths(b, &hb) ||
               (op == Tok::kPlus ? __builtin_add_overflow(ha, hb, &r)
                                 : __builtin_sub_overflow(ha, hb, &r));
  }
  if (overflow || r > kMoneyMax || r < -kMoneyMax) {
    return Fail(kRunOutOfRange, expr.line, "the Money result is out of range");
  }
  *out = Value::Money(r);
  return kRunOk;
}

int Interpreter::Call(const Expr& call, Value* out) {
  *out = Value();
  for (const Procedure& procedure : program_.procedures) {
    if (!EqualNoCase(procedure.name, call.name)) continue;
    if (!call.args.empty()) {
      return Fail(kRunBadArguments, call.line,
                  "the procedure " + procedure.name + " takes no arguments");
    }
    if (call_depth_ >= kMaxCallDepth) {
      return Fail(kRunCallDepth, call.line,
                  "procedure calls nested deeper than " + std::to_string(kMaxCallDepth));
    }
    ++call_depth_;
    int r = RunBlock(procedure.body);
    --call_depth_;
    returning_ = false;
    return r;
  }
  std::vector<Value> args;
  args.reserve(call.args.size());
  for (const auto& arg : call.args) {
    Value v;
    if (int r = Evaluate(*arg, &v); r != kRunOk) return r;
    args.push_back(std::move(v));
  }
  int r = CallBuiltin(*this, call.name, args, call.line, out);
  if (r == -1)
    return Fail(kRunUnknownName, call.line, "unknown procedure or function " + call.name);
  return r;
}

}  // namespace dv::prezen
