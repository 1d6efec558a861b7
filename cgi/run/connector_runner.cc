// The stand-in connector runner and the process-wide default factory of runners.
#include "cgi/run/connector_runner.h"

#include <atomic>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/values/variable_set.h"
#include "dvkernel.h"

namespace dv {
namespace {

bool IsConnectorBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// A connector run that knows no statement: blank and comment lines are all it can run.
class StandInConnectorRunner : public ConnectorRunner {
 public:
  StandInConnectorRunner(RequestLog* log, ErrorRecord* errors) : log_(log), errors_(errors) {}

  int Load(const char* text, int32_t first_line, VariableSet* variables) override {
    if (text == nullptr) return 1;
    int32_t line = first_line;
    const char* p = text;
    while (*p != '\0') {
      const char* start = p;
      while (*p != '\0' && *p != '\r' && *p != '\n') ++p;
      bool comment = *start == ';' || (start[0] == '/' && start[1] == '/');
      bool blank = true;
      for (const char* c = start; c < p; ++c) blank = blank && IsConnectorBlank(*c);
      if (!comment && !blank) {
        if (errors_ != nullptr) errors_->ReportUnknownConnectorStatement(line);
        return 0;
      }
      if (*p == '\r' && p[1] == '\n') ++p;
      if (*p != '\0') ++p;
      ++line;
    }
    return 1;
  }

  int Execute(VariableSet* variables, SqlResultArray* answers, ResponseOutput* output,
              RequestEnvironment* request) override {
    if (answers != nullptr) answers->DeleteAll();
    if (variables == nullptr) return 1;
    return SetMomentVariables(variables, errors_);
  }

  int AnswersItself() const override { return 0; }
  int WriteAnswer(ResponseOutput* output) override { return 0; }
  const char* TemplateName() const override { return nullptr; }
  const char* ErrorTemplateName() const override { return nullptr; }
  const char* ContentType() const override { return nullptr; }
  const char* RunProgramName() const override { return nullptr; }
  int WhitespaceMode() const override { return 0; }
  int LabelCount() const override { return 0; }
  const char* LabelName(int index) const override { return nullptr; }
  const char* LabelText(int index) const override { return nullptr; }
  bool LabelUsed(int index) const override { return false; }
  void SetLabelUsed(int index, bool used) override {}

 private:
  RequestLog* log_;
  ErrorRecord* errors_;
};

std::atomic<ConnectorRunnerFactory> default_factory{nullptr};

}  // namespace

ConnectorRunner* CreateStandInConnectorRunner(RequestLog* log, ErrorRecord* errors,
                                              KernelConnection connection) {
  return new (std::nothrow) StandInConnectorRunner(log, errors);
}

int SetMomentVariables(VariableSet* variables, ErrorRecord* errors) {
  DvDate today = TodayGet();
  DvTime now = NowGet();
  struct Moment {
    const char* name;
    int32_t value;
    ValueKind kind;
  };
  const Moment moments[] = {
      {"CURRENT_DATE", today, ValueKind::kDate},
      {"CURRENT_TIME", now, ValueKind::kTime},
      {"CURRENT_TIMESTAMP", TimestampMake(today, now), ValueKind::kTimestamp},
  };
  for (const Moment& moment : moments) {
    Variable* variable = variables->FindOrAdd(errors, moment.name, 0, false);
    if (variable == nullptr) return 0;
    variable->SetFromRequest(false);
    variable->value().Clear();
    if (!variable->value().AppendDateTime(errors, moment.value, moment.kind)) return 0;
  }
  return 1;
}

ConnectorRunnerFactory DefaultConnectorRunnerFactory() {
  ConnectorRunnerFactory factory = default_factory.load();
  return factory != nullptr ? factory : CreateStandInConnectorRunner;
}

void SetDefaultConnectorRunnerFactory(ConnectorRunnerFactory factory) {
  default_factory.store(factory);
}

}  // namespace dv
