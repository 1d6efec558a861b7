// Where an error arose: the context an error report stores, and the interface through which
// a report asks the text being read (a template or a connector's expressions) for it.
#pragma once

namespace dv {

// The context field of the error record.
enum ErrorContext : int {
  kErrorContextNone = 0,
  kErrorContextConnector = 1,
  kErrorContextTemplate = 2,
};

// A source of tokens or expressions that knows which kind of text it reads. Reports of
// template language errors take one and store its answer as the error's context. The
// citation resolvers (the run context of a template, the connector run) implement it.
class ErrorContextSource {
 public:
  virtual ~ErrorContextSource() = default;
  // kErrorContextConnector or kErrorContextTemplate.
  virtual int Kind() const = 0;
};

}  // namespace dv
