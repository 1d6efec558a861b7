// The template parser by tables: the shapes of accepted expressions (chains nesting to the
// right, the single chain after a parenthesised lead, signs, calls, references) and the
// rejected templates and expressions with their error codes and lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/template_limits.h"
#include "cgi/template/statement_nodes.h"
#include "cgi/template/template_parser.h"
#include "dvkernel.h"
#include "template_test_support.h"

namespace dv::test {
namespace {

// The operator's symbol: the last word of its token name ("op_minus -" gives "-").
std::string Symbol(TokenType op) {
  std::string name = TokenTypeName(op);
  return name.substr(name.rfind(' ') + 1);
}

// A compact form of an expression tree: every operator node in parentheses.
std::string Shape(const ExpressionNode* node) {
  if (node == nullptr) return "null";
  switch (node->Kind()) {
    case kNodeOperator: {
      auto* op = static_cast<const OperatorNode*>(node);
      if (op->op() == kTokenNot) return "not " + Shape(op->left());
      return "(" + Shape(op->left()) + " " + Symbol(op->op()) + " " + Shape(op->right()) + ")";
    }
    case kNodeVariableRef:
    case kNodeExists: {
      auto* ref = static_cast<const VariableRefNode*>(node);
      std::string text = node->Kind() == kNodeExists ? "exists " : (ref->sign() ? "" : "-");
      text += ref->name();
      if (ref->index() != nullptr) text += "[" + Shape(ref->index()) + "]";
      if (ref->has_attribute()) text += std::string(".") + ref->attribute();
      if (ref->attribute_index() != nullptr) text += "[" + Shape(ref->attribute_index()) + "]";
      if (ref->count()) text += "#";
      return text;
    }
    case kNodeConstant:
      return ConstantText(static_cast<const ConstantNode*>(node)->value());
    case kNodeFunctionCall: {
      auto* call = static_cast<const FunctionCallNode*>(node);
      std::string text = std::string(call->sign() ? "" : "-") + call->name() + "(";
      for (int i = 0; i < call->arguments().Count(); ++i) {
        text += (i > 0 ? ", " : "") + Shape(call->arguments().At(i));
      }
      return text + ")";
    }
    default:
      return "?";
  }
}

// The shape of a lone expression, or "error N at line L".
std::string ParseShape(const char* text) {
  ErrorRecord errors;
  TemplateParser parser(nullptr, &errors, nullptr, nullptr);
  std::unique_ptr<ExpressionNode> node(parser.ParseExpressionText(text, 0, 1));
  if (node == nullptr) {
    return "error " + std::to_string(errors.code()) + " at line " + std::to_string(errors.line());
  }
  return Shape(node.get());
}

// "ok" when `text` parses as a template, else "error N at line L".
std::string ParseTemplate(const char* text) {
  ErrorRecord errors;
  TemplateParser parser(nullptr, &errors, nullptr, nullptr);
  char* connector = nullptr;
  int32_t line = 0;
  std::unique_ptr<StatementList> tree(parser.ParseTemplateText(text, &connector, &line));
  if (connector != nullptr) KernelFree(connector);
  if (tree == nullptr) {
    return "error " + std::to_string(errors.code()) + " at line " + std::to_string(errors.line());
  }
  return errors.code() == 0 ? "ok" : "ok with error " + std::to_string(errors.code());
}

TEST(TemplateParser, AcceptedExpressionShapes) {
  struct Case {
    const char* text;
    const char* shape;
  };
  const Case cases[] = {
      {"10 - 3 - 2", "(BigInt:10 - (BigInt:3 - BigInt:2))"},
      {"a - b + c", "(A - (B + C))"},
      {"a / b * c", "(A / (B * C))"},
      {"a or b or c", "(A OR (B OR C))"},
      {"a and b or c", "((A AND B) OR C)"},
      {"a < b and c", "((A < B) AND C)"},
      {"a + b * c - d", "(A + ((B * C) - D))"},
      {"not (a) or b", "not (A OR B)"},
      {"not a or b", "(not A OR B)"},
      {"not a = b", "not (A = B)"},
      {"(a + b) * c", "((A + B) * C)"},
      {"(a) .= b", "(A .= B)"},
      {"(a) and (b) or c", "(A AND B)"},  // one chain after a lead: "or c" is left
      {"a + ((b) * c)", "(A + (B * C))"},
      {"d + ((a + b) * c)", "(D + ((A + B) * C))"},
      {"a = (b)", "(A = B)"},
      {"-x", "-X"},
      {"-f(x)", "-F(X)"},
      {"-5", "BigInt:-5"},
      {"+5", "BigInt:5"},
      {"-1,5", "Real:-1.5"},
      {"-nonereal", "Real:NONE"},
      {"-noneinteger", "Integer:NONE"},
      {"f(a b)", "F(A, B)"},
      {"f(a,)", "F(A)"},
      {"f()", "F()"},
      {"f(1, g(2) 3)", "F(BigInt:1, G(BigInt:2), BigInt:3)"},
      {"x[1].y[2]#", "X[BigInt:1].Y[BigInt:2]#"},
      {"x.y", "X.Y"},
      {"x[i + 1]", "X[(I + BigInt:1)]"},
      {"exists x.y[1]", "exists X.Y[BigInt:1]"},
      {"exists x or y", "(exists X OR Y)"},
      {"`my var`", "MY VAR"},
      {"a) rest", "A"},
      {"a, b", "A"},
      {"a ~ b", "(A ~ B)"},
      {"a .=. b", "(A .=. B)"},
      {"a mod b div c", "(A % (B div C))"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShape(c.text), c.shape) << c.text;
}

TEST(TemplateParser, RejectedExpressions) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"a = b = c", "error 60 at line 1"},
      {"a + (b) * c", "error 60 at line 1"},
      // Parenthesised operands of a chain are complete at their ")", wherever they stand.
      {"d + (a + b) * c", "error 60 at line 1"},
      {"a = not b", "error 60 at line 1"},
      {"-'a'", "error 72 at line 1"},
      {"-true", "error 72 at line 1"},
      {"-(x)", "error 60 at line 1"},
      {"- -5", "error 60 at line 1"},
      {"-exists x", "error 60 at line 1"},
      {"exists x#", "error 60 at line 1"},
      {"a[1][2]", "error 60 at line 1"},
      {"a.b.c", "error 60 at line 1"},
      {"a b", "error 60 at line 1"},
      {"f(a", "error 72 at line 1"},
      {"f(a; b)", "error 72 at line 1"},
      {"not not a", "error 60 at line 1"},
      {"", "error 60 at line 1"},
      {"a +", "error 60 at line 1"},
      {"(a", "error 60 at line 1"},
      {"a & b", "error 72 at line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShape(c.text), c.result) << c.text;
}

TEST(TemplateParser, ExpressionNestingIsBounded) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "(";
  deep += "1";
  for (int i = 0; i < 300; ++i) deep += ")";
  EXPECT_EQ(ParseShape(deep.c_str()), "error 72 at line 1");
  std::string chain = "1";
  for (int i = 0; i < 300; ++i) chain += " + 1";
  EXPECT_EQ(ParseShape(chain.c_str()), "error 72 at line 1");
  std::string fits = "1";
  for (int i = 0; i < 100; ++i) fits += " + 1";
  EXPECT_NE(ParseShape(fits.c_str()).substr(0, 5), "error");
}

// Statements open inside one another up to the limit; the one that would open deeper is
// error 60 at its line.
TEST(TemplateParser, StatementNestingIsBounded) {
  const char* openers[] = {"<%if a%>", "<%begindetail s%>", "<%for i := 1 to 2%>"};
  const char* closers[] = {"<%endif%>", "<%enddetail%>", "<%endfor%>"};
  auto nested = [&](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += std::string(openers[i % 3]) + "\n";
    for (int i = levels - 1; i >= 0; --i) text += closers[i % 3];
    return text;
  };
  EXPECT_EQ(ParseTemplate(nested(kTemplateStatementNestingMax).c_str()), "ok");
  EXPECT_EQ(ParseTemplate(nested(kTemplateStatementNestingMax + 1).c_str()),
            "error 60 at line " + std::to_string(kTemplateStatementNestingMax + 1));
}

TEST(TemplateParser, TemplatesAcceptedAndRejected) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"plain <%x%> and <%x; 5%> and <%:label%>", "ok"},
      {"<%(a + b) * c%><%d + ((a + b) * c)%>", "ok"},
      {"<%(a + b) * c + d%>", "error 60 at line 1"},  // one chain after a lead
      {"<%(a) and (b) or c%>", "error 60 at line 1"},
      {"<%if a%>1<%elseif b%>2<%elseif c%>3<%else%>4<%endif%>", "ok"},
      {"<%begindetail s%>x<%else%>none<%enddetail%>", "ok"},
      {"<%for i := 1 to 3 step 2%><%i%><%endfor%><%for j := 3 downto 1%><%endfor%>", "ok"},
      {"<%include other%>", "ok"},
      {"<%if a%><%if b%>x<%endif%><%endif%>", "ok"},
      {"<%else%>", "error 25 at line 1"},
      {"\n<%endif%>", "error 26 at line 2"},
      {"<%enddetail%>", "error 27 at line 1"},
      {"<%endfor%>", "error 54 at line 1"},
      {"<%elseif x%>", "error 101 at line 1"},
      {"<%if a%>x", "error 28 at line 0"},
      {"<%begindetail s%>x", "error 29 at line 0"},
      {"<%for i := 1 to 2%>x", "error 55 at line 0"},
      {"<%if a%><%begindetail s%><%for i := 1 to 2%>", "error 28 at line 0"},
      {"<%if a%><%begindetail s%>x\n<%endif%><%endif%>", "error 60 at line 2"},
      {"<%if a%>x<%else%>y<%elseif b%>z<%endif%>", "error 60 at line 1"},
      {"<%if a%>1<%elseif b%>2<%else%>3<%elseif c%>4<%endif%>", "error 60 at line 1"},
      {"<%x y%>", "error 60 at line 1"},
      {"<%: 5%>", "error 60 at line 1"},
      {"<%for i = 1 to 3%><%endfor%>", "error 60 at line 1"},
      {"<%for i := 1 step 2%><%endfor%>", "error 60 at line 1"},
      {"<%for i := 1 to 2 downto 1%><%endfor%>", "error 60 at line 1"},
      {"<%include x y%>", "error 60 at line 1"},
      {"<%include 5%>", "error 60 at line 1"},
      {"a\n\n<%a =\n= b%>", "error 60 at line 4"},
      {"a\n<%f(a\n%>", "error 72 at line 2"},
      // A lexical failure fails the parse, with no page from the part read before it.
      {"page <% a & b %> more", "error 72 at line 1"},
      {"page <%dvc%>statements", "error 58 at line 0"},
      {"page <%x", "error 72 at line 1"},
      {"<%x%", "error 72 at line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTemplate(c.text), c.result) << c.text;
}

}  // namespace
}  // namespace dv::test
