// Helpers of the template engine tests: readable tokens and values, expression evaluation
// over variables, and template runs against fixture SQL answers.
#include "template_test_support.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "cgi/expression/constant_value.h"
#include "cgi/expression/expression_evaluator.h"
#include "cgi/expression/template_lexer.h"
#include "cgi/template/page_writer.h"
#include "cgi/template/statement_nodes.h"
#include "cgi/template/template_parser.h"
#include "cgi/values/kernel_conversions.h"
#include "cgi/values/value_kinds.h"
#include "dvkernel.h"

namespace dv::test {
namespace {

std::string Hex(const uint8_t* bytes, uint32_t count) {
  std::string text;
  char pair[3];
  for (uint32_t i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
    text += pair;
  }
  return text;
}

std::string DateText(int32_t date) {
  char buffer[DV_FORMAT_BUFFER];
  KernelDateFormat(date, 1, buffer, sizeof buffer);
  return buffer;
}

std::string TimeText(int32_t time) {
  char buffer[DV_FORMAT_BUFFER];
  KernelTimeFormat(time, 2, buffer, sizeof buffer);
  return buffer;
}

std::string StampText(int32_t stamp) {
  char buffer[DV_FORMAT_BUFFER];
  KernelTimestampFormat(stamp, 5, buffer, sizeof buffer);
  return buffer;
}

std::string Printf(const char* format, double number) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, number);
  return buffer;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LexedToken& token) {
  return out << "{" << token.type << ", " << token.line << ", \"" << token.text << "\"}";
}

std::string ConstantText(const ConstantValue& value) {
  std::string type = ExpressionTypeName(value.type());
  if (value.IsNone()) return type + ":NONE";
  switch (value.type()) {
    case kExprBoolean:
      return type + (value.byte() != 0 ? ":TRUE" : ":FALSE");
    case kExprTinyInt:
    case kExprShort:
    case kExprInteger:
    case kExprBigInt:
      return type + ":" + std::to_string(value.big());
    case kExprMoney:
      return type + ":" + Printf("%.2f", KernelMoneyToReal(value.money()));
    case kExprReal:
      return type + ":" + Printf("%g", value.real());
    case kExprDate:
      return type + ":" + DateText(value.integer());
    case kExprTime:
      return type + ":" + TimeText(value.integer());
    case kExprTimestamp:
      return type + ":" + StampText(value.integer());
    case kExprString:
      return type + ":" + value.text();
    case kExprBlob:
      return type + ":" + Hex(value.bytes(), value.count());
    default:
      return type;
  }
}

std::vector<LexedToken> Lex(const char* text, int state, ErrorRecord* errors,
                            std::string* connector, int* connector_line, int start_line) {
  TemplateLexer lexer(nullptr, errors, nullptr, nullptr, text, start_line, state);
  std::vector<LexedToken> tokens;
  while (lexer.PeekTokenType() != kTokenNone) {
    Token* token = nullptr;
    lexer.ExpectToken(kTokenNone, &token);
    std::unique_ptr<Token> owned(token);
    LexedToken lexed{token->Type(), token->line(), ""};
    if (token->Type() == kTokenHtmlText) {
      auto* html = static_cast<HtmlTextToken*>(token);
      lexed.text = html->text() != nullptr ? html->text() : "";
    } else if (token->Type() == kTokenIdentifier) {
      lexed.text = static_cast<IdentifierToken*>(token)->name();
    } else if (token->Type() == kTokenConstant) {
      lexed.text = ConstantText(static_cast<ConstantToken*>(token)->value());
    }
    tokens.push_back(lexed);
  }
  int32_t line = 0;
  char* captured = lexer.TakeConnectorText(&line);
  if (connector != nullptr) *connector = captured != nullptr ? captured : "";
  if (connector_line != nullptr) *connector_line = line;
  if (captured != nullptr) KernelFree(captured);
  return tokens;
}

std::vector<int> TokenTypes(const std::vector<LexedToken>& tokens) {
  std::vector<int> types;
  for (const LexedToken& token : tokens) types.push_back(token.type);
  return types;
}

std::string ValueText(const Variable* variable) {
  if (variable == nullptr) return "null";
  const TypedValue& value = variable->value();
  const char* name = GetValueKindName(value.kind());
  std::string kind = name != nullptr ? name : "none";
  if (value.kind() == ValueKind::kNone) return kind;
  if (value.IsNull()) return kind + ":NONE";
  switch (value.kind()) {
    case ValueKind::kBoolean:
      return kind + (value.GetBoolean() != 0 ? ":TRUE" : ":FALSE");
    case ValueKind::kTinyInt:
    case ValueKind::kShort:
    case ValueKind::kInteger:
    case ValueKind::kBigInt:
      return kind + ":" + std::to_string(value.GetInt64());
    case ValueKind::kMoney:
      return kind + ":" +
             Printf("%.2f",
                    KernelMoneyToReal(MoneyParts{value.GetMoneyLow(), value.GetMoneyHigh()}));
    case ValueKind::kReal:
      return kind + ":" + Printf("%g", value.GetReal());
    case ValueKind::kDate:
      return kind + ":" + DateText(value.GetInteger());
    case ValueKind::kTime:
      return kind + ":" + TimeText(value.GetInteger());
    case ValueKind::kTimestamp:
      return kind + ":" + StampText(value.GetInteger());
    default: {
      char* text = value.DuplicateText();
      std::string result = kind + ":" + (text != nullptr ? text : "");
      std::free(text);
      return result;
    }
  }
}

TestVariables& TestVariables::Text(const char* name, const char* value) {
  return Texts(name, {value});
}

TestVariables& TestVariables::Texts(const char* name, const std::vector<const char*>& values) {
  Variable* variable = set_.FindOrAdd(nullptr, name, 0, false);
  variable->value().Clear();
  for (const char* value : values) {
    // Test support: the tests that use the value check it themselves.
    (void)variable->value().AppendString(nullptr, value, 0, 0, false);
  }
  variable->SetFromRequest(true);
  return *this;
}

TestVariables& TestVariables::Integer(const char* name, int32_t value) {
  Variable* variable = set_.FindOrAdd(nullptr, name, 0, false);
  variable->value().Clear();
  // Test support: the tests that use the value check it themselves.
  (void)variable->value().AppendInteger(nullptr, value);
  return *this;
}

std::string Evaluate(const char* expression, VariableSet* variables) {
  ErrorRecord errors;
  std::unique_ptr<Variable> result(EvaluateExpressionText(expression, variables, &errors));
  if (result == nullptr) return "error " + std::to_string(errors.code());
  return ValueText(result.get());
}

// ---- FixtureRun ----

FixtureRun::FixtureRun() : for_stack_(10, 10) {
  for_stack_.SetNoDelete(1);
  // The display modes a run sets before its template runs.
  variables_.Integer("nl2br", 1).Integer("ascii", 2).Integer("cookieexpires", 100);
}

FixtureRun::~FixtureRun() = default;

CitationSources FixtureRun::Sources() {
  CitationSources sources;
  sources.variables = &variables_.set();
  sources.results = &results_;
  sources.frames = &frames_;
  sources.resolver = this;
  sources.errors = &errors_;
  return sources;
}

int FixtureRun::Resolve(const VariableRefNode& reference, Variable** out, int* origin) {
  return ResolveCitation(Sources(), reference, out, origin);
}

int FixtureRun::Exists(const ExistsNode& reference, Variable** out, int* status) {
  return ResolveExists(Sources(), reference, out, status);
}

Variable* FixtureRun::Borrow(const VariableRefNode& reference) {
  return BorrowCitation(Sources(), reference);
}

SelectResult* FixtureRun::FindSelectResult(const char* name) {
  return static_cast<SelectResult*>(FindSqlResult(&results_, name, true));
}

int FixtureRun::PushDetail(SelectResult* result) {
  frames_.Add(new DetailFrame{result, 0});
  return 1;
}

void FixtureRun::NextDetailRecord() {
  ++frames_.Last()->row;
}

int FixtureRun::PopDetail() {
  if (frames_.Count() == 0) return 0;
  frames_.DeleteElement(frames_.Last());
  return 1;
}

Variable* FixtureRun::GetLoopVariable(const char* name) {
  Variable* variable = variables_.set().Find(name, 0, false, 0);
  if (variable != nullptr) return variable;
  variable = variables_.set().FindOrAdd(&errors_, name, 0, false);
  // Test support: the tests that use the value check it themselves.
  (void)variable->value().AppendInteger(nullptr, INT32_MIN);
  return variable;
}

int FixtureRun::PushFor(ForNode* node) {
  for_stack_.Add(node);
  return 1;
}

LoopStep FixtureRun::StepLoopVariable() {
  auto* node = static_cast<ForNode*>(for_stack_.GetAt(for_stack_.Count() - 1));
  return node->StepCounter(&errors_);
}

int FixtureRun::PopFor() {
  for_stack_.Detach(for_stack_.GetAt(for_stack_.Count() - 1));
  return 1;
}

int FixtureRun::RunIncluded(const char*, DvNumber, WwwObjectKind, VariableSet*, ResponseOutput*) {
  return 0;
}

std::string FixtureRun::Render(const char* text) {
  errors_.Clear();
  TemplateParser parser(nullptr, &errors_, nullptr, this);
  char* connector = nullptr;
  int32_t line = 0;
  std::unique_ptr<StatementList> tree(parser.ParseTemplateText(text, &connector, &line));
  if (connector != nullptr) KernelFree(connector);
  TestOutput output;
  PageWriter page(output);
  if (tree == nullptr || !tree->Execute(page, *this) || !page.Flush()) {
    return "error " + std::to_string(errors_.code()) + " at line " + std::to_string(errors_.line());
  }
  return output.Body();
}

SelectResult* MakeAnswer(const char* name, const std::vector<const char*>& attributes,
                         const std::vector<std::vector<const char*>>& rows) {
  auto* answer = new SelectResult(name, "SELECT", 0);
  for (size_t i = 0; i < attributes.size(); ++i) {
    answer->attributes().Add(new AttributeDescriptor(static_cast<uint8_t>(ValueKind::kString),
                                                     attributes[i], 1, 0, static_cast<uint8_t>(i)));
  }
  for (const auto& cells : rows) {
    auto* row = new ResultRow();
    for (size_t i = 0; i < cells.size(); ++i) {
      auto* cell = new Variable(attributes[i], 0);
      // Test support: the tests that use the value check it themselves.
      (void)cell->value().SetString(nullptr, cells[i], 0, false);
      row->variables().Add(cell);
    }
    answer->rows().Add(row);
  }
  answer->SetTotalCount(static_cast<uint32_t>(rows.size()));
  return answer;
}

}  // namespace dv::test
