// The fixed world of the template fuzz targets: variables of every kind a template meets
// and a small SELECT answer, with a run whose loops and pages stay bounded.
#pragma once

#include "cgi/diag/request_log.h"
#include "cgi/template/tests/template_test_support.h"
#include "cgi/values/variable_set.h"

namespace dv::fuzz {

// Adds the fixed variables to `variables`: Strings (one from the request, one with several
// values, one with HTML and Czech letters), an Integer, a NONE Integer, a Short, a Boolean,
// a BigInt, a Money, a Real, a Date, a Time, a Timestamp and a Blob.
void AddFixedVariables(VariableSet* variables);

// A template run over the fixed variables and one answer "answer" (attributes "a", "b"
// and "n", three rows), without a database: includes and the connector answer "not
// found". A for loop ends after kLoopStepsMax steps of the whole run, so that a loop over
// a large range is no hang of the target.
class BoundedRun : public test::FixtureRun {
 public:
  static constexpr int kLoopStepsMax = 2000;

  BoundedRun();
  ~BoundedRun() override;
  LoopStep StepLoopVariable() override;
  // Every line of the run goes to a log kept in memory at the debug level (never written),
  // so that the lines the engine writes about the template's texts are formed too.
  RequestLog* Log() const override { return &log_; }

 private:
  int steps_ = 0;
  mutable RequestLog log_;
};

}  // namespace dv::fuzz
