// JavaScript emission of translator trees: the prelude lines that create the date, time and
// timestamp temporaries, and the expression text that the form writer puts into its "if".
//
// The forms keep the meaning that dvcgi's template evaluator gives the expression: the sign
// of an operand is written; a date, time or timestamp minus an integer subtracts; timestamp
// arithmetic counts seconds, time arithmetic milliseconds, date arithmetic days; time
// literals lie on 31 December 1899 like every time object of the form script library; div
// truncates toward zero.
#include <string>

#include "designer/expression_translator.h"
#include "designer/expression_types.h"
#include "designer/js_name_binding.h"
#include "designer/js_text.h"
#include "designer/presentation.h"
#include "designer/string_builder.h"
#include "designer/translator_nodes.h"
#include "dvkernel.h"

namespace dv {
namespace {

bool IsDateLike(int type) {
  return type == kTypeDate || type == kTypeTime || type == kTypeTimestamp;
}

bool Append(StringBuilder& sink, const std::string& text) {
  return text.empty() || sink.Append(text.c_str()) != 0;
}

// The expression text of `node`, written into a builder of its own.
bool ExpressionText(TranslatorNode& node, ExpressionTranslator& translator, std::string* text) {
  StringBuilder piece;
  if (!node.EmitExpression(translator, piece)) return false;
  *text = piece.text();
  return true;
}

// "  _tmpN=" right side ";" CR LF with a new temporary number, which goes to *number.
bool PreludeLine(StringBuilder& sink, const std::string& right_side, int* number) {
  *number = NextJsTempNumber();
  return Append(sink, "  _tmp" + std::to_string(*number) + "=" + right_side + ";\r\n");
}

std::string Temporary(int number) {
  return "_tmp" + std::to_string(number);
}

// The seven numbers of _fwDate_create for a literal of a date, time or timestamp.
std::string CreateArguments(const TranslatorValue& value) {
  int year = 1899, month = 12, day = 31;  // times lie on the library's day zero
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DvDate date = value.integer;
  DvTime time = 0;
  if (value.type == kTypeTimestamp) {
    date = TimestampDateGet(value.integer);
    time = TimestampTimeGet(value.integer);
  } else if (value.type == kTypeTime) {
    time = value.integer;
  }
  if (value.type != kTypeTime) {
    year = DateYearGet(date);
    month = DateMonthGet(date);
    day = DateDayGet(date);
  }
  if (value.type != kTypeDate) {
    hour = TimeHourGet(time);
    minute = TimeMinuteGet(time);
    second = TimeSecondGet(time);
    millisecond = TimeMillisecondGet(time);
  }
  std::string out;
  for (int part : {year, month, day, hour, minute, second, millisecond}) {
    if (!out.empty()) out += ",";
    out += std::to_string(part);
  }
  return out;
}

// JavaScript operators of the binary nodes written as "(" left op right ")".
struct JsOperator {
  int kind;
  const char* text;
};
constexpr JsOperator kJsOperators[] = {
    {kTokPlus, "+"},   {kTokMinus, "-"},      {kTokTimes, "*"},   {kTokDivide, "/"},
    {kTokLess, "<"},   {kTokLessEqual, "<="}, {kTokGreater, ">"}, {kTokGreaterEqual, ">="},
    {kTokEqual, "=="}, {kTokNotEqual, "!="},  {kTokAnd, "&&"},    {kTokOr, "||"},
    {kTokModulo, "%"},
};

// The comparison of two date objects: _fwDate_compare's answer against 0.
struct DateComparison {
  int kind;
  const char* test;
};
constexpr DateComparison kDateComparisons[] = {
    {kTokLess, "<0"},          {kTokLessEqual, "<=0"}, {kTokGreater, ">0"},
    {kTokGreaterEqual, ">=0"}, {kTokEqual, "==0"},     {kTokNotEqual, "!=0"},
};

}  // namespace

// ---- Literals -------------------------------------------------------------------------------

bool TranslatorLiteralNode::EmitPrelude(ExpressionTranslator&, StringBuilder& sink) {
  if (!IsDateLike(value.type)) return true;
  return PreludeLine(sink, "new _fwDate_create(" + CreateArguments(value) + ")", &temporary);
}

bool TranslatorLiteralNode::EmitExpression(ExpressionTranslator&, StringBuilder& sink) {
  switch (value.type) {
    case kTypeBool:
      return Append(sink, value.integer != 0 ? "true" : "false");
    case kTypeInteger:
      return Append(sink, JsInteger(value.integer));
    case kTypeReal: {
      std::string number;
      return JsReal(value.real, &number) && Append(sink, number);
    }
    case kTypeString:
      return Append(sink, JsStringLiteral(value.text));
    default:
      if (!IsDateLike(value.type) || temporary == 0) return false;
      return Append(sink, "  " + Temporary(temporary));
  }
}

// ---- Names ----------------------------------------------------------------------------------

namespace {

bool ReportUnboundName() {
  Presentation().ShowMessage(nullptr, "HTDHodnota::pid==NULL", kCaptionInternalError,
                             MessageIcon::kError);
  return false;
}

}  // namespace

bool HTDHodnota::EmitPrelude(ExpressionTranslator&, StringBuilder& sink) {
  if (binding == nullptr) return ReportUnboundName();
  if (binding->direct_text() != nullptr) return true;
  if (binding->constructor_text() == nullptr) return false;  // a binding without JavaScript
  return PreludeLine(sink, binding->constructor_text(), &temporary);
}

bool HTDHodnota::EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) {
  if (binding == nullptr) return ReportUnboundName();
  std::string text;
  if (binding->direct_text() != nullptr) {
    text = binding->direct_text();
  } else if (binding->constructor_text() != nullptr && temporary != 0) {
    text = Temporary(temporary);
  } else {
    return false;
  }
  if (sign == 0) {
    int type = GetType(translator);
    if (type != kTypeInteger && type != kTypeReal) return false;  // only numbers negate
    text = "(-" + text + ")";
  }
  return Append(sink, text);
}

// ---- Not --------------------------------------------------------------------------------------

bool TranslatorNotNode::EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) {
  return operand && operand->EmitPrelude(translator, sink);
}

bool TranslatorNotNode::EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) {
  return operand && Append(sink, "!") && operand->EmitExpression(translator, sink);
}

// ---- Binary operators -------------------------------------------------------------------------

bool TranslatorBinaryNode::EmitPrelude(ExpressionTranslator& translator, StringBuilder& sink) {
  if (!left || !right) return false;
  int left_type = left->GetType(translator);
  int right_type = right->GetType(translator);
  bool arithmetic = op == kTokPlus || op == kTokMinus;
  if (!arithmetic || (!IsDateLike(left_type) && !IsDateLike(right_type))) {
    return left->EmitPrelude(translator, sink) && right->EmitPrelude(translator, sink);
  }
  if (left_type == kTypeInteger) {  // integer + date: the date-like operand goes left
    std::swap(left, right);
    std::swap(left_type, right_type);
  }
  if (!left->EmitPrelude(translator, sink) || !right->EmitPrelude(translator, sink)) return false;
  std::string left_text;
  std::string right_text;
  if (!ExpressionText(*left, translator, &left_text) ||
      !ExpressionText(*right, translator, &right_text)) {
    return false;
  }
  std::string constructor;
  std::string argument;
  if (IsDateLike(left_type) && right_type == kTypeInteger) {
    constructor = left_type == kTypeDate ? "_fwDate_addDay" : "_fwDate_addSec1000";
    // Dates count days, times milliseconds and timestamps seconds, as the evaluator does.
    std::string scaled = "(" + right_text + ")";
    if (left_type == kTypeTimestamp) scaled += "*1000";
    argument = op == kTokMinus ? "-" + scaled : scaled;
  } else if (IsDateLike(left_type) && left_type == right_type && op == kTokMinus) {
    constructor = "_fwDate_subtractDate";
    argument = right_text;
  } else {
    return false;
  }
  return PreludeLine(sink, "new " + constructor + "(" + left_text + "," + argument + ")",
                     &temporary);
}

bool TranslatorBinaryNode::EmitExpression(ExpressionTranslator& translator, StringBuilder& sink) {
  if (!left || !right) return false;
  int left_type = left->GetType(translator);
  int right_type = right->GetType(translator);
  if (IsDateLike(left_type) || IsDateLike(right_type)) {
    for (const DateComparison& comparison : kDateComparisons) {
      if (comparison.kind != op) continue;
      std::string left_text;
      std::string right_text;
      return ExpressionText(*left, translator, &left_text) &&
             ExpressionText(*right, translator, &right_text) &&
             Append(sink, "(_fwDate_compare(" + left_text + "," + right_text + ")" +
                              comparison.test + ")");
    }
    if ((op != kTokPlus && op != kTokMinus) || temporary == 0) return false;
    if (IsDateLike(GetType(translator))) return Append(sink, Temporary(temporary));
    // A difference of two values of one type: days, milliseconds or seconds.
    const char* unit = left_type == kTypeDate        ? "/86400000"
                       : left_type == kTypeTimestamp ? "/1000"
                                                     : "";
    return Append(sink, "(" + Temporary(temporary) + ".date.valueOf()" + unit + ")");
  }
  std::string left_text;
  std::string right_text;
  if (!ExpressionText(*left, translator, &left_text)) return false;
  if (left_type == kTypeString && right_type == kTypeString &&
      (op == kTokContains || op == kTokPrefix)) {
    if (!ExpressionText(*right, translator, &right_text)) return false;
    return Append(sink, "(" + left_text + ".indexOf(" + right_text + ")" +
                            (op == kTokContains ? ">=0)" : "==0)"));
  }
  if (op == kTokIntegerDivide) {  // the quotient truncated toward zero, as the evaluator's div
    if (!ExpressionText(*right, translator, &right_text)) return false;
    return Append(sink, "Math.trunc(" + left_text + "/" + right_text + ")");
  }
  for (const JsOperator& entry : kJsOperators) {
    if (entry.kind != op) continue;
    if (!ExpressionText(*right, translator, &right_text)) return false;
    return Append(sink, "(" + left_text + entry.text + right_text + ")");
  }
  return false;  // "~", and contains or ".=" on operands that are not both strings
}

}  // namespace dv
