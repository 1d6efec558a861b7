// Helpers of the template engine tests: lexing a text into readable tokens, parsing and
// evaluating expressions over a variable set, and running a template text against fixture
// SQL answers without a database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cgi/diag/error_record.h"
#include "cgi/expression/citation_lookup.h"
#include "cgi/expression/constant_value.h"
#include "cgi/expression/template_node.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/run/response_output.h"
#include "cgi/values/variable_set.h"

namespace dv::test {

// One token as the tests compare it: its code, its line and a readable form of its payload
// (the text of HTML, the name of an identifier, "Type:value" of a constant).
struct LexedToken {
  int type;
  int line;
  std::string text;
  bool operator==(const LexedToken& other) const {
    return type == other.type && line == other.line && text == other.text;
  }
};
std::ostream& operator<<(std::ostream& out, const LexedToken& token);

// "Type:value" of a constant token's value; "Type:NONE" for a NONE.
std::string ConstantText(const ConstantValue& value);

// All tokens of `text` read from `state` (1 HTML, 2 expression) until the lexer gives none;
// `connector` (may be null) receives the captured connector text and its first line.
std::vector<LexedToken> Lex(const char* text, int state, ErrorRecord* errors,
                            std::string* connector = nullptr, int* connector_line = nullptr,
                            int start_line = 1);

// The types of the tokens alone.
std::vector<int> TokenTypes(const std::vector<LexedToken>& tokens);

// The text form of a value as the tests compare results: "Kind:text" with the kind's name
// (TinyInt, BigInt, Integer, Money, Real, String, Boolean, Date, ...) and the default text
// form, "Kind:NONE" for a NONE, "error N" when the evaluation failed with error N.
std::string ValueText(const Variable* variable);

// A set of variables made from "name=value" texts (String values, flagged from the
// request) plus typed ones added by the tests.
class TestVariables {
 public:
  TestVariables& Text(const char* name, const char* value);
  TestVariables& Integer(const char* name, int32_t value);
  TestVariables& Texts(const char* name, const std::vector<const char*>& values);
  VariableSet& set() { return set_; }

 private:
  VariableSet set_;
};

// Evaluates `expression` over `variables` with the template's rules; "error N" on failure.
std::string Evaluate(const char* expression, VariableSet* variables = nullptr);

// A template run without a database: the template text parsed and executed against the
// variables and the SQL answers the test adds. The context gives the template's resolver,
// detail and for stacks; includes are not available (error 100).
class FixtureRun : public CitationResolver, public TemplateContext {
 public:
  FixtureRun();
  ~FixtureRun() override;

  VariableSet& variables() { return variables_.set(); }
  TestVariables& test_variables() { return variables_; }
  SqlResultArray& results() { return results_; }
  ErrorRecord& errors() { return errors_; }
  void SetWhitespaceMode(int mode) { whitespace_mode_ = mode; }

  // Parses and executes `text` (the error record cleared first): the page, or "error N at
  // line L" when it failed.
  std::string Render(const char* text);

  int Resolve(const VariableRefNode& reference, Variable** out, int* origin) override;
  int Exists(const ExistsNode& reference, Variable** out, int* status) override;
  int Kind() const override { return kErrorContextTemplate; }
  RequestEnvironment* Request() const override { return nullptr; }
  Variable* Borrow(const VariableRefNode& reference) override;

  CitationResolver& Resolver() override { return *this; }
  RequestLog* Log() const override { return nullptr; }
  ErrorRecord* Errors() const override { return &errors_; }
  KernelConnection Connection() const override { return nullptr; }
  VariableSet* Variables() const override { return &variables_.set(); }
  int WhitespaceMode() const override { return whitespace_mode_; }
  SelectResult* FindSelectResult(const char* name) override;
  int PushDetail(SelectResult* result) override;
  void NextDetailRecord() override;
  int PopDetail() override;
  Variable* GetLoopVariable(const char* name) override;
  int PushFor(ForNode* node) override;
  LoopStep StepLoopVariable() override;
  int PopFor() override;
  int IncludeDepth() const override { return 0; }
  int RunIncluded(const char* name, DvNumber number, WwwObjectKind kind, VariableSet* variables,
                  ResponseOutput* output) override;

  int detail_depth() const { return frames_.Count(); }
  int for_depth() const { return for_stack_.Count(); }

 private:
  CitationSources Sources();

  mutable TestVariables variables_;
  SqlResultArray results_;
  DetailFrameArray frames_;
  PointerArray for_stack_;
  mutable ErrorRecord errors_;
  int whitespace_mode_ = 0;
};

// A SELECT answer named `name` with the attributes (String values) and rows of texts.
SelectResult* MakeAnswer(const char* name, const std::vector<const char*>& attributes,
                         const std::vector<std::vector<const char*>>& rows);

// The standard output sink of tests: a response that is never sent.
class TestOutput : public ResponseOutput {
 public:
  int Send(const char*) override { return 1; }
  std::string Body() const { return body() != nullptr ? std::string(body(), body_length()) : ""; }
};

}  // namespace dv::test
