// Evaluation of a lone HTD expression text over a set of variables.
#include "cgi/expression/expression_evaluator.h"

#include <memory>

#include "cgi/expression/citation_lookup.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_parser.h"
#include "cgi/run/citation_resolver.h"

namespace dv {
namespace {

// Resolves names in a variable set alone, as a template does outside detail sections.
class VariableSetResolver : public CitationResolver {
 public:
  VariableSetResolver(VariableSet* variables, ErrorRecord* errors, RequestEnvironment* request)
      : variables_(variables), errors_(errors), request_(request) {}

  // Both lookups get their sources from Sources() and their work done by the citation functions;
  // this class only says where names are looked for.
  int Resolve(const VariableRefNode& reference, Variable** out, int* origin) override {
    return ResolveCitation(Sources(), reference, out, origin);
  }
  int Exists(const ExistsNode& reference, Variable** out, int* status) override {
    return ResolveExists(Sources(), reference, out, status);
  }
  int Kind() const override { return kErrorContextTemplate; }
  RequestEnvironment* Request() const override { return request_; }

 private:
  // Sets just the variables, the resolver and the error record. The remaining fields keep their
  // defaults, so nothing beyond the variable set is offered here.
  CitationSources Sources() {
    CitationSources sources;
    sources.variables = variables_;
    sources.resolver = this;
    sources.errors = errors_;
    return sources;
  }

  VariableSet* variables_;
  ErrorRecord* errors_;
  RequestEnvironment* request_;
};

}  // namespace

Variable* EvaluateExpressionText(const char* text, VariableSet* variables, ErrorRecord* errors,
                                 RequestEnvironment* request) {
  // Declared before the parser, which keeps a pointer to it, so that it is destroyed after the
  // parser.
  VariableSetResolver resolver(variables, errors, request);
  ExpressionParser parser(nullptr, errors, nullptr, &resolver);
  std::unique_ptr<ExpressionNode> expression(parser.ParseExpressionText(text, 0, 1));
  if (expression == nullptr) return nullptr;
  Variable* result = nullptr;
  int origin = 0;
  // The origin is required by the call but dropped here. The tree is deleted on return while the
  // result passes to the caller.
  if (!expression->Evaluate(&result, resolver, &origin, errors)) return nullptr;
  return result;
}

}  // namespace dv
