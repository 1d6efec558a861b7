// Support of the run context tests: the private server, objects stored with dvadmin's
// commands, runs of objects as the request runs them, and the scripted connector runner.
#include "run_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "admin_commands.h"
#include "cgi/diag/dvkernel_access.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/response_output.h"
#include "cgi/run/www_object_kind_flag.h"
#include "cgi/run/www_object_run.h"
#include "cgi/template/htd_template_engine.h"
#include "cgi/template/include_node.h"
#include "cgi/values/variable_set.h"
#include "dvkernel.h"

namespace dv::test {
namespace {

// Prepares a server for a test, runs stored objects on it and turns each run into plain values
// that can be compared. SetUp creates server, application and user through dvadmin and logs a
// connection in; Put stores objects, and RunObject runs one over that connection and copies page,
// log and error state out of objects that die with the call. Scripted runners find their behaviour
// through this one global pointer, so a script has to be installed before the factory is called
// and has to outlive the runners, which hold a reference to it.
ConnectorScript* g_script = nullptr;

class CollectingOutput : public ResponseOutput {
 public:
  explicit CollectingOutput(RequestLog* log) : ResponseOutput(log) {}
  // Reports success and passes nothing on; RunObject reads the page from the base class through
  // body() and body_length().
  int Send(const char*) override { return 1; }
};

// A connector run that does what the installed script says.
class ScriptedRunner : public ConnectorRunner {
 public:
  // Dereferences the installed script without a check, so a test must install one before it passes
  // ScriptedRunnerFactory.
  ScriptedRunner(ErrorRecord* errors) : errors_(errors), script_(*g_script) {
    // The flags belong to the runner and not to the script, so each new runner starts with its
    // labels unused. Their number is fixed here; labels must not be added to the script while a
    // runner lives.
    for (size_t i = 0; i < script_.labels.size(); ++i) used_.push_back(false);
  }

  int Load(const char* text, int32_t first_line, VariableSet* variables) override {
    // Recorded before the failure check, so a test can also see the text of a load that fails. The
    // lists grow over successive runs with the same script.
    script_.loaded_texts.push_back(text != nullptr ? text : "(null)");
    script_.loaded_lines.push_back(first_line);
    if (script_.failing_line != 0) {
      errors_->ReportUnknownConnectorStatement(script_.failing_line);
      return 0;
    }
    return 1;
  }

  int Execute(VariableSet*, SqlResultArray* answers, ResponseOutput*,
              RequestEnvironment*) override {
    // Empties the list first, so afterwards it holds the script's answers and none from before.
    answers->DeleteAll();
    for (const ConnectorScript::Answer& answer : script_.answers) {
      auto* result = new SelectResult(answer.name.c_str(), "SELECT", 0);
      for (size_t i = 0; i < answer.attributes.size(); ++i) {
        result->attributes().Add(new AttributeDescriptor(static_cast<uint8_t>(ValueKind::kString),
                                                         answer.attributes[i].c_str(), 1, 0,
                                                         static_cast<uint8_t>(i)));
      }
      for (const auto& cells : answer.rows) {
        auto* row = new ResultRow();
        for (size_t i = 0; i < cells.size(); ++i) {
          // Cells are paired with attributes by position, so a row must not have more cells than
          // its answer has attributes. A shorter row just gets fewer variables.
          auto* cell = new Variable(answer.attributes[i].c_str(), 0);
          // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in
          // a function that returns int.
          EXPECT_EQ(cell->value().SetString(nullptr, cells[i].c_str(), 0, false), 1);
          row->variables().Add(cell);
        }
        result->rows().Add(row);
      }
      result->SetTotalCount(static_cast<uint32_t>(answer.rows.size()));
      answers->Add(result);
    }
    return 1;
  }

  int AnswersItself() const override { return script_.location.empty() ? 0 : 1; }
  int WriteAnswer(ResponseOutput* output) override {
    EXPECT_EQ(output->ApplyHeader("Location", script_.location.c_str()), HeaderAnswer::kDone);
    return output->AppendText("moved");
  }
  const char* TemplateName() const override { return Text(script_.template_name); }
  const char* ErrorTemplateName() const override { return Text(script_.error_template_name); }
  const char* ContentType() const override { return Text(script_.content_type); }
  const char* RunProgramName() const override { return script_.program.c_str(); }
  int WhitespaceMode() const override { return script_.whitespace_mode; }
  int LabelCount() const override { return static_cast<int>(script_.labels.size()); }
  const char* LabelName(int i) const override { return script_.labels[i].first.c_str(); }
  const char* LabelText(int i) const override { return script_.labels[i].second.c_str(); }
  bool LabelUsed(int i) const override { return used_[i]; }
  void SetLabelUsed(int i, bool used) override { used_[i] = used; }

 private:
  // An empty script string means "not set" and is handed out as null. The pointer reaches into the
  // script, so it holds only until that string is changed.
  static const char* Text(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

  ErrorRecord* errors_;
  ConnectorScript& script_;
  std::vector<bool> used_;
};

int Dvadmin(const dvadmin::Arguments& args) {
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  // A stream whose temporary file could not be made falls back to the standard one, which the loop
  // below leaves open because it closes only the temporary files.
  int code = dvadmin::RunDvadmin(
      args, dvadmin::Streams{in != nullptr ? in : stdin, out != nullptr ? out : stdout,
                             err != nullptr ? err : stderr});
  for (FILE* file : {in, out, err}) {
    if (file != nullptr) std::fclose(file);
  }
  return code;
}

}  // namespace

// An unset name gives an empty string and not null, so it looks the same as a variable set to
// nothing.
const char* TestRequest::GetEnv(const char* name) {
  auto found = environment.find(name);
  return found != environment.end() ? found->second.c_str() : "";
}

void InstallConnectorScript(ConnectorScript* script) {
  g_script = script;
}

ConnectorRunner* ScriptedRunnerFactory(RequestLog*, ErrorRecord* errors, KernelConnection) {
  return new ScriptedRunner(errors);
}

// Looks for the text inside single lines; a text that runs over two log lines is not found.
bool RunOutcome::LogHas(const std::string& text) const {
  for (const std::string& line : log) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void CatalogueTest::SetUp() {
  // dvadmin creates the server: only the root and the name are prepared here.
  ASSERT_EQ(scratch_.Prepare("tm"), "");
  root_ = scratch_.root();
  server_ = scratch_.server();
  database_ = scratch_.path();
  ASSERT_EQ(Dvadmin({"server", "create", server_, database_}), 0);
  ASSERT_EQ(Dvadmin({"app", "create", server_, "Web"}), 0);
  ASSERT_EQ(Dvadmin({"user", "create", server_, "__web"}), 0);
  ASSERT_EQ(ConnectionInit(connection_), 0);
  ASSERT_EQ(ServerConnect(connection_, server_.c_str(), -1), 0);
  // Set right after the connect, so TearDown still disconnects when the login or the application
  // selection below fails.
  connected_ = true;
  ASSERT_EQ(WebUserLogin(connection_), 0);
  ASSERT_EQ(ApplicationSelect(connection_, "Web", 0), 0);
}

void CatalogueTest::TearDown() {
  // Scripts are locals of the test body and are gone by now; without this the pointer would dangle
  // into the next test.
  InstallConnectorScript(nullptr);
  // Cleanup: the connection is finished with either way.
  if (connected_) (void)ServerDisconnect(connection_);
  scratch_.Remove();
}

void CatalogueTest::Put(const std::string& name, const std::string& text, const char* kind) {
  std::string file = scratch_.PathIn("object.txt");
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before dvadmin reads it. Binary mode keeps \r\n and \n as the test wrote them.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  // A failure here leaves only Put; the calling test goes on.
  ASSERT_EQ(Dvadmin({"object", "put", server_, "Web", name, file, "--kind", kind}), 0) << name;
  // The connection reads the catalogue afresh.
  EXPECT_EQ(DefinitionCacheFlush(connection_, 0xFFFF, 0), 0);
}

RunOutcome CatalogueTest::RunObject(const std::string& name, VariableSet* variables,
                                    ConnectorRunnerFactory factory, int inside_error_page) {
  DvKernelAccess kernel;
  // Declared outside the block because the log points to it and must be destroyed first.
  ErrorRecord errors;
  errors.SetKernel(&kernel);
  RunOutcome outcome;
  {
    RequestLog log(&errors, root_.c_str(), 0, kLogDebug);
    errors.SetLog(&log);
    log.ApplyLevel(kLogDebug, 0);
    VariableSet own;
    // With a set passed in, the caller can look at the variables after the run; otherwise a fresh
    // set is used and dropped.
    VariableSet* set = variables != nullptr ? variables : &own;
    CollectingOutput output(&log);
    DvNumber number = 0;
    WwwObjectKind kind = WwwObjectKind::kUnknown;
    if (ObjectFind(connection_, name.c_str(), kDvCategoryWww, &number) == 0) {
      kind = ReadWwwObjectKind(&errors, &log, connection_, number);
    } else {
      // Whatever the failed lookup left in the number, the run gets 0.
      number = 0;
    }
    {
      WwwObjectRun run(&request_, &log, &errors, connection_, factory, CreateHtdTemplateEngine);
      outcome.result =
          run.Run(name.c_str(), number, kind, 0, set, &output, nullptr, inside_error_page);
    }
    // Copied by length, so a zero byte would not cut the page short. A null body has to come with
    // length 0.
    outcome.body.assign(output.body() != nullptr ? output.body() : "", output.body_length());
    outcome.error_page = output.error_page();
    outcome.status = output.status();
    outcome.headers = output.header_text();
    for (int i = 0; i < log.LineCount(); ++i) outcome.log.push_back(log.LineAt(i));
    // The error record outlives the log, so the link is cut before the log goes away.
    errors.SetLog(nullptr);
  }
  outcome.code = errors.code();
  outcome.line = errors.line();
  outcome.context = errors.context();
  outcome.message = errors.message();
  return outcome;
}

}  // namespace dv::test
