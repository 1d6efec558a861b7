// The statement nodes: their execution against the response and the run, and their dumps
// in the debug texts of the log.
#include "cgi/template/statement_nodes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/expression/builtin_functions.h"
#include "cgi/expression/expression_values.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/run/response_output.h"
#include "cgi/template/page_writer.h"
#include "cgi/values/select_result.h"
#include "cgi/values/values_limits.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

std::string Format(const char* format, int number) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, number);
  return buffer;
}

void DumpList(const StatementList* list, std::string* out) {
  if (list == nullptr || list->Count() == 0) {
    out->append("(prazdna)\n");
    return;
  }
  list->Dump(out);
}

// Default display modes of the kinds that a citation prints in a display mode.
int32_t DefaultDisplayMode(ValueKind kind) {
  switch (kind) {
    case ValueKind::kMoney:
    case ValueKind::kReal:
      return kRealDefaultFormat;
    case ValueKind::kDate:
    case ValueKind::kTime:
      return kDateDefaultFormat;
    case ValueKind::kTimestamp:
      return kTimestampDefaultFormat;
    default:
      return 0;
  }
}

// Kinds a citation prints in their default form without looking at the display mode.
bool PrintsPlainly(ValueKind kind) {
  return kind == ValueKind::kBoolean || kind == ValueKind::kShort || kind == ValueKind::kInteger ||
         kind == ValueKind::kTinyInt || kind == ValueKind::kBigInt;
}

// The name in a citation of the form Str2HTMLConstStr(name) without a display mode, or
// null for any other citation.
const VariableRefNode* EscapedName(const ExpressionNode* expression,
                                   const ExpressionNode* display_mode) {
  if (expression == nullptr || display_mode != nullptr || expression->Kind() != kNodeFunctionCall) {
    return nullptr;
  }
  const auto* call = static_cast<const FunctionCallNode*>(expression);
  const BuiltinFunction* function = FindBuiltinFunction(call->name());
  if (function == nullptr || function->id != kBuiltinStr2HTMLConstStr || !call->sign() ||
      call->arguments().Count() != 1 || call->arguments().At(0)->Kind() != kNodeVariableRef) {
    return nullptr;
  }
  return static_cast<const VariableRefNode*>(call->arguments().At(0));
}

int Append(PageWriter& output, const char* text, ErrorRecord* errors) {
  if (output.AppendText(text)) return 1;
  if (errors != nullptr) errors->ReportOutOfMemory();
  return 0;
}

}  // namespace

void DumpNode(const TemplateNode* node, RequestLog* log) {
  if (node == nullptr || !LogKeepsInfo(log)) return;
  std::string text;
  node->Dump(&text);
  log->Info(text.c_str());
}

// ---- StatementList ----

StatementList::StatementList(int32_t line)
    : TemplateNode(line), children_(kStatementListInitial, kStatementListGrowth) {}

StatementList::~StatementList() {
  // One pass over the array: deleting from its front would move the rest every time.
  for (int i = children_.Count() - 1; i >= 0; --i) delete children_.At(i);
  children_.ResetStorage();
}

bool StatementList::Append(TemplateNode* node) {
  if (node == nullptr) return true;
  if (children_.Add(node) < 0) {
    delete node;
    return false;
  }
  return true;
}

int StatementList::Execute(PageWriter& output, TemplateContext& context) {
  for (int i = 0; i < children_.Count(); ++i) {
    if (!children_.At(i)->Execute(output, context)) return 0;
  }
  return 1;
}

void StatementList::Dump(std::string* out) const {
  out->append(Format("======== seznam prikazu (zacinajici na radku %d) ========\n", line()));
  for (int i = 0; i < children_.Count(); ++i) children_.At(i)->Dump(out);
  out->append(Format("===== konec seznamu prikazu (zacinajici na radku %d) ====\n", line()));
}

// ---- HtmlTextNode ----

HtmlTextNode::HtmlTextNode(int32_t line, char* text, uint32_t length)
    : TemplateNode(line), text_(text), length_(text != nullptr ? length : 0) {}

HtmlTextNode::~HtmlTextNode() {
  std::free(text_);
}

int HtmlTextNode::Execute(PageWriter& output, TemplateContext& context) {
  if (text_ == nullptr) return 1;
  int mode = context.WhitespaceMode();
  if (mode > applied_mode_ && (mode == 1 || mode == 2)) {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < length_; ++i) {
      char c = text_[i];
      bool removed = mode == 2 ? (c == ' ' || (c >= '\t' && c <= '\r')) : (c == '\r' || c == '\n');
      if (!removed) text_[kept++] = c;
    }
    text_[kept] = '\0';
    length_ = kept;
    applied_mode_ = mode;
  }
  if (output.Append(text_, length_)) return 1;
  if (context.Errors() != nullptr) context.Errors()->ReportOutOfMemory();
  return 0;
}

void HtmlTextNode::Dump(std::string* out) const {
  out->append("-------- HTML text -------\n");
  out->append(text_ != nullptr ? text_ : "");
  out->append("\n--- end of the HTML text --\n");
}

// ---- CitationNode ----

CitationNode::CitationNode(int32_t line, ExpressionNode* expression, ExpressionNode* display_mode)
    : TemplateNode(line),
      expression_(expression),
      display_mode_(display_mode),
      escaped_name_(EscapedName(expression, display_mode)) {}

CitationNode::~CitationNode() {
  delete expression_;
  delete display_mode_;
}

int CitationNode::ExecuteEscapedName(PageWriter& output, TemplateContext& context) {
  Variable* cited = context.Resolver().Borrow(*escaped_name_);
  if (cited == nullptr || cited->value().kind() != ValueKind::kString) return -1;
  // The call would print its String up to a NUL: the same text, escaped here at once.
  TypedValue& value = cited->value();
  if (value.IsNull()) return 1;
  const char* text = value.Pin(-1);
  if (text == nullptr) return -1;
  int ok = output.AppendHtmlEscaped(text, strnlen(text, value.length()));
  value.Unpin();
  if (!ok && context.Errors() != nullptr) context.Errors()->ReportOutOfMemory();
  return ok;
}

int CitationNode::Execute(PageWriter& output, TemplateContext& context) {
  if (expression_ == nullptr) return 1;
  if (escaped_name_ != nullptr) {
    int done = ExecuteEscapedName(output, context);
    if (done >= 0) return done;
  }
  ErrorRecord* errors = context.Errors();
  CitationResolver& resolver = context.Resolver();
  // A plain name prints from where its value lives; anything else is evaluated.
  Variable* cited = expression_->Kind() == kNodeVariableRef
                        ? resolver.Borrow(*static_cast<const VariableRefNode*>(expression_))
                        : nullptr;
  VariableHolder holder;
  int origin = 0;
  if (cited == nullptr) {
    if (!expression_->Evaluate(&cited, resolver, &origin, errors)) return 0;
    holder.reset(cited);
  }
  TypedValue& value = cited->value();
  int32_t mode = kDefaultFormat;
  if (!PrintsPlainly(value.kind())) {
    mode = DefaultDisplayMode(value.kind());
    if (display_mode_ != nullptr) {
      Variable* given = nullptr;
      if (!display_mode_->Evaluate(&given, resolver, &origin, errors)) return 0;
      VariableHolder given_holder(given);
      if (!given->value().IsInteger()) {
        if (errors != nullptr) errors->ReportCitationNotInteger(line());
        return 0;
      }
      mode = static_cast<int32_t>(given->value().GetInt64());
    }
    if (value.IsTextKind() && (mode & (kFormatNl2br | kFormatAscii)) == 0) {
      // A text without display options prints as it is (up to a NUL, as its text form).
      if (value.IsNull()) return 1;
      const char* text = value.Pin(-1);
      if (text == nullptr) {
        if (errors != nullptr) errors->ReportOutOfMemory();
        return 0;
      }
      int ok = output.Append(text, strnlen(text, value.length()));
      value.Unpin();
      if (!ok && errors != nullptr) errors->ReportOutOfMemory();
      return ok;
    }
  }
  // Numbers, dates and times are formed on the stack; other kinds on the heap.
  char number[kFormatBufferSize];
  if (value.NumberTextInto(mode, number, sizeof number)) return Append(output, number, errors);
  char* text = value.ToText(0, mode);
  if (text == nullptr) return 1;  // a value without a text form prints nothing
  int ok = Append(output, text, errors);
  std::free(text);
  return ok;
}

void CitationNode::Dump(std::string* out) const {
  out->append(Format("HTD citace na radku %d:\n    citovany vyraz: ", line()));
  DumpExpression(expression_, out);
  out->append("\n    zpusob vypsani: ");
  DumpExpression(display_mode_, out);
  out->append("\n");
}

// ---- LabelNode ----

LabelNode::~LabelNode() {
  std::free(name_);
  std::free(text_);
}

bool LabelNode::SetText(const char* text) {
  std::free(text_);
  text_ = nullptr;
  if (text == nullptr) return true;
  text_ = DuplicateString(text);
  return text_ != nullptr;
}

int LabelNode::Execute(PageWriter& output, TemplateContext& context) {
  if (text_ == nullptr) return 1;
  return Append(output, text_, context.Errors());
}

void LabelNode::Dump(std::string* out) const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "navesti na radku %d: ", line());
  out->append(buffer);
  out->append(name());
  out->append("\n");
}

// ---- Conditions, IfNode and ElseIfNode ----

int EvaluateCondition(const ExpressionNode* condition, int32_t line, TemplateContext& context,
                      bool* truth) {
  *truth = false;
  ErrorRecord* errors = context.Errors();
  CitationResolver& resolver = context.Resolver();
  Variable* result = nullptr;
  int origin = 0;
  if (!condition->Evaluate(&result, resolver, &origin, errors)) return 0;
  VariableHolder holder(result);
  RequestLog* log = context.Log();
  if (LogKeepsInfo(log)) {
    std::string text = "evaluation of condition ";
    condition->Dump(&text);
    text += Format(" of the if statement at line %d: ", line);
    log->Info(text.c_str());
  }
  const TypedValue& value = result->value();
  BooleanState state;
  switch (value.kind()) {
    case ValueKind::kBoolean:
      state = BooleanStateOf(value);
      break;
    case ValueKind::kShort:
    case ValueKind::kInteger:
      state = value.IsNull()          ? BooleanState::kNone
              : value.GetInt64() != 0 ? BooleanState::kTrue
                                      : BooleanState::kFalse;
      break;
    default:
      if (errors != nullptr) errors->ReportTemplateIfNotBoolean(line, &resolver);
      return 0;
  }
  if (LogKeepsInfo(log)) {
    Variable shown(result->name(), 0);
    // Short of memory only the log line loses its value.
    (void)shown.value().AppendBoolean(nullptr, BooleanByte(state));
    shown.Dump(log);
  }
  *truth = state == BooleanState::kTrue;
  return 1;
}

// A chain of elseif branches may be thousands long: it is walked in loops, never by
// recursion along next_.
ElseIfNode::~ElseIfNode() {
  delete condition_;
  delete then_list_;
  ElseIfNode* next = next_;
  while (next != nullptr) {
    ElseIfNode* after = next->next_;
    next->next_ = nullptr;
    delete next;
    next = after;
  }
}

int ElseIfNode::Execute(PageWriter& output, TemplateContext& context) {
  ElseIfNode* chosen = nullptr;
  for (ElseIfNode* branch = this; branch != nullptr; branch = branch->next_) {
    bool truth = true;  // a branch without a condition counts as taken
    if (branch->condition_ != nullptr &&
        !EvaluateCondition(branch->condition_, branch->line(), context, &truth)) {
      return 0;
    }
    branch->taken_ = 0;
    if (truth) {
      chosen = branch;
      break;
    }
  }
  if (chosen == nullptr) return 1;
  // This branch and the ones before it count as taken (a later one was).
  for (ElseIfNode* branch = this; branch != chosen->next_; branch = branch->next_) {
    branch->taken_ = 1;
  }
  return chosen->then_list_ != nullptr ? chosen->then_list_->Execute(output, context) : 1;
}

void ElseIfNode::Dump(std::string* out) const {
  for (const ElseIfNode* branch = this; branch != nullptr; branch = branch->next_) {
    out->append(Format("******** vetev elseif na radku %d ****************\n    podminka: ",
                       branch->line()));
    DumpExpression(branch->condition_, out);
    out->append("\n");
    DumpList(branch->then_list_, out);
  }
}

IfNode::~IfNode() {
  delete condition_;
  delete then_list_;
  delete else_list_;
  delete else_if_;
}

int IfNode::Execute(PageWriter& output, TemplateContext& context) {
  if (condition_ == nullptr) {
    if (context.Errors() != nullptr) context.Errors()->ReportTemplateSyntaxError(line());
    return 0;
  }
  bool truth = false;
  if (!EvaluateCondition(condition_, line(), context, &truth)) return 0;
  if (truth) return then_list_ != nullptr ? then_list_->Execute(output, context) : 1;
  if (else_if_ != nullptr) {
    if (!else_if_->Execute(output, context)) return 0;
    if (else_if_->taken()) return 1;
  }
  return else_list_ != nullptr ? else_list_->Execute(output, context) : 1;
}

void IfNode::Dump(std::string* out) const {
  out->append(Format("*********** HTD prikaz if na radku %d ************\n    podminka: ", line()));
  DumpExpression(condition_, out);
  out->append("\n");
  DumpList(then_list_, out);
  if (else_if_ != nullptr) else_if_->Dump(out);
  DumpList(else_list_, out);
}

// ---- DetailNode ----

DetailNode::~DetailNode() {
  std::free(name_);
  delete body_;
  delete else_list_;
}

int DetailNode::Execute(PageWriter& output, TemplateContext& context) {
  if (body_ == nullptr) return 1;
  SelectResult* answer = context.FindSelectResult(name());
  if (answer == nullptr) {
    if (context.Errors() != nullptr) context.Errors()->ReportUnknownDetailSql(line());
    return 0;
  }
  if (!context.PushDetail(answer)) return 0;
  int result = 1;
  if (answer->GetRowCount() == 0) {
    if (else_list_ != nullptr) result = else_list_->Execute(output, context);
  } else {
    for (uint32_t row = 0; row < answer->GetRowCount(); ++row) {
      if (!body_->Execute(output, context)) {
        result = 0;
        break;
      }
      context.NextDetailRecord();
    }
  }
  context.PopDetail();
  return result;
}

void DetailNode::Dump(std::string* out) const {
  out->append(Format("************* HTD detail na radku %d ************\n    select: ", line()));
  out->append(name());
  out->append("\n");
  DumpList(body_, out);
  if (else_list_ != nullptr) DumpList(else_list_, out);
}

// ---- ForNode ----

ForNode::ForNode(int32_t line, char* name, ExpressionNode* start, ExpressionNode* end,
                 ExpressionNode* step, bool upward, StatementList* body)
    : TemplateNode(line),
      name_(name),
      start_(start),
      end_(end),
      step_(step),
      upward_(upward),
      body_(body) {}

ForNode::~ForNode() {
  std::free(name_);
  delete start_;
  delete end_;
  delete step_;
  delete body_;
}

int ForNode::EvaluateBounds(TemplateContext& context) {
  ErrorRecord* errors = context.Errors();
  if (start_ == nullptr || end_ == nullptr) {
    if (errors != nullptr) errors->ReportWrongForBoundsType(line());
    return 0;
  }
  variable_ = context.GetLoopVariable(name());
  if (variable_ == nullptr) return 0;
  const ExpressionNode* bounds[3] = {start_, end_, step_};
  int64_t* values[3] = {&start_value_, &end_value_, &step_value_};
  step_value_ = 1;
  for (int i = 0; i < 3; ++i) {
    if (bounds[i] == nullptr) continue;
    Variable* value = nullptr;
    int origin = 0;
    if (!bounds[i]->Evaluate(&value, context.Resolver(), &origin, errors)) return 0;
    VariableHolder holder(value);
    if (!value->value().IsInteger()) {
      if (errors != nullptr) errors->ReportWrongForBoundsType(line());
      return 0;
    }
    *values[i] = value->value().GetInt64();
  }
  // A step of 0 or below would never reach the end: such a loop is refused.
  if (step_value_ <= 0) {
    if (errors != nullptr) errors->ReportWrongForBoundsType(line());
    return 0;
  }
  return 1;
}

int ForNode::StoreCounter(ErrorRecord* errors) {
  return SetIntegerOrBigInt(variable_, counter_, errors);
}

LoopStep ForNode::StepCounter(ErrorRecord* errors) {
  int64_t next = 0;
  bool overflow = upward_ ? __builtin_add_overflow(counter_, step_value_, &next)
                          : __builtin_sub_overflow(counter_, step_value_, &next);
  if (overflow) return LoopStep::kPastRange;
  counter_ = next;
  return StoreCounter(errors) ? LoopStep::kMoved : LoopStep::kFailed;
}

int ForNode::Execute(PageWriter& output, TemplateContext& context) {
  if (!EvaluateBounds(context)) return 0;
  ErrorRecord* errors = context.Errors();
  if (!context.PushFor(this)) return 0;
  counter_ = start_value_;
  if (!StoreCounter(errors)) {
    context.PopFor();
    return 0;
  }
  while (upward_ ? counter_ <= end_value_ : counter_ >= end_value_) {
    if (body_ != nullptr && !body_->Execute(output, context)) {
      context.PopFor();
      return 0;
    }
    LoopStep step = context.StepLoopVariable();
    if (step == LoopStep::kFailed) {
      context.PopFor();
      return 0;
    }
    if (step == LoopStep::kPastRange) break;
  }
  context.PopFor();
  return 1;
}

void ForNode::Dump(std::string* out) const {
  out->append(Format("*********** HTD prikaz for na radku %d **********\n", line()));
  out->append("    promenna: ");
  out->append(name());
  out->append("\n    poc.hodnota: ");
  DumpExpression(start_, out);
  out->append("\n    koncova hodnota: ");
  DumpExpression(end_, out);
  out->append("\n    hodnota kroku: ");
  if (step_ != nullptr) {
    step_->Dump(out);
  } else {
    out->append("default (1)");
  }
  out->append("\n    to, nebo downto: ");
  out->append(upward_ ? "to" : "downto");
  out->append("\n");
  if (body_ == nullptr || body_->Count() == 0) {
    out->append("(prikaz for ma prazdne telo)\n");
  } else {
    body_->Dump(out);
  }
}

}  // namespace dv
