// The connector run: loading (split, preprocess, pre-scan, required values), the statement
// loop, the end of the run, the settings, the resolver and the dump.
#include "cgi/connector/connector_run.h"
#include "cgi/connector/connector_line.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "cgi/connector/connector_preprocessor.h"
#include "cgi/connector/connector_resolver.h"
#include "cgi/connector/html_escape.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/expression/expression_nodes.h"
#include "cgi/expression/expression_parser.h"
#include "cgi/run/response_output.h"
#include "cgi/values/variable_set.h"
#include "dvkernel.h"
#include "platform/named_mutex.h"

namespace dv {
namespace {

constexpr char kRunProgramMutex[] = "DVCGIMutexSTW";

}  // namespace

ConnectorRun::ConnectorRun(RequestLog* log, ErrorRecord* errors, KernelConnection connection)
    : log_(log),
      errors_(errors),
      connection_(connection),
      program_mutex_(new (std::nothrow) platform::NamedMutex(kRunProgramMutex)),
      sql_(log, errors, connection, this) {}

ConnectorRun::~ConnectorRun() {
  if (transaction_mark_ != 0) {
    bool failed = errors_->HasError();
    if (!failed && TransactionCommit(connection_) != 0) {
      // A commit that fails is no success: its error is recorded and the work rolled back.
      errors_->ReportSqlServerError(connection_);
      failed = true;
    }
    if (failed) {
      // After a failure: its error is the one to report, not the rollback's.
      (void)TransactionRollback(connection_);
    }
    log_->InfoF("opened database transaction detected: %s executed\n",
                failed ? "Roll_back" : "Commit");
    transaction_mark_ = 0;
  }
  CloseDiskFile();
}

void ConnectorRun::ResetRun() {
  statements_.clear();
  required_.clear();
  lines_.clear();
  template_.reset();
  error_template_.reset();
  pending_program_.reset();
  content_type_.reset();
  location_.reset();
  send_file_.reset();
  record_limit_ = -1;
  transaction_mark_ = 0;
  whitespace_mode_ = 0;
}

void ConnectorRun::CloseDiskFile() {
  if (disk_file_ != nullptr) std::fclose(disk_file_);
  disk_file_ = nullptr;
  disk_delete_ = 0;
  disk_path_.clear();
}

int ConnectorRun::Load(const char* text, int32_t first_line, VariableSet* variables) {
  ResetRun();
  if (text == nullptr) return 1;
  ConnectorLineList source = SplitConnectorText(text, first_line);
  ConnectorPreprocessor preprocessor(log_, errors_, variables);
  if (!preprocessor.Run(&source, &lines_)) return 0;
  if (!PrescanSettings()) return 0;
  return CheckRequiredValues(variables);
}

int ConnectorRun::PrescanSettings() {
  for (const auto& line : lines_) {
    if (line->IsBlank()) continue;
    size_t length = 0;
    if (StartsWithAnySpelling(line->text(), ConnectorKeyword::kRequiredValues, &length)) {
      std::vector<RequiredValueHead> entries;
      int code = ParseRequiredValuesLine(line->text(), &entries);
      if (code != kConnectorLineOk) {
        ReportLineParseError(errors_, code, line->number());
        return 0;
      }
      for (const RequiredValueHead& entry : entries) {
        RequiredValue value;
        value.name = NormalizedIdentifier(entry.name);
        value.count = entry.count;
        if (!entry.bracketed) {
          log_->InfoF("RequiredValue: the variable %s added (one value required)\n",
                      value.name.c_str());
        } else if (entry.count_valid) {
          log_->InfoF("RequiredValue: the variable %s added (%u value(s) required)\n",
                      value.name.c_str(), value.count);
        } else {
          log_->InfoF(
              "RequiredValue: the variable %s added - invalid value count, setting up "
              "to one\n",
              value.name.c_str());
        }
        required_.push_back(std::move(value));
      }
    } else if (StartsWithAnySpelling(line->text(), ConnectorKeyword::kErrorTemplate, &length)) {
      std::string_view name;
      int code = ParseObjectNameLine(line->text(), ConnectorKeyword::kErrorTemplate, &name);
      if (code != kConnectorLineOk) {
        ReportLineParseError(errors_, code, line->number());
        return 0;
      }
      error_template_ = NormalizedIdentifier(name);
    }
  }
  return 1;
}

int ConnectorRun::CheckRequiredValues(VariableSet* variables) {
  for (const RequiredValue& required : required_) {
    Variable* variable =
        variables != nullptr ? variables->Find(required.name.c_str(), 0, false, 0) : nullptr;
    uint32_t present = 0;
    if (variable != nullptr) {
      int count = variable->value().CountValues();
      for (int i = 0; i < count; ++i) {
        if (!variable->value().IsNthNull(i)) ++present;
      }
    }
    if (present < required.count) {
      errors_->ReportRequiredValueMissing(required.name.c_str());
      return 0;
    }
  }
  return 1;
}

int ConnectorRun::Execute(VariableSet* variables, SqlResultArray* answers, ResponseOutput* output,
                          RequestEnvironment* request) {
  if (answers != nullptr) answers->DeleteAll();
  if (variables == nullptr) return 1;
  if (!SetMomentVariables(variables, errors_)) return 0;
  if (lines_.empty()) return 1;
  variables_ = variables;
  answers_ = answers;
  output_ = output;
  request_ = request;
  int result = RunLines();
  // The end of the run, successful or not.
  Variable* limit = variables->FindOrAdd(errors_, "MaxRecords", 0, false);
  if (limit == nullptr) {
    result = 0;
  } else {
    limit->SetFromRequest(false);
    variables->RemoveIndexName("MaxRecords");
    limit->value().Clear();
    if (!limit->value().AppendInteger(errors_, record_limit_)) result = 0;
  }
  if (!EndTransaction()) result = 0;
  if (limit != nullptr) Dump(log_);
  answers_ = nullptr;
  variables_ = nullptr;
  output_ = nullptr;
  request_ = nullptr;
  return result;
}

int ConnectorRun::EndTransaction() {
  if (transaction_mark_ == 0) return 1;
  transaction_mark_ = 0;
  if (errors_->HasError()) {
    // After a failure: its error is the one to report, not the rollback's.
    (void)TransactionRollback(connection_);
    log_->Info("opened database transaction detected: Roll_back executed\n");
    return 1;
  }
  if (TransactionCommit(connection_) != 0) {
    errors_->ReportSqlServerError(connection_);
    // After a failure: its error is the one to report, not the rollback's.
    (void)TransactionRollback(connection_);
    log_->Error("opened database transaction detected: the commit failed, Roll_back executed\n");
    return 0;
  }
  log_->Info("opened database transaction detected: Commit executed\n");
  return 1;
}

int ConnectorRun::RunLines() {
  size_t i = 0;
  while (i < lines_.size()) {
    size_t before = statements_.size();
    ConnectorLine& line = *lines_[i];
    if (!line.SubstituteCitations(variables_, errors_)) return 0;
    if (line.IsBlank()) {
      ++i;
      continue;
    }
    const ConnectorKeywordSpelling* spelling = FindStatementKeyword(line.text(), nullptr);
    Handler handler = nullptr;
    if (spelling != nullptr) {
      for (const Dispatch* entry = kDispatch; entry->handler != nullptr; ++entry) {
        if (entry->keyword == spelling->keyword) {
          handler = entry->handler;
          break;
        }
      }
    }
    if (handler == nullptr) {
      errors_->ReportUnknownConnectorStatement(line.number());
      return 0;
    }
    int consumed = (this->*handler)(i, spelling->keyword);
    if (consumed < 0) return 0;
    i += static_cast<size_t>(consumed);
    if (statements_.size() > before && !statements_.back()->Execute(request_, this)) return 0;
    if (pending_program_) {
      std::string program = std::move(*pending_program_);
      pending_program_.reset();
      if (!RunProgram(program.c_str())) return 0;
    }
    if (location_ || send_file_) return 1;
  }
  return 1;
}

void ConnectorRun::AppendStatement(std::unique_ptr<ConnectorStatement> statement) {
  statements_.push_back(std::move(statement));
}

int ConnectorRun::EvaluateExpressionText(std::string_view text, int32_t line, Variable** out) {
  *out = nullptr;
  ExpressionParser parser(log_, errors_, connection_, this);
  ExpressionNode* expression = parser.ParseExpressionText(text, line);
  if (expression == nullptr) return 0;
  int origin = 0;
  int result = expression->Evaluate(out, *this, &origin, errors_);
  delete expression;
  if (!result || *out == nullptr) {
    delete *out;
    *out = nullptr;
    return 0;
  }
  return 1;
}

int ConnectorRun::AnswersItself() const {
  return (location_ || send_file_ || disk_file_ != nullptr) ? 1 : 0;
}

int ConnectorRun::WriteAnswer(ResponseOutput* output) {
  if (location_) {
    if (output->ApplyHeader("Location", location_->c_str()) != HeaderAnswer::kDone) return 0;
    std::string escaped = HtmlEscape(*location_);
    std::string page =
        "<html><body>Please, go to <a href=\"" + escaped + "\">" + escaped + "</a></body></html>";
    content_type_.reset();
    return output->AppendText(page.c_str()) == 1 ? 1 : 0;
  }
  if (send_file_) {
    int result = output->AppendValue(send_file_->value());
    send_file_.reset();
    return result == 1 ? 1 : 0;
  }
  if (disk_file_ != nullptr) {
    char* path = static_cast<char*>(std::malloc(disk_path_.size() + 1));
    if (path == nullptr) {
      errors_->ReportOutOfMemory();
      return 0;
    }
    std::memcpy(path, disk_path_.c_str(), disk_path_.size() + 1);
    int result = output->SetBodyFile(disk_file_, disk_delete_, path);
    disk_file_ = nullptr;
    disk_delete_ = 0;
    disk_path_.clear();
    return result == 1 ? 1 : 0;
  }
  return 0;
}

const char* ConnectorRun::TemplateName() const {
  return template_ ? template_->c_str() : nullptr;
}
const char* ConnectorRun::ErrorTemplateName() const {
  return error_template_ ? error_template_->c_str() : nullptr;
}
const char* ConnectorRun::ContentType() const {
  return content_type_ ? content_type_->c_str() : nullptr;
}
const char* ConnectorRun::RunProgramName() const {
  return last_program_.empty() ? nullptr : last_program_.c_str();
}
const char* ConnectorRun::LabelName(int index) const {
  ProgramLabel* label = labels_.At(index);
  return label != nullptr && label->name != nullptr ? label->name : "";
}
const char* ConnectorRun::LabelText(int index) const {
  ProgramLabel* label = labels_.At(index);
  return label != nullptr && label->text != nullptr ? label->text : "";
}
bool ConnectorRun::LabelUsed(int index) const {
  ProgramLabel* label = labels_.At(index);
  return label != nullptr && label->used != 0;
}
void ConnectorRun::SetLabelUsed(int index, bool used) {
  if (ProgramLabel* label = labels_.At(index)) label->used = used ? 1 : 0;
}

int ConnectorRun::Resolve(const VariableRefNode& reference, Variable** out, int* origin) {
  return ResolveConnectorReference({variables_, answers_, errors_, this}, reference, out, origin);
}

int ConnectorRun::Exists(const ExistsNode& reference, Variable** out, int* status) {
  return ConnectorReferenceExists({variables_, answers_, errors_, this}, reference, out, status);
}

void ConnectorRun::Dump(RequestLog* log) const {
  if (log == nullptr) return;
  log->Info("------------------- DVC connector ------------------------\n");
  const struct {
    const char* format;
    const std::optional<std::string>* text;
  } settings[] = {{"Template: %s\n", &template_},
                  {"ErrorTemplate: %s\n", &error_template_},
                  {"RunProgram: %s\n", &pending_program_},
                  {"Content-type: \"%s\"\n", &content_type_},
                  {"Location: \"%s\"\n", &location_}};
  for (const auto& setting : settings) {
    if (*setting.text) log->InfoF(setting.format, (*setting.text)->c_str());
  }
  if (send_file_) {
    log->Info("SendFile: ");
    send_file_->Dump(log);
    log->Info("\n");
  }
  if (disk_file_ != nullptr) {
    log->InfoF("SendDiskFile: \"%s\"%s", disk_path_.c_str(), disk_delete_ ? " and delete\n" : "\n");
  }
  log->InfoF("MaxRecords: %lu\n", static_cast<unsigned long>(static_cast<uint32_t>(record_limit_)));
  if (!required_.empty()) {
    std::string line = "RequiredValues:";
    for (const RequiredValue& value : required_) {
      line += " " + value.name + "[" + std::to_string(value.count) + "]";
    }
    log->InfoF("%s\n", line.c_str());
  }
  for (const auto& statement : statements_) statement->Dump(log);
  log->Info("----------------- end of DVC connector --------------------\n");
}

}  // namespace dv
