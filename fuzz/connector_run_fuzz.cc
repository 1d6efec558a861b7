// Fuzz target connector_run: a stored connector text loaded and run by dvcgi's connector
// engine without a database server: the preprocessor, the settings, the keyword dispatch,
// #if and the block readers (SQLStatement, #ifexists, Program), variables, headers,
// cookies, Location, SendFile and the statements that need the kernel, which fail on the
// missing connection. A run either succeeds or records its error, and the header text it
// leaves holds CR and LF only as the line ends CR LF, never an empty line.
//
// Input fields: the connector text, the values of the request variable "v" (one per line),
// the values of "list" (one per line).
#include <cstdlib>
#include <string>
#include <vector>

#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/response_output.h"
#include "cgi/values/variable.h"
#include "cgi/values/variable_set.h"
#include "dvinet.h"
#include "fuzz/fuzz_input.h"
#include "name_value_pair.h"

namespace {

using dv::fuzz::Check;

// A response kept in memory.
class MemoryOutput : public dv::ResponseOutput {
 public:
  using ResponseOutput::ResponseOutput;
  int Send(const char*) override { return 1; }
};

}  // namespace

// As dvcgi's main: the named mutexes of a run (RunProgram's) lock files under
// DORVANE_ROOT/locks, a folder of the fuzzer's own; the run-time support library gets the
// variables array it hands to programs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char root[] = "/tmp/dv-fuzz-connector-run-XXXXXX";
  if (mkdtemp(root) != nullptr) setenv("DORVANE_ROOT", root, 1);
  static dv::NameValueArray program_variables;
  *GetpdcPromenna() = static_cast<dv::PointerArray*>(&program_variables);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> fields = dv::fuzz::SplitFields(data, size, 3);
  dv::ErrorRecord errors;
  dv::RequestLog log(nullptr, nullptr, 0, dv::kLogDebug);
  errors.SetLog(&log);
  {
    dv::VariableSet variables;
    dv::fuzz::AddVariableLines(&variables, "v", fields[1], true);
    dv::fuzz::AddVariableLines(&variables, "list", fields[2], true);
    dv::fuzz::AddVariableLines(&variables, "fixed", "42", false);
    dv::SqlResultArray answers;
    MemoryOutput output(&log);
    dv::ConnectorRun run(&log, &errors, nullptr);
    if (run.Load(fields[0].c_str(), 1, &variables)) {
      int done = run.Execute(&variables, &answers, &output, nullptr);
      Check(done || errors.code() != 0, "a failed run records its error");
      run.Dump(&log);
    } else {
      Check(errors.code() != 0, "a failed load records its error");
    }
    const std::string headers(output.header_text(), output.header_length());
    Check(headers.compare(0, 2, "\r\n") != 0 && headers.find("\r\n\r\n") == std::string::npos,
          "the header text has no empty line");
    for (size_t at = 0; at < headers.size(); ++at) {
      if (headers[at] == '\r')
        Check(at + 1 < headers.size() && headers[at + 1] == '\n',
              "a CR in the header text ends a line");
      if (headers[at] == '\n')
        Check(at > 0 && headers[at - 1] == '\r', "an LF in the header text ends a line");
    }
  }
  errors.SetLog(nullptr);
  return 0;
}
