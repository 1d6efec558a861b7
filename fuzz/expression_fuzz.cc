// Fuzz target expression: one HTD expression text through the expression parser (with the
// dump of its tree) and the evaluator over fixed variables of every kind.
//
// Input fields: the expression text, the number of characters to parse ("" or 0: all).
#include <charconv>
#include <memory>
#include <string>

#include "cgi/diag/error_record.h"
#include "cgi/expression/expression_evaluator.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_parser.h"
#include "cgi/values/variable.h"
#include "cgi/values/variable_set.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/template_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 2);
  const char* text = fields[0].c_str();
  uint32_t max_length = 0;
  std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), max_length);

  dv::fuzz::BoundedRun run;
  {
    dv::ExpressionParser parser(run.Log(), &run.errors(), nullptr, &run);
    std::unique_ptr<dv::ExpressionNode> tree(parser.ParseExpressionText(text, max_length, 1));
    if (tree != nullptr) {
      std::string dump;
      dv::DumpExpression(tree.get(), &dump);
    } else {
      dv::fuzz::Check(run.errors().code() != 0, "a failed parse records its error");
    }
  }

  dv::VariableSet variables;
  dv::fuzz::AddFixedVariables(&variables);
  dv::ErrorRecord errors;
  std::unique_ptr<dv::Variable> value(dv::EvaluateExpressionText(text, &variables, &errors));
  dv::fuzz::Check((value != nullptr) == (errors.code() == 0),
                  "an evaluation gives a value or records its error");
  std::unique_ptr<dv::Variable> bare(dv::EvaluateExpressionText(text, nullptr, nullptr));
  return 0;
}
