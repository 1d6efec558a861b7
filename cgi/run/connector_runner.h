// ConnectorRunner: what the run context asks of the DVC connector engine (load, execute,
// the settings that shape the response, the connector's own answer, the program labels),
// and the runner that stands in for the engine where no engine is linked.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "cgi/values/sql_statement_result.h"

namespace dv {

class ErrorRecord;
class RequestEnvironment;
class RequestLog;
class ResponseOutput;
class VariableSet;

// The connector of one run. The run context owns one (made by a ConnectorRunnerFactory),
// loads it with the connector text (a connector object's definition, or a template's
// captured connector blocks), executes it, then reads its settings. Every operation that
// can fail answers 0 after recording its error (the first error wins).
class ConnectorRunner {
 public:
  virtual ~ConnectorRunner() = default;

  // Loads `text` (null: nothing to load, success) numbered from `first_line`; checks the
  // required values against `variables`. The error template a connector names is known
  // after Load even when Load fails.
  [[nodiscard]] virtual int Load(const char* text, int32_t first_line, VariableSet* variables) = 0;
  // Runs every statement: the SQL answers go into `answers` (emptied first), the request
  // variables CURRENT_DATE, CURRENT_TIME and CURRENT_TIMESTAMP are set.
  [[nodiscard]] virtual int Execute(VariableSet* variables, SqlResultArray* answers,
                                    ResponseOutput* output, RequestEnvironment* request) = 0;

  // 1 when the connector answers itself (Location, SendFile or SendDiskFile).
  virtual int AnswersItself() const = 0;
  // Writes the connector's own answer into `output`.
  [[nodiscard]] virtual int WriteAnswer(ResponseOutput* output) = 0;

  // The settings read after Execute; null when not set.
  virtual const char* TemplateName() const = 0;
  virtual const char* ErrorTemplateName() const = 0;
  virtual const char* ContentType() const = 0;
  // The program of the RunProgram statement (error 85 names it), or null.
  virtual const char* RunProgramName() const = 0;
  // 0 none, 1 CR and LF removed, 2 all blanks removed (IgnoreBlanks).
  virtual int WhitespaceMode() const = 0;

  // The labels the last program run handed back: name, text and the used flag that the
  // run context sets when it places a label in the template.
  virtual int LabelCount() const = 0;
  virtual const char* LabelName(int index) const = 0;
  virtual const char* LabelText(int index) const = 0;
  virtual bool LabelUsed(int index) const = 0;
  virtual void SetLabelUsed(int index, bool used) = 0;
};

// Sets the request variables CURRENT_DATE, CURRENT_TIME and CURRENT_TIMESTAMP (found or
// added, one value each, not from the request) to today and now, as every runner's Execute
// does before its statements run. 0 after error 57.
[[nodiscard]] int SetMomentVariables(VariableSet* variables, ErrorRecord* errors);

// Makes the runner of a run (the caller owns it); null when memory is short.
using ConnectorRunnerFactory = ConnectorRunner* (*)(RequestLog* log, ErrorRecord* errors,
                                                    KernelConnection connection);

// The runner that stands in while no connector engine is linked: a connector text without
// statements (only blank and comment lines) loads and runs as an empty connector, which
// sets the CURRENT_* variables; any statement line is refused as an unknown DVC statement
// (error 9 at its line), so a connector object and a template with a <%dvc%> block that
// holds statements go to the error run.
ConnectorRunner* CreateStandInConnectorRunner(RequestLog* log, ErrorRecord* errors,
                                              KernelConnection connection);

// The factory a run uses when it is given none: the stand-in until the connector engine
// installs its own (process-wide; set it before requests run). Null restores the stand-in.
ConnectorRunnerFactory DefaultConnectorRunnerFactory();
void SetDefaultConnectorRunnerFactory(ConnectorRunnerFactory factory);

}  // namespace dv
