// The citation lookup of connector expressions: the template's lookup rules without detail
// frames, with the EXISTS answers a connector gives.
#include "cgi/connector/connector_resolver.h"

#include "cgi/expression/citation_lookup.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/run/citation_resolver.h"

namespace dv {
namespace {

// A connector has no detail sections: its lookup is that of a template with no open frame.
CitationSources SourcesOf(const ConnectorLookup& lookup) {
  CitationSources sources;
  sources.variables = lookup.variables;
  sources.results = lookup.answers;
  sources.frames = nullptr;
  sources.resolver = lookup.self;
  sources.errors = lookup.errors;
  return sources;
}

}  // namespace

int ResolveConnectorReference(const ConnectorLookup& lookup, const VariableRefNode& reference,
                              Variable** out, int* origin) {
  return ResolveCitation(SourcesOf(lookup), reference, out, origin);
}

int ConnectorReferenceExists(const ConnectorLookup& lookup, const ExistsNode& reference,
                             Variable** out, int* origin) {
  if (!ResolveExists(SourcesOf(lookup), reference, out, origin)) return 0;
  // name.attribute without an answer of that name tells no statement: origin 0.
  if (reference.has_attribute() &&
      FindSqlResult(lookup.answers, reference.name(), false) == nullptr) {
    *origin = kOriginDetail;
  }
  return 1;
}

}  // namespace dv
