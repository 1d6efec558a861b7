// WwwObjectRun: the run of one WWW object for a request (a connector and the template it
// names, or a template after its embedded connector), its error cascade, and the citation
// resolver and run context of the templates it generates.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "cgi/run/citation_resolver.h"
#include "cgi/run/citation_sources.h"
#include "cgi/run/connector_runner.h"
#include "cgi/run/template_context.h"
#include "cgi/run/template_engine.h"
#include "cgi/values/sql_statement_result.h"
#include "common/object_base.h"
#include "common/pointer_array.h"
#include "common/www_object_kind.h"

namespace dv {

class ClientConfig;
class ErrorRecord;
class RequestEnvironment;
class RequestLog;
class ResponseOutput;
class VariableSet;

// The request creates one run context per request and an include statement one per
// included object. The request (may be null: GetEnv then gives empty texts), the log (may
// be null), the error record (required) and the connection are borrowed and must outlive
// the run; so must the variables, the output and the configuration that
// Run receives. The run owns its parse tree, its connector text, its connector runner (made
// by the factory given, or the default one), its parser, its SQL results and its detail
// frames; the for stack borrows the nodes of the tree.
//
// Failures: every failure of the object's run records its error (the first wins) and leads
// to one error run: the connector's own error template, then the application's "deferr",
// then the standard error page. An error run never leaves an empty page: when its error
// variables cannot be set it writes the standard error page.
class WwwObjectRun : public ObjectBase, public CitationResolver, public TemplateContext {
 public:
  WwwObjectRun(RequestEnvironment* request, RequestLog* log, ErrorRecord* errors,
               KernelConnection connection, ConnectorRunnerFactory factory = nullptr,
               TemplateEngineFactory template_factory = nullptr);
  ~WwwObjectRun() override;
  WwwObjectRun(const WwwObjectRun&) = delete;
  WwwObjectRun& operator=(const WwwObjectRun&) = delete;

  // Drops the SQL results, the names, the connector text, the parse tree and the stacks.
  virtual void Reset();

  // The run is the request's last and the process ends after it: its destructor leaves the
  // answers and the template tree unfreed (common/process_end.h).
  void LeaveTreesToProcessEnd() { trees_left_to_process_end_ = true; }

  // Runs the object `name` (number and kind as the request resolved them; an empty name:
  // the request could not resolve its object, so only the error run follows) over
  // `variables` into `output`. `inside_error_page` is set for an object included by an
  // error run: it has no default error template. 1 when the object or an error template
  // produced the page, else 0 (the standard error page, or an error while setting the
  // variables of the run, which also ends in the standard error page).
  [[nodiscard]] int Run(const char* name, DvNumber number, WwwObjectKind kind, int object_missing,
                        VariableSet* variables, ResponseOutput* output, ClientConfig* config,
                        int inside_error_page);

  // The steps of Run.
  int RunErrorTemplate();
  // The kind of the current object: kTemplate or kConnector, or kUnknown after error 21
  // (missing object, selector, unreadable kind).
  WwwObjectKind ResolveObjectKind();
  int AnalyseTemplate();
  int PrepareConnector();
  int ExecuteDatabaseActions();
  int GenerateOutput(int error_mode);

  // The connector's content type for the response (null when it set none).
  const char* ContentType() const;
  // How deep this run is included (0 for the request's own run).
  void SetIncludeDepth(int depth) { include_depth_ = depth; }

  // ---- CitationResolver ----
  int Resolve(const VariableRefNode& reference, Variable** out, int* origin) override;
  int Exists(const ExistsNode& reference, Variable** out, int* status) override;
  int Kind() const override { return kErrorContextTemplate; }
  RequestEnvironment* Request() const override { return request_; }
  Variable* Borrow(const VariableRefNode& reference) override;

  // ---- TemplateContext ----
  CitationResolver& Resolver() override { return *this; }
  RequestLog* Log() const override { return log_; }
  ErrorRecord* Errors() const override { return errors_; }
  KernelConnection Connection() const override { return connection_; }
  VariableSet* Variables() const override { return variables_; }
  int WhitespaceMode() const override { return whitespace_mode_; }
  SelectResult* FindSelectResult(const char* name) override;
  int PushDetail(SelectResult* result) override;
  void NextDetailRecord() override;
  int PopDetail() override;
  Variable* GetLoopVariable(const char* name) override;
  int PushFor(ForNode* node) override;
  LoopStep StepLoopVariable() override;
  int PopFor() override;
  int IncludeDepth() const override { return include_depth_; }
  int RunIncluded(const char* name, DvNumber number, WwwObjectKind kind, VariableSet* variables,
                  ResponseOutput* output) override;

  // Log lines at the debug levels.
  void DumpVariables();
  void DumpSqlResults();

  // For tests and for the connector engine: the answers of the run.
  SqlResultArray& sql_results() { return sql_results_; }
  const char* current_name() const { return current_name_; }
  bool error_run() const { return error_run_; }

 private:
  // The current object and dv_www_object (cut to 31 characters).
  void SetCurrentObject(const char* name);
  // dv_www_object becomes `name`, or the NULL String when null.
  int SetObjectVariable(const char* name);
  // nl2br, ascii and cookieexpires; the error variables.
  int SetDisplayModeVariables();
  int SetErrorVariables();
  // The connector's own error template, when it names one: error 68 when it is missing.
  int CheckErrorTemplate();
  // The standard error page in place of everything written so far.
  void WriteStandardErrorPage();
  void FreeConnectorText();
  CitationSources Sources();
  bool InErrorPage() const { return inside_error_page_ || error_run_; }

  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
  RequestEnvironment* request_;
  char current_name_[kObjectNameField] = {};
  char error_template_name_[kObjectNameField] = {};
  int32_t default_error_template_ = 1;
  int32_t deferr_number_ = -1;
  int32_t current_number_ = -1;
  int32_t own_error_template_number_ = -1;
  WwwObjectKind current_kind_ = WwwObjectKind::kUnknown;
  VariableSet* variables_ = nullptr;
  ClientConfig* config_ = nullptr;
  ResponseOutput* output_ = nullptr;
  // The connector text: the kernel block that holds it (freed with KernelFree) and where
  // the text begins in it (after a stored definition header).
  char* connector_block_ = nullptr;
  const char* connector_text_ = nullptr;
  int32_t connector_line_ = 0;
  ConnectorRunnerFactory factory_;
  ConnectorRunner* runner_ = nullptr;
  TemplateEngineFactory template_factory_;
  TemplateEngine* template_ = nullptr;
  SqlResultArray sql_results_;
  DetailFrameArray detail_stack_;
  PointerArray for_stack_;
  int whitespace_mode_ = 0;
  bool trees_left_to_process_end_ = false;
  int include_depth_ = 0;
  bool inside_error_page_ = false;
  bool error_run_ = false;
};

}  // namespace dv
