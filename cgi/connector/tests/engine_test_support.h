// Helpers of the connector engine tests: a connector run over a variable set and a response
// in memory, without a database server (the kernel calls that need a server fail).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/response_output.h"
#include "cgi/values/variable_set.h"

namespace dv::test {

// A response kept in memory.
class MemoryOutput : public ResponseOutput {
 public:
  using ResponseOutput::ResponseOutput;
  int Send(const char* content_type) override { return 1; }
};

// One connector run with everything it borrows.
class EngineFixture {
 public:
  EngineFixture();
  ~EngineFixture();

  // A request variable (String values, flagged as from the request) and a connector one.
  EngineFixture& Request(const char* name, const std::vector<const char*>& values);
  EngineFixture& Connector(const char* name, const char* value);

  // Loads and executes `text`: "ok", or "error N at line L" with the first error.
  std::string Run(const std::string& text);
  // Loads only: "ok" or "error N at line L".
  std::string Load(const std::string& text);

  // The lines after the preprocessor, one text per line.
  std::vector<std::string> Lines() const;
  // The text of the first value of variable `name`, or "<none>".
  std::string Value(const char* name);
  // The log lines held so far, joined.
  std::string LogText() const;

  ConnectorRun& run() { return *run_; }
  VariableSet& variables() { return variables_; }
  ErrorRecord& errors() { return errors_; }
  MemoryOutput& output() { return output_; }
  RequestLog& log() { return *log_; }

 private:
  std::string Outcome(int result) const;

  ErrorRecord errors_;
  std::unique_ptr<RequestLog> log_;
  VariableSet variables_;
  SqlResultArray answers_;
  MemoryOutput output_;
  std::unique_ptr<ConnectorRun> run_;
};

}  // namespace dv::test
