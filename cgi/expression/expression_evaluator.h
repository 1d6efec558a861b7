// Evaluation of a lone HTD expression text over a set of variables: the template
// evaluator's answer for other components (the designer's emitted conditions are compared
// with it over one table of cases).
#pragma once

namespace dv {

class ErrorRecord;
class RequestEnvironment;
class Variable;
class VariableSet;

// Parses `text` as one expression (on line 1) and evaluates it with the template's rules:
// names are the variables of `variables` (may be null: no names), there are no SQL
// results and no detail sections, GetEnv reads `request` (may be null: empty texts).
// Answers a new Variable that the caller owns and deletes, or null after the error was
// recorded in `errors` (may be null; the first error wins).
Variable* EvaluateExpressionText(const char* text, VariableSet* variables, ErrorRecord* errors,
                                 RequestEnvironment* request = nullptr);

}  // namespace dv
