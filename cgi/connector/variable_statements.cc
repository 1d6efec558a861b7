// The DeclareVariable and SetVariable statements.
#include "cgi/connector/variable_statements.h"

#include <cstdlib>
#include <memory>

#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/value_kinds.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable_set.h"

namespace dv {
namespace {

bool IsTextKindCode(ValueKind kind) {
  return kind == ValueKind::kString || kind == ValueKind::kCSString ||
         kind == ValueKind::kCSIString || kind == ValueKind::kText;
}

// The value's text for a log line ("" without one).
std::string ValueText(Variable& variable) {
  char* text = variable.value().ToText(0, kDefaultFormat);
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

DeclareVariableStatement::DeclareVariableStatement(int32_t line, std::string name, ValueKind kind,
                                                   uint32_t length,
                                                   std::optional<std::string> expression)
    : ConnectorStatement(line),
      name_(std::move(name)),
      kind_(kind),
      length_(length),
      expression_(std::move(expression)) {}

void DeclareVariableStatement::Dump(RequestLog* log) const {
  std::string line = "DeclareVariable: " + name_;
  if (kind_ != ValueKind{}) {
    line += ":=";
    line += GetValueKindName(kind_);
    if (length_ != 0) line += "[" + std::to_string(length_) + "]";
  }
  line += expression_ ? "=" + *expression_ : std::string();
  log->InfoF("%s\n", line.c_str());
}

int DeclareVariableStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  ErrorRecord* errors = run->errors();
  std::unique_ptr<Variable> variable;
  if (expression_) {
    Variable* result = nullptr;
    if (!run->EvaluateExpressionText(*expression_, line(), &result)) return 0;
    variable.reset(result);
    if (!variable->SetName(name_.c_str(), errors, false)) return 0;
    if (kind_ != ValueKind{}) {
      TypedValue& value = variable->value();
      if (value.IsTextKind() && length_ != 0 && !value.ReserveText(length_)) {
        errors->ReportOutOfMemory();
        return 0;
      }
      if (!value.ConvertInPlace(kind_)) {
        errors->ReportDeclareVariableTypeMismatch(line());
        return 0;
      }
    }
  } else {
    variable = std::make_unique<Variable>(name_.c_str(), 0);
    if (variable->name() == nullptr) {
      errors->ReportOutOfMemory();
      return 0;
    }
    variable->value().SetNull(kind_);
    if (IsTextKindCode(kind_) && !variable->value().ReserveText(length_ != 0 ? length_ : 255)) {
      errors->ReportOutOfMemory();
      return 0;
    }
  }
  VariableSet* variables = run->variables();
  Variable* stored = variable.get();
  if (!variables->Replace(errors, variable.release())) return 0;
  NoteSecretValue(*stored, run->log());
  run->log()->Info("the DeclareVariable evaluation: ");
  stored->Dump(run->log());
  variables->RemoveIndexName(name_.c_str());
  return 1;
}

SetVariableStatement::SetVariableStatement(int32_t line, std::string name, std::string expression)
    : ConnectorStatement(line), name_(std::move(name)), expression_(std::move(expression)) {}

void SetVariableStatement::Dump(RequestLog* log) const {
  log->InfoF("SetVariable: %s:=%s\n", name_.c_str(), expression_.c_str());
}

int SetVariableStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  ErrorRecord* errors = run->errors();
  VariableSet* variables = run->variables();
  Variable* variable = variables->Find(name_.c_str(), 0, false, 0);
  if (variable == nullptr) {
    errors->ReportUnknownSetVariable(line());
    return 0;
  }
  Variable* result = nullptr;
  if (!run->EvaluateExpressionText(expression_, line(), &result)) return 0;
  std::unique_ptr<Variable> owned(result);
  // Found again: the expression may have changed the set.
  variable = variables->Find(name_.c_str(), 0, false, 0);
  if (variable == nullptr) {
    errors->ReportUnknownSetVariable(line());
    return 0;
  }
  if (!variable->value().IsConvertible(owned->value(), true) ||
      !variable->value().AssignConverted(owned->value(), true)) {
    errors->ReportSetVariableTypeMismatch(line());
    return 0;
  }
  // The value now held came from the expression: it is a request value only when the
  // expression's was.
  variable->SetFromRequest(owned->from_request());
  std::string text = ValueText(*variable);
  NoteSecretValue(*variable, run->log());
  run->log()->InfoF("the SetVariable evaluation: %s=%s\n", name_.c_str(),
                    LoggedValue(name_.c_str(), text.c_str()));
  variables->RemoveIndexName(name_.c_str());
  return 1;
}

}  // namespace dv
