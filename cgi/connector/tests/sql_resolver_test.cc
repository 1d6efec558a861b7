// The citation lookup of connector expressions over request variables and SQL answers:
// pseudo-attributes, record and value indexes, "#", the sign, EXISTS and their errors.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "cgi/connector/connector_resolver.h"
#include "cgi/connector/sql_evaluator.h"
#include "cgi/connector/tests/sql_test_support.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_parser.h"
#include "cgi/run/citation_resolver.h"

namespace dv {
namespace {

using test::AddText;
using test::Describe;

// The resolver of a connector run, as far as expressions see it.
class TestConnectorResolver : public CitationResolver {
 public:
  ConnectorLookup lookup;
  int Resolve(const VariableRefNode& reference, Variable** out, int* origin) override {
    return ResolveConnectorReference(lookup, reference, out, origin);
  }
  int Exists(const ExistsNode& reference, Variable** out, int* origin) override {
    return ConnectorReferenceExists(lookup, reference, out, origin);
  }
  RequestEnvironment* Request() const override { return nullptr; }
  int Kind() const override { return kErrorContextConnector; }
};

class ConnectorResolve : public test::SqlServerTest {
 protected:
  void SetUp() override {
    test::SqlServerTest::SetUp();
    MakeNumbered("t", 100);
    Statement("Orders", "SELECT * FROM t ORDER BY id", 5, 20);
    Statement("Nothing", "SELECT * FROM t WHERE id < 0", 0, 0xFFFFFFFFu);
    Statement("Upd", "UPDATE t SET name = name WHERE id < 3", 0, 0xFFFFFFFFu);
    Variable* three = SetTextVariable("three", "a");
    EXPECT_EQ(three->value().AppendString(nullptr, "b", 0, 0, false), 1);
    EXPECT_EQ(three->value().AppendString(nullptr, "c", 0, 0, false), 1);
    SetIntegerVariable("n", 4);
    SetTextVariable("word", "x");
    SetTextVariable("orders_", "plain");
    resolver_.lookup = {&variables_, &answers_, &diag_.errors, &resolver_};
  }

  void Statement(const char* name, const char* text, uint32_t offset, uint32_t count) {
    SqlPieceArray pieces;
    AddText(&pieces, text);
    SqlStatementShape shape;
    shape.name = name;
    shape.offset = offset;
    shape.count = count;
    shape.pieces = &pieces;
    SqlEvaluator evaluator(&diag_.log, &diag_.errors, connection(), &resolver_);
    ASSERT_EQ(evaluator.ExecuteSql(&answers_, &variables_, shape, -1), 1) << Lines();
  }

  // "Kind:text" of the expression's value and its origin as "/origin", or "error N".
  std::string Evaluate(const char* text) {
    diag_.errors.Clear();
    ExpressionParser parser(&diag_.log, &diag_.errors, connection(), &resolver_);
    std::unique_ptr<ExpressionNode> node(parser.ParseExpressionText(text, 0, 12));
    if (node == nullptr) return "parse error " + std::to_string(error_code());
    Variable* out = nullptr;
    int origin = -1;
    if (!node->Evaluate(&out, resolver_, &origin, &diag_.errors)) {
      return "error " + std::to_string(error_code());
    }
    std::unique_ptr<Variable> owned(out);
    return Describe(out) + "/" + std::to_string(origin);
  }

  TestConnectorResolver resolver_;
};

TEST_F(ConnectorResolve, Table) {
  const struct {
    const char* expression;
    const char* expected;
  } cases[] = {
      // Pseudo-attributes of an answer.
      {"Orders.CurrentRecord", "Integer:20/2"},
      {"Orders.totalcount", "Integer:100/2"},
      {"Orders.Offset", "Integer:5/2"},
      {"Nothing.CurrentRecord", "Integer:0/2"},
      {"orders.TotalCount#", "Integer:1/2"},
      // Attributes by record index; record 0 by default.
      {"Orders.id", "Integer:5/2"},
      {"Orders[19].id", "Integer:24/2"},
      {"Orders[20].id", "error 75"},
      {"Orders[-1].id", "error 75"},
      {"Orders['1'].id", "error 74"},
      {"Orders[n].name", "String:n9/2"},
      {"Orders.name#", "Integer:1/2"},
      {"Orders.name[0]#", "Integer:1/2"},
      {"Orders.name[1]", "error 75"},
      {"-Orders.id", "Integer:-5/2"},
      {"-Orders.name", "error 72"},
      {"Orders.nosuch", "error 77"},
      {"Nothing.id", "error 77"},
      {"Missing.id", "error 77"},
      {"Upd.id", "error 78"},
      {"Upd.CurrentRecord", "error 78"},
      // Plain names: variables first, then the records an answer holds.
      {"three", "String:a/3"},
      {"three[2]", "String:c/3"},
      {"three[3]", "error 75"},
      {"three[1]#", "Integer:1/3"},
      {"THREE#", "Integer:3/3"},
      {"-n", "Integer:-4/3"},
      {"-word", "error 72"},
      {"Orders", "Integer:20/2"},
      {"-Orders", "Integer:-20/2"},
      {"Upd", "error 76"},
      {"nobody", "error 77"},
      // EXISTS answers FALSE for what is missing.
      {"exists Orders.id", "Boolean:TRUE/2"},
      {"exists Orders[19].id", "Boolean:TRUE/2"},
      {"exists Orders[20].id", "Boolean:FALSE/2"},
      {"exists Orders.name[1]", "Boolean:FALSE/2"},
      {"exists Orders.nosuch", "Boolean:FALSE/2"},
      {"exists Orders.Offset", "Boolean:TRUE/2"},
      {"exists Missing.id", "Boolean:FALSE/0"},
      {"exists Upd.id", "error 78"},
      {"exists Orders['x'].id", "error 74"},
      {"exists three[2]", "Boolean:TRUE/3"},
      {"exists three[3]", "Boolean:FALSE/2"},
      {"exists nobody", "Boolean:FALSE/2"},
      {"exists Orders", "Boolean:FALSE/2"},  // answers are not consulted without an attribute
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
}

TEST_F(ConnectorResolve, ErrorsCarryTheConnectorContextAndTheIndexLine) {
  EXPECT_EQ(Evaluate("Orders[20].id"), "error 75");
  EXPECT_EQ(diag_.errors.context(), kErrorContextConnector);
  EXPECT_EQ(diag_.errors.line(), 12);
  EXPECT_EQ(Evaluate("Missing.id"), "error 77");
  ASSERT_NE(diag_.errors.message(), nullptr);
  EXPECT_STREQ(diag_.errors.message(),
               "unknown identifier MISSING");  // names come in identifier case
}

TEST_F(ConnectorResolve, ValuesFromTheRequestKeepTheirFlag) {
  variables_.Find("word", 0, false, 0)->SetFromRequest(true);
  ExpressionParser parser(&diag_.log, &diag_.errors, connection(), &resolver_);
  std::unique_ptr<ExpressionNode> node(parser.ParseExpressionText("word", 0, 1));
  ASSERT_NE(node, nullptr);
  Variable* out = nullptr;
  int origin = 0;
  ASSERT_EQ(node->Evaluate(&out, resolver_, &origin, &diag_.errors), 1);
  std::unique_ptr<Variable> owned(out);
  EXPECT_TRUE(out->from_request());
}

}  // namespace
}  // namespace dv
