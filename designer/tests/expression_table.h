// The table of HTD conditions and values in fixtures/expression_cases.txt, and dvcgi's
// template evaluator run over it: the one table that the emitted JavaScript and the evaluator
// are both held to.
#pragma once

#include <string>
#include <vector>

namespace dv {
class VariableSet;
}  // namespace dv

namespace dvtest {

// A variable of the table: its name, its type ("integer", "real", "string", "boolean",
// "date", "time", "timestamp") and its value written as a constant of the template language
// ("nonedate", "nonetime" and "nonetimestamp" stand for the NONE of their type).
struct TableVariable {
  std::string name;
  std::string type;
  std::string value;
};

// One case: the expression, the evaluator's result and, where the browser legitimately
// gives another answer, the JavaScript's result with the reason (both empty otherwise).
struct TableCase {
  int line = 0;
  std::string expression;
  std::string result;
  std::string js_result;
  std::string reason;
  // What the emitted JavaScript must give.
  const std::string& JsExpected() const { return js_result.empty() ? result : js_result; }
};

struct ExpressionTable {
  std::vector<TableVariable> variables;
  std::vector<TableCase> cases;
};

// Reads the table from the source tree (DV_SOURCE_DIR); false with `error` set when the file
// is missing or a line is malformed (a JavaScript result without its reason included).
bool ReadExpressionTable(ExpressionTable* table, std::string* error);

// True for the values that stand for a NONE ("nonedate", ...).
bool IsNoneValue(const TableVariable& variable);

// The table's variables as dvcgi holds them: each value evaluated as a constant by the
// template evaluator and stored under its name. False with `error` set when one fails.
[[nodiscard]] bool FillEvaluatorVariables(const ExpressionTable& table, dv::VariableSet* variables,
                                          std::string* error);

// The template evaluator's result of `expression` over `variables`, written in the table's
// result form ("ERROR N" when the evaluation fails with error N).
std::string EvaluatorResult(const std::string& expression, dv::VariableSet* variables);

}  // namespace dvtest
