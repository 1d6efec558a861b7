// Support of the run context tests: a server made with dvadmin's commands in a private
// DORVANE_ROOT, WWW objects stored through the kernel, a connection as the web user, and a
// connector runner whose answers, settings and labels a test scripts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgi/run/connector_runner.h"
#include "cgi/values/request_environment.h"
#include "cgi/values/select_result.h"
#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dv::test {

// The CGI environment of a test request.
class TestRequest : public RequestEnvironment {
 public:
  std::map<std::string, std::string> environment;
  const char* GetEnv(const char* name) override;
  const char* Input() override { return nullptr; }
  uint32_t InputLength() override { return 0; }
  const char* ContentType() override { return nullptr; }
  const char* ScriptName() override { return "/cgi-bin/dvcgi"; }
  bool ScriptPathFlag() override { return false; }
  const char* DatabaseName() override { return ""; }
  const char* ApplicationName() override { return ""; }
  const char* WwwObjectName() override { return ""; }
};

// What the scripted connector runner does; one script serves every runner made while it
// is installed.
struct ConnectorScript {
  // Load fails (error 9 at this line) when not 0.
  int failing_line = 0;
  std::string template_name;
  std::string error_template_name;
  std::string content_type;
  std::string program = "PROGRAM";
  int whitespace_mode = 0;
  // A Location answer written by WriteAnswer when not empty.
  std::string location;
  // name, text
  std::vector<std::pair<std::string, std::string>> labels;
  // SELECT answers (name, attributes, rows) added to the answer list by Execute.
  struct Answer {
    std::string name;
    std::vector<std::string> attributes;
    std::vector<std::vector<std::string>> rows;
  };
  std::vector<Answer> answers;
  // What the runners received.
  std::vector<std::string> loaded_texts;
  std::vector<int> loaded_lines;
};

// Installs `script` for ScriptedRunnerFactory (null uninstalls it).
void InstallConnectorScript(ConnectorScript* script);
ConnectorRunner* ScriptedRunnerFactory(RequestLog* log, ErrorRecord* errors,
                                       KernelConnection connection);

// The outcome of one run.
struct RunOutcome {
  int result = 0;
  std::string body;
  int code = 0;
  int line = 0;
  int context = 0;
  std::string message;
  bool error_page = false;
  int status = 0;
  std::string headers;
  std::vector<std::string> log;
  bool LogHas(const std::string& text) const;
};

// A server with the application "Web", the web user and a connection as that user.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a WWW object (kind "template", "connector" or "selector").
  void Put(const std::string& name, const std::string& text, const char* kind = "template");
  // Runs `name` as the request would (its number and kind from the catalogue; an unknown
  // name runs with number 0 and kind -1) over `variables`.
  RunOutcome RunObject(const std::string& name, VariableSet* variables = nullptr,
                       ConnectorRunnerFactory factory = nullptr, int inside_error_page = 0);

  scratch::ScratchServer scratch_;
  std::string root_;
  std::string server_;
  std::string database_;
  alignas(8) unsigned char connection_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool connected_ = false;
  TestRequest request_;
};

}  // namespace dv::test
