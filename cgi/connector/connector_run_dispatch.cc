// The keyword dispatch of the connector's statement loop: one handler per statement word,
// in the order of the keyword table.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cgi/connector/connector_engine.h"
#include "cgi/connector/connector_line.h"
#include "cgi/connector/connector_run.h"
#include "cgi/connector/disk_file_policy.h"
#include "cgi/connector/header_statements.h"
#include "cgi/connector/html_escape.h"
#include "cgi/connector/program_statements.h"
#include "cgi/connector/relogin_statement.h"
#include "cgi/connector/transaction_statement.h"
#include "cgi/connector/variable_statements.h"
#include "cgi/connector_text/connector_heads.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/value_kinds.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The text of a value, or nullopt without one.
std::optional<std::string> TextOf(TypedValue& value) {
  char* text = value.ToText(0, kDefaultFormat);
  if (text == nullptr) return std::nullopt;
  std::string copy = text;
  std::free(text);
  return copy;
}

}  // namespace

// The statement words in the order of kStatementKeywords; the first match wins.
const ConnectorRun::Dispatch ConnectorRun::kDispatch[] = {
    {ConnectorKeyword::kMaxRecords, &ConnectorRun::OnMaxRecords},
    {ConnectorKeyword::kTemplate, &ConnectorRun::OnTemplate},
    {ConnectorKeyword::kErrorTemplate, &ConnectorRun::OnTemplate},
    {ConnectorKeyword::kRequiredValues, &ConnectorRun::OnNothing},
    {ConnectorKeyword::kGetVariable, &ConnectorRun::OnGetVariable},
    {ConnectorKeyword::kDeclareVariable, &ConnectorRun::OnDeclareVariable},
    {ConnectorKeyword::kSetVariable, &ConnectorRun::OnSetVariable},
    {ConnectorKeyword::kProgram, &ConnectorRun::OnProgram},
    {ConnectorKeyword::kSqlStatement, &ConnectorRun::OnSqlStatement},
    {ConnectorKeyword::kRunProgram, &ConnectorRun::OnRunProgram},
    {ConnectorKeyword::kStartTransaction, &ConnectorRun::OnTransaction},
    {ConnectorKeyword::kCommit, &ConnectorRun::OnTransaction},
    {ConnectorKeyword::kRollBack, &ConnectorRun::OnTransaction},
    {ConnectorKeyword::kIf, &ConnectorRun::OnIf},
    {ConnectorKeyword::kContentType, &ConnectorRun::OnContentType},
    {ConnectorKeyword::kLocation, &ConnectorRun::OnLocation},
    {ConnectorKeyword::kSendFile, &ConnectorRun::OnSendFile},
    {ConnectorKeyword::kError, &ConnectorRun::OnError},
    {ConnectorKeyword::kSetCookie, &ConnectorRun::OnSetCookie},
    {ConnectorKeyword::kIgnoreBlanks, &ConnectorRun::OnIgnoreBlanks},
    {ConnectorKeyword::kImportFile, &ConnectorRun::OnImportFile},
    {ConnectorKeyword::kSendDiskFile, &ConnectorRun::OnSendDiskFile},
    {ConnectorKeyword::kRelogin, &ConnectorRun::OnRelogin},
    {ConnectorKeyword::kHttpHeader, &ConnectorRun::OnHttpHeader},
    {ConnectorKeyword::kNone, nullptr},
};

int ConnectorRun::OnMaxRecords(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  record_limit_ = -1;
  int32_t limit = -1;
  int code = ParseMaxRecordsLine(line.text(), &limit);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  record_limit_ = limit;
  return 1;
}

int ConnectorRun::OnTemplate(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  std::string_view name;
  int code = ParseObjectNameLine(line.text(), keyword, &name);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  (keyword == ConnectorKeyword::kTemplate ? template_ : error_template_) =
      NormalizedIdentifier(name);
  return 1;
}

int ConnectorRun::OnNothing(size_t index, ConnectorKeyword keyword) {
  return 1;
}

int ConnectorRun::OnGetVariable(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  GetVariableHead head;
  int code = ParseGetVariableLine(line.text(), &head);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  AppendStatement(
      std::make_unique<GetVariableStatement>(line.number(), NormalizedIdentifier(head.variable),
                                             NormalizedIdentifier(head.program_variable)));
  return 1;
}

int ConnectorRun::OnDeclareVariable(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  DeclareVariableHead head;
  int code = ParseDeclareVariableLine(line.text(), &head);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  ValueKind kind = ValueKind::kNone;
  uint32_t length = 0;
  if (!head.type_name.empty()) {
    kind = ParseValueKind(head.type_name.data(), head.type_name.size());
    if (kind == ValueKind::kNone) {
      errors_->ReportUnknownDeclaredType(line.number());
      return -1;
    }
    if (IsSizedTypeName(head.type_name)) length = head.length;
  }
  std::optional<std::string> expression;
  if (head.has_expression) expression = std::string(head.expression);
  AppendStatement(std::make_unique<DeclareVariableStatement>(
      line.number(), NormalizedIdentifier(head.variable), kind, length, std::move(expression)));
  return 1;
}

int ConnectorRun::OnSetVariable(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  SetVariableHead head;
  int code = ParseSetVariableLine(line.text(), &head);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  AppendStatement(std::make_unique<SetVariableStatement>(
      line.number(), NormalizedIdentifier(head.variable), std::string(head.expression)));
  return 1;
}

int ConnectorRun::OnProgram(size_t index, ConnectorKeyword keyword) {
  int consumed = ReadProgramBlock(index);
  return consumed > 0 ? consumed : -1;
}

int ConnectorRun::OnSqlStatement(size_t index, ConnectorKeyword keyword) {
  int consumed = ReadSqlStatementBlock(index);
  return consumed > 0 ? consumed : -1;
}

int ConnectorRun::OnRunProgram(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  pending_program_.reset();
  std::string_view program;
  int code = ParseRunProgramLine(line.text(), &program);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  pending_program_ = NormalizedIdentifier(program);
  last_program_ = *pending_program_;
  return 1;
}

int ConnectorRun::OnTransaction(size_t index, ConnectorKeyword keyword) {
  int operation = keyword == ConnectorKeyword::kStartTransaction ? 0
                  : keyword == ConnectorKeyword::kCommit         ? 1
                                                                 : 2;
  AppendStatement(std::make_unique<TransactionStatement>(lines_[index]->number(), operation));
  return 1;
}

int ConnectorRun::OnIf(size_t index, ConnectorKeyword keyword) {
  return ResolveIfBlock(index) ? 0 : -1;
}

int ConnectorRun::EvaluateKeywordExpression(size_t index, ConnectorKeyword keyword,
                                            Variable** out) {
  const ConnectorLine& line = *lines_[index];
  std::string_view value;
  int code = ParseKeywordValueLine(line.text(), keyword, &value);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return 0;
  }
  return EvaluateExpressionText(value, line.number(), out);
}

int ConnectorRun::HeaderText(Variable* value, std::string* text) {
  TypedValue& typed = value->value();
  if (!typed.IsTextKind()) return 0;
  if (typed.IsNull()) return 2;
  std::optional<std::string> copy = TextOf(typed);
  if (!copy) return 2;
  // A NUL inside the text ends the C text early.
  if (copy->size() != typed.length() || HasLineBreakOrNul(*copy)) return -1;
  *text = std::move(*copy);
  return 1;
}

int ConnectorRun::ApplyHeaderValue(size_t index, ConnectorKeyword keyword,
                                   std::optional<std::string>* target,
                                   void (ErrorRecord::*report_not_text)(int),
                                   void (ErrorRecord::*report_refused)(int)) {
  target->reset();
  Variable* result = nullptr;
  if (!EvaluateKeywordExpression(index, keyword, &result)) return -1;
  std::unique_ptr<Variable> value(result);
  std::string text;
  int answer = HeaderText(value.get(), &text);
  if (answer <= 0) {
    (errors_->*(answer == 0 ? report_not_text : report_refused))(lines_[index]->number());
    return -1;
  }
  if (answer == 1) *target = std::move(text);
  return 1;
}

int ConnectorRun::OnContentType(size_t index, ConnectorKeyword keyword) {
  return ApplyHeaderValue(index, keyword, &content_type_, &ErrorRecord::ReportContentTypeNotString,
                          &ErrorRecord::ReportContentTypeRefused);
}

int ConnectorRun::OnLocation(size_t index, ConnectorKeyword keyword) {
  return ApplyHeaderValue(index, keyword, &location_, &ErrorRecord::ReportLocationNotString,
                          &ErrorRecord::ReportLocationRefused);
}

int ConnectorRun::OnSendFile(size_t index, ConnectorKeyword keyword) {
  send_file_.reset();
  Variable* result = nullptr;
  if (!EvaluateKeywordExpression(index, keyword, &result)) return -1;
  std::unique_ptr<Variable> value(result);
  if (value->value().kind() != ValueKind::kBlob && !value->value().IsTextKind()) {
    errors_->ReportSendFileWrongType(lines_[index]->number());
    return -1;
  }
  send_file_ = std::move(value);
  return 1;
}

int ConnectorRun::OnError(size_t index, ConnectorKeyword keyword) {
  Variable* result = nullptr;
  if (!EvaluateKeywordExpression(index, keyword, &result)) return -1;
  std::unique_ptr<Variable> value(result);
  std::optional<std::string> text = TextOf(value->value());
  errors_->ReportApplicationError(text ? text->c_str() : "(null)");
  return -1;
}

int ConnectorRun::OnSetCookie(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  SetCookieHead head;
  int code = ParseSetCookieLine(line.text(), &head);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  Variable* result = nullptr;
  if (!EvaluateExpressionText(head.value_expression, line.number(), &result)) return -1;
  std::unique_ptr<Variable> value(result);
  if (!value->value().IsTextKind()) {
    errors_->ReportWrongLineFormat(line.number());
    return -1;
  }
  std::optional<std::string> cookie;
  if (!value->value().IsNull()) {
    TypedValue encoded;
    if (!encoded.AssignUrlEncoded(value->value(), 1, errors_)) return -1;
    cookie = TextOf(encoded);
    if (!cookie) cookie = std::string();
  }
  std::optional<std::string> expires;
  std::optional<std::string> path;
  for (const SetCookieHead::Part& part : head.parts) {
    Variable* part_result = nullptr;
    if (!EvaluateExpressionText(part.expression, line.number(), &part_result)) return -1;
    std::unique_ptr<Variable> part_value(part_result);
    TypedValue& typed = part_value->value();
    if (part.kind == SetCookieHead::PartKind::kExpires) {
      if (typed.kind() != ValueKind::kTimestamp) {
        errors_->ReportWrongLineFormat(line.number());
        return -1;
      }
      char* text = typed.ToText(0, kCookieDateFormat);
      expires = text != nullptr ? std::string(text) : std::string();
      std::free(text);
    } else {
      std::string text;
      int answer = HeaderText(part_value.get(), &text);
      // A path may not end the cookie's attributes early either.
      if (answer <= 0 || text.find(';') != std::string::npos) {
        errors_->ReportWrongLineFormat(line.number());
        return -1;
      }
      if (answer == 1) {
        path = std::move(text);
      } else {
        path.reset();
      }
    }
  }
  AppendStatement(
      std::make_unique<SetCookieStatement>(line.number(), NormalizedIdentifier(head.name),
                                           std::move(cookie), std::move(expires), std::move(path)));
  return 1;
}

int ConnectorRun::OnIgnoreBlanks(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  int mode = 0;
  int code = ParseIgnoreBlanksLine(line.text(), &mode);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  whitespace_mode_ = mode;
  return 1;
}

int ConnectorRun::OnImportFile(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  ImportFileHead head;
  int code = ParseImportFileLine(line.text(), &head);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  AppendStatement(std::make_unique<ImportFileStatement>(
      line.number(), NormalizedIdentifier(head.description), NormalizedIdentifier(head.variable)));
  return 1;
}

int ConnectorRun::OnSendDiskFile(size_t index, ConnectorKeyword keyword) {
  const ConnectorLine& line = *lines_[index];
  CloseDiskFile();
  SendDiskFileHead head;
  int code = ParseSendDiskFileLine(line.text(), &head);
  if (code != kConnectorLineOk) {
    ReportLineParseError(errors_, code, line.number());
    return -1;
  }
  Variable* result = nullptr;
  if (!EvaluateExpressionText(head.expression, line.number(), &result)) return -1;
  std::unique_ptr<Variable> value(result);
  if (!value->value().IsTextKind()) {
    errors_->ReportSendDiskFileNameNotString(line.number());
    return -1;
  }
  std::optional<std::string> path = TextOf(value->value());
  if (!path || value->value().IsNull()) {
    errors_->ReportOutOfMemory();
    return -1;
  }
  std::string resolved;
  FILE* file = nullptr;
  if (path->size() == value->value().length()) {
    file = OpenAllowedDiskFile(path->c_str(), AllowedDirectories(), &resolved);
  } else {
    errno = EINVAL;
  }
  if (file == nullptr) {
    int error = errno;
    errors_->ReportSendDiskFileOpenFailed(line.number(), path->c_str());
    log_->ErrorF("errno=%d\n", error);
    return -1;
  }
  disk_file_ = file;
  disk_delete_ = head.delete_after ? 1 : 0;
  disk_path_ = resolved;
  return 1;
}

int ConnectorRun::OnRelogin(size_t index, ConnectorKeyword keyword) {
  auto statement = std::make_unique<ReloginStatement>(lines_[index]->number());
  Variable* result = nullptr;
  if (!EvaluateKeywordExpression(index, keyword, &result)) return -1;
  std::unique_ptr<Variable> value(result);
  if (!statement->SetCredentials(value.get())) {
    errors_->ReportWrongLineFormat(lines_[index]->number());
    return -1;
  }
  AppendStatement(std::move(statement));
  return 1;
}

int ConnectorRun::OnHttpHeader(size_t index, ConnectorKeyword keyword) {
  Variable* result = nullptr;
  if (!EvaluateKeywordExpression(index, keyword, &result)) return -1;
  std::unique_ptr<Variable> value(result);
  std::optional<std::string> text;
  if (!value->value().IsNull()) {
    text = TextOf(value->value());
    bool cut = text && value->value().IsTextKind() && text->size() != value->value().length();
    if (text && (cut || HasLineBreakOrNul(*text))) {
      errors_->ReportWrongLineFormat(lines_[index]->number());
      return -1;
    }
  }
  AppendStatement(std::make_unique<HttpHeaderStatement>(lines_[index]->number(), std::move(text)));
  return 1;
}

}  // namespace dv
