// CitationResolver: the interface through which template and connector expressions read
// variables, SQL results and detail rows, and test their existence; and ValueOrigin.
#pragma once

#include "cgi/diag/error_context.h"

namespace dv {

class ExistsNode;
class RequestEnvironment;
class Variable;
class VariableRefNode;

// Where an evaluated value came from. Only the variable (3) and the constant (4) change the
// meaning of an operator: a text variable against an integer constant is read as a number.
enum ValueOrigin : int {
  kOriginDetail = 0,     // a value of an open detail frame (and on failure)
  kOriginOperator = 1,   // the result of an operator
  kOriginStatement = 2,  // name.attribute, a pseudo-attribute, a statement's row count
  kOriginVariable = 3,   // a variable of the request's set
  kOriginConstant = 4,   // a constant
};
// A function call reports the ExpressionType of its result as its origin.

// Implemented by the run context of a template (Kind: template) and by the connector run
// (Kind: connector). Both operations hand out a new Variable that the caller owns and
// deletes; on failure they answer 0 after reporting the error (the first error wins) with
// this resolver as the error's context source, and `*out` stays null.
class CitationResolver : public ErrorContextSource {
 public:
  // A citation: name, name[i], name.attribute, name[r].attribute[i], with "#" and a sign.
  virtual int Resolve(const VariableRefNode& reference, Variable** out, int* origin) = 0;
  // EXISTS of the same forms: a Boolean named "exists" instead of a missing-value error.
  virtual int Exists(const ExistsNode& reference, Variable** out, int* status) = 0;
  // The request whose CGI environment GetEnv reads; null when there is none (then GetEnv
  // gives empty texts).
  virtual RequestEnvironment* Request() const = 0;
  // The variable a plain citation (no index, no "#", no minus) names, borrowed from where
  // it lives (a variable of the set, a value of a detail row or of an answer's first row),
  // when Resolve would give a copy of its first value; null otherwise, and then Resolve
  // answers. Reports nothing. Lets a citation print without copying the value.
  virtual Variable* Borrow(const VariableRefNode& reference) { return nullptr; }
};

}  // namespace dv
