// WwwObjectRun: the run of a WWW object (connector, template or both), the error cascade
// with the error variables, and the stacks and resolver that its templates use.
#include "cgi/run/www_object_run.h"

#include <cstring>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/response_output.h"
#include "cgi/run/run_limits.h"
#include "cgi/run/www_object_kind_flag.h"
#include "cgi/values/select_result.h"
#include "cgi/values/variable_set.h"
#include "common/letters.h"
#include "common/www_object_kind.h"
#include "dvkernel.h"

namespace dv {
namespace {

// Takes one WWW object from its name to a finished page. The name, number and kind of the current
// object are shared state: Run sets them, ResolveObjectKind completes them, and both
// AnalyseTemplate and the connector branch turn them into a connector text. PrepareConnector loads
// that text into the runner, ExecuteDatabaseActions fills the SQL results, and GenerateOutput
// writes the page. While the page is written, the template calls back into this object for
// variables, detail frames and loops. A step that returns 0 sends Run to RunErrorTemplate, which
// reuses the same parsing and generating steps for an error page.
constexpr char kObjectVariable[] = "dv_www_object";

// The field must have room for kObjectNameMax bytes and the final zero, and `name` must not
// overlap it, because memcpy does the copying. A null name gives an empty field.
void CopyName(char* field, const char* name) {
  size_t length = name != nullptr ? CutUtf8(name, kObjectNameMax) : 0;
  if (length > 0) std::memcpy(field, name, length);
  field[length] = '\0';
}

}  // namespace

// The template engine receives `this` while the constructor is still running. The arrays are ready
// by then, but variables_, output_ and config_ stay null until Run sets them. A template_ that
// stays null is not reported here: Run turns it into an out-of-memory error.
WwwObjectRun::WwwObjectRun(RequestEnvironment* request, RequestLog* log, ErrorRecord* errors,
                           KernelConnection connection, ConnectorRunnerFactory factory,
                           TemplateEngineFactory template_factory)
    : log_(log),
      errors_(errors),
      connection_(connection),
      request_(request),
      factory_(factory != nullptr ? factory : DefaultConnectorRunnerFactory()),
      template_factory_(template_factory != nullptr ? template_factory
                                                    : DefaultTemplateEngineFactory()),
      sql_results_(kRunStackInitial, kRunStackGrowth),
      detail_stack_(kRunStackInitial, kRunStackGrowth),
      for_stack_(kRunStackInitial, kRunStackGrowth) {
  // The parse tree owns the loop nodes, so emptying this stack must not delete them.
  for_stack_.SetNoDelete(1);
  runner_ = factory_(log_, errors_, connection_);
  if (template_factory_ != nullptr) {
    template_ = template_factory_(log_, errors_, connection_, this);
  }
}

WwwObjectRun::~WwwObjectRun() {
  if (trees_left_to_process_end_) {
    // The answers and the template tree go with the process, which ends next.
    sql_results_.SetNoDelete(1);
    // SetNoDelete(1) has to come first: Clear then only forgets the pointers, and the DeleteAll in
    // Reset below finds an empty array.
    sql_results_.Clear();
    if (template_ != nullptr) template_->LeaveTreeToProcessEnd();
  }
  // Reset still calls template_->DropTree(), so it must come before the deletes. Although it is
  // virtual, a call from the destructor runs this class's own version.
  Reset();
  delete runner_;
  delete template_;
}

// Run calls this first, so one object can serve several runs. The variables, the output and the
// default_error_template_ switch are not touched here; Run assigns them afterwards. A
// deferr_number_ of -1 means that there is no default error template.
void WwwObjectRun::Reset() {
  sql_results_.DeleteAll();
  current_name_[0] = '\0';
  error_template_name_[0] = '\0';
  FreeConnectorText();
  if (template_ != nullptr) template_->DropTree();
  detail_stack_.DeleteAll();
  // The nodes may already be gone with the tree. This works because the stack does not delete what
  // it holds.
  for_stack_.Clear();
  deferr_number_ = current_number_ = own_error_template_number_ = -1;
  whitespace_mode_ = 0;
}

// connector_text_ points into connector_block_, so the two are always cleared together. The null
// check lets this be called repeatedly.
void WwwObjectRun::FreeConnectorText() {
  if (connector_block_ != nullptr) KernelFree(connector_block_);
  connector_block_ = nullptr;
  connector_text_ = nullptr;
  connector_line_ = 0;
}

const char* WwwObjectRun::ContentType() const {
  return runner_ != nullptr ? runner_->ContentType() : nullptr;
}

// ---- Variables of the run ----

int WwwObjectRun::SetObjectVariable(const char* name) {
  // With no variable set there is nothing to update, which counts as success.
  if (variables_ == nullptr) return 1;
  Variable* variable = variables_->FindOrAdd(errors_, kObjectVariable, 0, false);
  if (variable == nullptr) return 0;
  return variable->value().SetString(errors_, name, 0, false);
}

// The variable is set from the cut copy, so dv_www_object and current_name_ hold the same text.
// The number and the kind still belong to the previous object until the caller changes them. A
// failure to set the variable does not stop the run.
void WwwObjectRun::SetCurrentObject(const char* name) {
  CopyName(current_name_, name);
  SetObjectVariable(current_name_);
}

int WwwObjectRun::SetDisplayModeVariables() {
  struct Mode {
    const char* name;
    int32_t value;
  };
  constexpr Mode kModes[] = {{"nl2br", kDisplayModeNl2br},
                             {"ascii", kDisplayModeAscii},
                             {"cookieexpires", kDisplayModeCookieExpires}};
  for (const Mode& mode : kModes) {
    Variable* variable = variables_->FindOrAdd(errors_, mode.name, 0, false);
    if (variable == nullptr) return 0;
    variable->SetFromRequest(false);
    // An earlier value under the same name must not remain in front of the appended number.
    variable->value().Clear();
    if (!variable->value().AppendInteger(errors_, mode.value)) return 0;
  }
  return 1;
}

// RunErrorTemplate must call this before it makes the error template the current object, since
// current_name_ still has to name the object that failed.
int WwwObjectRun::SetErrorVariables() {
  // One reading of the clock serves both the error record and HTDErrorTimestamp, so the two agree.
  DvTimestamp now = TimestampMake(TodayGet(), NowGet());
  errors_->SetWwwObjectName(current_name_);
  errors_->SetTimestamp(now);
  struct Entry {
    const char* name;
    bool text;
    int32_t number;
    const char* string;
  };
  // The numbers are read from the record before the first variable is touched. In each row `text`
  // decides which of the last two fields counts; the other is only a filler.
  const Entry entries[] = {
      {"HTDErrorCode", false, errors_->code(), nullptr},
      {"HTDErrorMessage", true, 0, errors_->message()},
      {"HTDErrorLineNumber", false, errors_->line(), nullptr},
      {"HTDErrorFileId", false, errors_->context(), nullptr},
      {"HTDDorvaneErrorCode", false, errors_->server_error_number(), nullptr},
      {"HTDDorvaneErrorMessage", true, 0, errors_->server_error_text()},
      {"HTDErrorWWWObjectName", true, 0, current_name_},
  };
  for (const Entry& entry : entries) {
    Variable* variable = variables_->FindOrAdd(errors_, entry.name, 0, false);
    if (variable == nullptr) return 0;
    // The values are the run's own, whatever a request sent under these names.
    variable->SetFromRequest(false);
    variable->value().Clear();
    int ok = entry.text ? variable->value().SetString(errors_, entry.string, 0, false)
                        : variable->value().AppendInteger(errors_, entry.number);
    if (!ok) return 0;
  }
  // The timestamp needs AppendDateTime, which the text-or-integer table above does not cover.
  Variable* stamp = variables_->FindOrAdd(errors_, "HTDErrorTimestamp", 0, false);
  if (stamp == nullptr) return 0;
  stamp->SetFromRequest(false);
  stamp->value().Clear();
  return stamp->value().AppendDateTime(errors_, now, ValueKind::kTimestamp);
}

// ---- Run ----

void WwwObjectRun::WriteStandardErrorPage() {
  output_->Reset();
  SetObjectVariable(nullptr);
  // The error is recorded: a page that cannot be written leaves the body as it is.
  (void)output_->WriteStandardErrorPage(*errors_, log_);
}

// The members that the error run needs are set before the first step that can lead to it. Failures
// before the deferr lookup therefore write the standard page directly, and later ones go through
// RunErrorTemplate.
int WwwObjectRun::Run(const char* name, DvNumber number, WwwObjectKind kind, int object_missing,
                      VariableSet* variables, ResponseOutput* output, ClientConfig* config,
                      int inside_error_page) {
  Reset();
  variables_ = variables;
  output_ = output;
  config_ = config;
  inside_error_page_ = inside_error_page != 0;
  error_run_ = false;
  if (runner_ == nullptr || template_ == nullptr) {
    errors_->ReportOutOfMemory();
    WriteStandardErrorPage();
    return 0;
  }
  if (!SetDisplayModeVariables()) {
    WriteStandardErrorPage();
    return 0;
  }
  default_error_template_ = 1;
  // An object included by an error page gets no "deferr". Otherwise a "deferr" that includes a
  // failing object would start itself again through that object's own error run.
  if (!inside_error_page_) {
    CopyName(error_template_name_, kDefaultErrorTemplateName);
    DvNumber found = 0;
    deferr_number_ = ObjectFind(connection_, kDefaultErrorTemplateName, kDvCategoryWww, &found) == 0
                         ? found
                         : -1;
  } else {
    deferr_number_ = -1;
  }
  if (name == nullptr || name[0] == '\0') return RunErrorTemplate();

  SetCurrentObject(name);
  current_number_ = number;
  current_kind_ = kind;
  WwwObjectKind resolved = ResolveObjectKind();
  if (resolved == WwwObjectKind::kUnknown) {
    errors_->ReportWrongObjectType();
    return RunErrorTemplate();
  }
  // Both branches leave the connector text and its first line number for PrepareConnector: for a
  // template they come from AnalyseTemplate, for a connector from the stored definition.
  if (resolved == WwwObjectKind::kTemplate) {
    if (!AnalyseTemplate()) return RunErrorTemplate();
  } else {
    FreeConnectorText();
    connector_block_ =
        DefinitionLoad(connection_, static_cast<DvNumber>(current_number_), kDvCategoryWww);
    if (connector_block_ == nullptr) {
      errors_->ReportConnectorNotFound();
      return RunErrorTemplate();
    }
    // Only the text pointer skips a stored header. connector_block_ keeps the start of the block,
    // which KernelFree needs.
    connector_text_ = DefinitionHeaderTest(connector_block_, nullptr, 0)
                          ? connector_block_ + DV_DEFINITION_HEADER_LENGTH
                          : connector_block_;
    connector_line_ = 1;
  }
  // The order matters: the statements run only after the connector has loaded, and a named
  // template is looked up only after they have run.
  if (!PrepareConnector() || !ExecuteDatabaseActions()) return RunErrorTemplate();

  if (resolved == WwwObjectKind::kConnector) {
    const char* named = runner_->TemplateName();
    bool names_template = named != nullptr && named[0] != '\0';
    // A connector must write its answer itself or name a template. If it does both, the template
    // is still resolved and parsed, but GenerateOutput prefers the connector's answer.
    if (!runner_->AnswersItself() && !names_template) {
      errors_->ReportTemplateMissing();
      return RunErrorTemplate();
    }
    if (names_template) {
      char template_name[kObjectNameField];
      CopyName(template_name, named);
      SetCurrentObject(template_name);
      // Kind kUnknown and number 0 still describe no object, so ResolveObjectKind has to look up
      // the new name instead of returning the connector's kind.
      current_kind_ = WwwObjectKind::kUnknown;
      current_number_ = 0;
      WwwObjectKind template_kind = ResolveObjectKind();
      if (template_kind == WwwObjectKind::kUnknown) return RunErrorTemplate();
      if (template_kind != WwwObjectKind::kTemplate) {
        // A Template that names a connector: no page can come from it.
        errors_->ReportTemplateNotFound();
        return RunErrorTemplate();
      }
      // This frees the connector's text, which has been loaded and executed by now.
      // PrepareConnector and ExecuteDatabaseActions do not follow again, so a connector text
      // embedded in the named template is not executed by this run.
      if (!AnalyseTemplate()) return RunErrorTemplate();
    }
  }
  if (GenerateOutput(0)) return 1;
  return RunErrorTemplate();
}

// A known template or connector with a nonzero number is accepted without a lookup. Anything else
// is found by current_name_. For example, kSelector with number 57 is first set back to kUnknown
// and 0, then looked up by name, and ends in an error if the table again says selector.
WwwObjectKind WwwObjectRun::ResolveObjectKind() {
  if (current_kind_ != WwwObjectKind::kUnknown && current_number_ != 0) {
    if (current_kind_ == WwwObjectKind::kTemplate || current_kind_ == WwwObjectKind::kConnector) {
      return current_kind_;
    }
    current_kind_ = WwwObjectKind::kUnknown;
    current_number_ = 0;
  }
  DvNumber found = 0;
  if (ObjectFind(connection_, current_name_, kDvCategoryWww, &found) != 0) {
    errors_->ReportTemplateNotFound();
    if (log_ != nullptr) log_->Error("dvinet: nenalezena HTD sablona: htd:416\n");
    current_kind_ = WwwObjectKind::kUnknown;
    current_number_ = 0;
    return WwwObjectKind::kUnknown;
  }
  current_number_ = found;
  WwwObjectKind kind = ReadWwwObjectKind(errors_, log_, connection_, found);
  if (kind == WwwObjectKind::kTemplate || kind == WwwObjectKind::kConnector) {
    current_kind_ = kind;
    return kind;
  }
  if (kind == WwwObjectKind::kSelector && log_ != nullptr) {
    log_->Error("dvinet: pokus o cteni selektoru jako sablony\n");
  }
  errors_->ReportTemplateNotFound();
  if (log_ != nullptr) log_->Error("dvinet: nenalezena HTD sablona: htd:426\n");
  // Kind and number are cleared together, so a later call cannot take the shortcut at the top with
  // half of an old result.
  current_kind_ = WwwObjectKind::kUnknown;
  current_number_ = 0;
  return WwwObjectKind::kUnknown;
}

// The old text and tree are dropped before parsing, so after a failed parse no earlier connector
// text remains. On success the text that Parse hands out becomes connector_block_ and is freed
// with KernelFree like a loaded definition.
int WwwObjectRun::AnalyseTemplate() {
  FreeConnectorText();
  template_->DropTree();
  if (log_ != nullptr) log_->InfoF("analysing HTD template %s ...\n", current_name_);
  char* text = nullptr;
  int32_t line = 0;
  if (!template_->Parse(current_name_, static_cast<DvNumber>(current_number_), &text, &line)) {
    return 0;
  }
  connector_block_ = text;
  connector_text_ = text;
  connector_line_ = line;
  if (log_ != nullptr) log_->Info("  analysis was succesful\n");
  template_->DumpTree(log_ != nullptr && log_->level() >= kLogParanoia ? log_ : nullptr);
  return 1;
}

// An empty name is no failure and leaves the present choice of error template alone. A name that
// is found clears default_error_template_, which makes RunErrorTemplate try that template before
// "deferr". A name that is not found changes nothing, so the error goes to the template chosen
// before.
int WwwObjectRun::CheckErrorTemplate() {
  const char* name = runner_->ErrorTemplateName();
  if (name == nullptr || name[0] == '\0') return 1;
  DvNumber found = 0;
  if (ObjectFind(connection_, name, kDvCategoryWww, &found) != 0) {
    errors_->ReportErrorTemplateUnavailable();
    return 0;
  }
  CopyName(error_template_name_, name);
  own_error_template_number_ = found;
  default_error_template_ = 0;
  return 1;
}

int WwwObjectRun::PrepareConnector() {
  int loaded = runner_->Load(connector_text_, connector_line_, variables_);
  // The check comes before the result of Load is returned: a connector that fails to load may
  // already have named the error template for that very failure.
  if (!CheckErrorTemplate()) return 0;
  return loaded;
}

int WwwObjectRun::ExecuteDatabaseActions() {
  // The connector's statements read the database as it is now and may write.
  (void)CatalogueReadEnd(connection_);
  int executed = runner_->Execute(variables_, &sql_results_, output_, request_);
  DumpSqlResults();
  // The name is checked again because it may have changed during execution, and it must be in
  // place even when `executed` is 0.
  if (!CheckErrorTemplate()) return 0;
  // Templates read this through WhitespaceMode(), so it has to be stored before GenerateOutput.
  whitespace_mode_ = runner_->WhitespaceMode();
  if (LogKeepsInfo(log_)) {
    log_->Info("list of variables after execution of all database actions:\n");
    DumpVariables();
  }
  return executed;
}

// In error mode the page comes from the parsed tree even if the connector answers itself, and
// connector labels without a place in the template are accepted.
int WwwObjectRun::GenerateOutput(int error_mode) {
  if (!error_mode && runner_->AnswersItself()) {
    if (log_ != nullptr) log_->Info("output document will be created by DVC connector\n");
    if (!runner_->WriteAnswer(output_)) return 0;
  } else if (template_->HasTree()) {
    int labels = runner_->LabelCount();
    // A failed normal page may have marked labels before the error page is generated with the same
    // runner.
    for (int i = 0; i < labels; ++i) runner_->SetLabelUsed(i, false);
    // Only the labels that stand directly in the top list receive a text.
    int nodes = template_->TopNodeCount();
    for (int n = 0; n < nodes; ++n) {
      const char* label = template_->LabelNameAt(n);
      if (label == nullptr) continue;
      // Clearing a text needs no memory.
      (void)template_->SetLabelTextAt(n, nullptr);
      for (int i = 0; i < labels; ++i) {
        const char* name = runner_->LabelName(i);
        if (name == nullptr || !EqualNoCase(name, label)) continue;
        if (!template_->SetLabelTextAt(n, runner_->LabelText(i))) {
          errors_->ReportOutOfMemory();
          return 0;
        }
        runner_->SetLabelUsed(i, true);
        // The first connector label that matches wins. With connector labels "Title" and "TITLE",
        // a template label "title" takes the text of the first, and the second stays unused.
        break;
      }
    }
    // Each connector label must have a place in a normal page. With labels A and B and only "a" in
    // the top list, A matches regardless of case, and B is reported and fails the page.
    if (!error_mode) {
      for (int i = 0; i < labels; ++i) {
        if (runner_->LabelUsed(i)) continue;
        errors_->ReportNonexistingLabel(runner_->RunProgramName(), runner_->LabelName(i));
        return 0;
      }
    }
    if (!template_->WritePage(output_, *this)) return 0;
  }
  if (log_ != nullptr) log_->Info("  generation was successful\n");
  return 1;
}

// The result is 1 when an error template gave the page or when there was none to try, and 0 when
// something failed on the way and the standard page replaced it.
int WwwObjectRun::RunErrorTemplate() {
  // InErrorPage() reads this flag, so it must be set before the template includes any object.
  error_run_ = true;
  output_->Reset();
  if (!SetErrorVariables()) {
    WriteStandardErrorPage();
    return 0;
  }
  if (default_error_template_ && deferr_number_ < 0) {
    SetObjectVariable(nullptr);
    DumpVariables();
    // The error is recorded: a page that cannot be written leaves the body as it is.
    (void)output_->WriteStandardErrorPage(*errors_, log_);
    return 1;
  }
  // The loop makes at most two passes: the connector's own template, then "deferr". Only a failed
  // parse leads to the second pass; a failure while generating goes straight to the standard page.
  bool own = !default_error_template_;
  while (true) {
    char name[kObjectNameField];
    CopyName(name, error_template_name_);
    SetCurrentObject(name);
    current_number_ = own ? own_error_template_number_ : deferr_number_;
    // The kind is set without reading the object's flags, as AnalyseTemplate uses only the name
    // and the number.
    current_kind_ = WwwObjectKind::kTemplate;
    DumpVariables();
    if (AnalyseTemplate()) {
      if (GenerateOutput(1)) return 1;
      if (log_ != nullptr) {
        log_->ErrorF("ERROR: during HTML generation from the error template %s\n",
                     error_template_name_);
      }
      WriteStandardErrorPage();
      return 0;
    }
    if (!own) {
      errors_->ReportInvalidDefaultErrorTemplate();
      WriteStandardErrorPage();
      return 0;
    }
    // The connector's own error template does not parse: "deferr" once more.
    own = false;
    CopyName(error_template_name_, kDefaultErrorTemplateName);
    default_error_template_ = 1;
    if (deferr_number_ < 0) {
      WriteStandardErrorPage();
      return 0;
    }
  }
}

// ---- Resolver ----

CitationSources WwwObjectRun::Sources() {
  // The sources are gathered anew for each citation, so they carry the variable set of the present
  // run. They only borrow what they point to.
  CitationSources sources;
  sources.variables = variables_;
  sources.results = &sql_results_;
  sources.frames = &detail_stack_;
  sources.resolver = this;
  sources.errors = errors_;
  return sources;
}

int WwwObjectRun::Resolve(const VariableRefNode& reference, Variable** out, int* origin) {
  return template_->Resolve(Sources(), reference, out, origin);
}

int WwwObjectRun::Exists(const ExistsNode& reference, Variable** out, int* status) {
  return template_->Exists(Sources(), reference, out, status);
}

Variable* WwwObjectRun::Borrow(const VariableRefNode& reference) {
  return template_->Borrow(Sources(), reference);
}

// ---- Stacks ----

SelectResult* WwwObjectRun::FindSelectResult(const char* name) {
  return template_->FindSelectResult(&sql_results_, name);
}

// A new frame starts at row 0. The stack owns it once Add succeeds; before that it must be deleted
// here, and deleting null is harmless.
int WwwObjectRun::PushDetail(SelectResult* result) {
  auto* frame = new (std::nothrow) DetailFrame{result, 0};
  if (frame == nullptr || detail_stack_.Add(frame) < 0) {
    delete frame;
    errors_->ReportOutOfMemory();
    return 0;
  }
  return 1;
}

void WwwObjectRun::NextDetailRecord() {
  // Only the innermost detail moves on. The row is not compared with the number of rows here.
  if (DetailFrame* frame = detail_stack_.Last()) ++frame->row;
}

int WwwObjectRun::PopDetail() {
  DetailFrame* frame = detail_stack_.Last();
  if (frame == nullptr) return 0;
  detail_stack_.DeleteElement(frame);
  return 1;
}

// An existing variable is returned with its value unchanged. A new one starts as NONE, and PopFor
// does not remove it, so it outlives its loop.
Variable* WwwObjectRun::GetLoopVariable(const char* name) {
  Variable* variable = variables_->Find(name, 0, false, 0);
  if (variable != nullptr) return variable;
  variable = variables_->FindOrAdd(errors_, name, 0, false);
  if (variable == nullptr) return nullptr;
  if (!variable->value().AppendInteger(errors_, INT32_MIN)) return nullptr;  // Integer NONE
  return variable;
}

int WwwObjectRun::PushFor(ForNode* node) {
  if (for_stack_.Add(node) < 0) {
    errors_->ReportOutOfMemory();
    return 0;
  }
  return 1;
}

LoopStep WwwObjectRun::StepLoopVariable() {
  // PushFor stored a ForNode pointer, so the cast restores the same type. A null from GetAt counts
  // as kPastRange, which ends the loop.
  auto* node = static_cast<ForNode*>(for_stack_.GetAt(for_stack_.Count() - 1));
  return node != nullptr ? template_->StepFor(node, errors_) : LoopStep::kPastRange;
}

int WwwObjectRun::PopFor() {
  void* node = for_stack_.GetAt(for_stack_.Count() - 1);
  // Detach takes the node off the stack without deleting it, since the tree may run the same loop
  // again.
  if (node != nullptr) for_stack_.Detach(node);
  return 1;
}

// The included object has its own tree, SQL results and stacks, so it does not see the detail rows
// of the including page. The log, the error record and the connection are shared, and the
// factories are passed on so that it uses the same engines.
int WwwObjectRun::RunIncluded(const char* name, DvNumber number, WwwObjectKind kind,
                              VariableSet* variables, ResponseOutput* output) {
  WwwObjectRun included(request_, log_, errors_, connection_, factory_, template_factory_);
  included.SetIncludeDepth(include_depth_ + 1);
  return included.Run(name, number, kind, 0, variables, output, config_, InErrorPage() ? 1 : 0);
}

// ---- Dumps ----

void WwwObjectRun::DumpVariables() {
  // log_ may be null, so this test must pass before it is used.
  if (!LogKeepsInfo(log_) || variables_ == nullptr) return;
  log_->Info("the HTD template variables list:\n");
  variables_->Dump(log_);
  log_->Info("the end of the HTD template variables list\n");
}

void WwwObjectRun::DumpSqlResults() {
  if (!LogKeepsInfo(log_)) return;
  log_->Info("the SQL statement result list:\n");
  for (int i = 0; i < sql_results_.Count(); ++i) sql_results_.At(i)->Dump(log_);
  log_->Info("the end of the SQL statement result list\n");
}

}  // namespace dv
