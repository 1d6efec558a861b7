// dvcgi's template evaluator over the table of conditions and values that the designer's
// emitted JavaScript is held to (fixtures/expression_cases.txt): the evaluator is the
// reference, so every result of the table is the evaluator's own.
#include <gtest/gtest.h>

#include <string>

#include "cgi/values/variable_set.h"
#include "expression_table.h"

namespace dvtest {
namespace {

TEST(ExpressionTableTest, TheEvaluatorGivesTheTableResults) {
  ExpressionTable table;
  std::string error;
  ASSERT_TRUE(ReadExpressionTable(&table, &error)) << error;
  ASSERT_FALSE(table.cases.empty());
  dv::VariableSet variables;
  ASSERT_TRUE(FillEvaluatorVariables(table, &variables, &error)) << error;
  for (const TableCase& c : table.cases) {
    EXPECT_EQ(EvaluatorResult(c.expression, &variables), c.result)
        << "line " << c.line << ": " << c.expression;
  }
}

}  // namespace
}  // namespace dvtest
