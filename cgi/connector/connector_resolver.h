// The citation lookup of a connector's expressions: request and connector variables, the
// answers of earlier SQL statements and their pseudo-attributes (CurrentRecord, TotalCount,
// Offset), and the EXISTS test of the same forms.
#pragma once

#include "cgi/values/sql_statement_result.h"

namespace dv {

class CitationResolver;
class ErrorRecord;
class ExistsNode;
class Variable;
class VariableRefNode;
class VariableSet;

// What a lookup reads (borrowed). `self` is the resolver that index expressions are
// evaluated with and the context that errors carry (the connector run).
struct ConnectorLookup {
  VariableSet* variables = nullptr;
  SqlResultArray* answers = nullptr;  // null: no answers yet
  ErrorRecord* errors = nullptr;
  CitationResolver* self = nullptr;
};

// CitationResolver::Resolve for a connector: a new Variable in `*out` (the caller owns it)
// and its origin; 0 after the error was reported (57, 72, 74, 75, 76, 77, 78).
[[nodiscard]] int ResolveConnectorReference(const ConnectorLookup& lookup,
                                            const VariableRefNode& reference, Variable** out,
                                            int* origin);

// CitationResolver::Exists for a connector: a new Boolean variable named "exists".
int ConnectorReferenceExists(const ConnectorLookup& lookup, const ExistsNode& reference,
                             Variable** out, int* origin);

}  // namespace dv
