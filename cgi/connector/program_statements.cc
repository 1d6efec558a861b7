// Program blocks, GetVariable and ImportFile: the statements that call the program library.
#include "cgi/connector/program_statements.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "cgi/connector/connector_engine.h"
#include "cgi/connector/connector_engine_limits.h"
#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable_set.h"
#include "dvinet.h"
#include "dvkernel.h"
#include "dvprezen.h"

namespace dv {
namespace {

// How a program variable's bytes become a value: the kernel type code, the kind and the
// width in bytes (0: a NUL-terminated text).
struct ProgramKind {
  int code;
  ValueKind kind;
  size_t width;
};

const ProgramKind kProgramKinds[] = {
    {1, ValueKind::kBoolean, 1}, {2, ValueKind::kChar, 1},       {45, ValueKind::kTinyInt, 1},
    {3, ValueKind::kShort, 2},   {4, ValueKind::kInteger, 4},    {11, ValueKind::kDate, 4},
    {12, ValueKind::kTime, 4},   {13, ValueKind::kTimestamp, 4}, {5, ValueKind::kMoney, 6},
    {6, ValueKind::kReal, 8},    {46, ValueKind::kBigInt, 8},    {7, ValueKind::kString, 0},
    {8, ValueKind::kString, 0},  {9, ValueKind::kString, 0},     {20, ValueKind::kString, 0},
};

// Fills `variable` from the fixed bytes of kind `kind`.
int SetFixed(Variable* variable, ValueKind kind, const unsigned char* bytes, ErrorRecord* errors) {
  TypedValue& value = variable->value();
  switch (kind) {
    case ValueKind::kBoolean:
      return value.AppendBoolean(errors, bytes[0]);
    case ValueKind::kChar:
      return value.AppendChar(errors, static_cast<char>(bytes[0]));
    case ValueKind::kTinyInt:
      return value.AppendTinyInt(errors, static_cast<int8_t>(bytes[0]));
    case ValueKind::kShort: {
      int16_t number;
      std::memcpy(&number, bytes, 2);
      return value.AppendShort(errors, number);
    }
    case ValueKind::kInteger: {
      int32_t number;
      std::memcpy(&number, bytes, 4);
      return value.AppendInteger(errors, number);
    }
    case ValueKind::kDate:
    case ValueKind::kTime:
    case ValueKind::kTimestamp: {
      int32_t number;
      std::memcpy(&number, bytes, 4);
      return value.AppendDateTime(errors, number, kind);
    }
    case ValueKind::kMoney: {
      uint16_t low;
      int32_t high;
      std::memcpy(&low, bytes, 2);
      std::memcpy(&high, bytes + 2, 4);
      return value.AppendMoney(errors, low, high);
    }
    case ValueKind::kReal: {
      double number;
      std::memcpy(&number, bytes, 8);
      return value.AppendReal(errors, number);
    }
    case ValueKind::kBigInt: {
      uint32_t low;
      int32_t high;
      std::memcpy(&low, bytes, 4);
      std::memcpy(&high, bytes + 4, 4);
      return value.AppendBigInt(errors, low, high);
    }
    default:
      return 0;
  }
}

}  // namespace

// ---- ProgramStatement ----

void ProgramStatement::AddLine(std::string_view text, int32_t number) {
  lines_.push_back(std::make_unique<ConnectorLine>(text, number));
}

std::string ProgramStatement::JoinedText() const {
  std::string text;
  text.reserve(kProgramTextStep);
  for (const auto& line : lines_) {
    text += ' ';
    text += line->text();
  }
  return text;
}

void ProgramStatement::Dump(RequestLog* log) const {
  log->InfoF("the Dorvane program: project=`%s`\n", project_.c_str());
  for (const auto& line : lines_) line->Dump(log);
  log->Info("the end of the Dorvane program\n");
}

int ProgramStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  return RunProgramText(run->log(), run->errors(), run->connection());
}

int ProgramStatement::RunProgramText(RequestLog* log, ErrorRecord* errors,
                                     KernelConnection connection) {
  if (!project_.empty() && OpenProject(connection, project_.c_str()) != 1) {
    errors->ReportUnknownProject(line());
    return 0;
  }
  std::string text = JoinedText();
  std::lock_guard<std::mutex> section(ConnectorProgramSection());
  ClearUserErrorMsg();
  log->InfoF("running program at line %d:\n%s\n", line(), text.c_str());
  int result = ::RunProgramText(connection, text.c_str());
  if (result == 1) {
    const char* user_error = GetUserErrorMsg();
    if (user_error == nullptr || *user_error == '\0') {
      ClearUserErrorMsg();
      return 1;
    }
    errors->ReportApplicationError(user_error);
    ClearUserErrorMsg();
    return 0;
  }
  errors->ReportProgramRuntimeError(line(), result);
  return 0;
}

// ---- GetVariableStatement ----

void GetVariableStatement::Dump(RequestLog* log) const {
  log->InfoF("GetVariable: %s=`%s`\n", variable_.c_str(), program_variable_.c_str());
}

Variable* GetVariableStatement::ReadProgramVariable(RequestLog* log, ErrorRecord* errors,
                                                    KernelConnection connection) {
  std::string name = program_variable_.substr(0, kProgramVariableNameMax);
  int size = 0;
  int code = GetProgramVariableInfo(connection, name.c_str(), &size);
  const void* bytes = code != 0 ? GetProgramVariableValue(name.c_str()) : nullptr;
  if (code == 0 || bytes == nullptr || size < 0) {
    errors->ReportUnknownProjectVariable(line());
    return nullptr;
  }
  const ProgramKind* kind = nullptr;
  for (const ProgramKind& known : kProgramKinds) {
    if (known.code == code) kind = &known;
  }
  if (kind == nullptr) {
    errors->ReportUnsupportedAttributeType(variable_.c_str());
    return nullptr;
  }
  auto variable = std::make_unique<Variable>(variable_.c_str(), 0);
  if (variable->name() == nullptr) {
    errors->ReportOutOfMemory();
    return nullptr;
  }
  int stored = 0;
  if (kind->width == 0) {
    // A text: at most `size` bytes, ended at its NUL.
    const char* text = static_cast<const char*>(bytes);
    size_t length = strnlen(text, static_cast<size_t>(size));
    std::string copy(text, length);
    stored = variable->value().SetString(errors, copy.c_str(), 0, false);
  } else {
    // At most the width of the kind; a shorter variable is filled with zeros.
    unsigned char fixed[8] = {};
    std::memcpy(fixed, bytes, std::min(kind->width, static_cast<size_t>(size)));
    stored = SetFixed(variable.get(), kind->kind, fixed, errors);
  }
  if (!stored) return nullptr;
  return variable.release();
}

int GetVariableStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  Variable* variable = ReadProgramVariable(run->log(), run->errors(), run->connection());
  if (variable == nullptr) return 1;
  VariableSet* variables = run->variables();
  if (!variables->Replace(run->errors(), variable)) return 0;
  NoteSecretValue(*variable, run->log());
  char* text = variable->value().ToText(0, kDefaultFormat);
  run->log()->InfoF("the GetVariable evaluation: %s=%s\n", variable_.c_str(),
                    LoggedValue(variable_.c_str(), text != nullptr ? text : ""));
  std::free(text);
  variables->RemoveIndexName(variable_.c_str());
  return 1;
}

// ---- ImportFileStatement ----

void ImportFileStatement::Dump(RequestLog* log) const {
  log->InfoF("ImportFile: %s `%s`\n", variable_.c_str(), description_.c_str());
}

int ImportFileStatement::Execute(RequestEnvironment* request, ConnectorRun* run) {
  enum Reason { kNoDescription = 1, kNoVariable = 2, kNotBlob = 3, kNoTemporaryFile = 4 };
  ErrorRecord* errors = run->errors();
  KernelConnection connection = run->connection();
  DvNumber object = 0;
  if (ObjectFind(connection, description_.c_str(), 4, &object) != 0) {
    errors->ReportImportFileError(line(), kNoDescription);
    return 0;
  }
  Variable* variable = run->variables()->Find(variable_.c_str(), 0, false, 0);
  if (variable == nullptr) {
    errors->ReportImportFileError(line(), kNoVariable);
    return 0;
  }
  TypedValue& value = variable->value();
  if (value.kind() != ValueKind::kBlob) {
    errors->ReportImportFileError(line(), kNotBlob);
    return 0;
  }
  if (!value.HoldInFile() || value.FileName() == nullptr) {
    errors->ReportImportFileError(line(), kNoTemporaryFile);
    return 0;
  }
  int imported = RunDataImport(connection, static_cast<uint16_t>(object), value.FileName(), -1, "",
                               -1, -1, -1, 0, 1);
  // A value that cannot come back into memory stays in its file, which serves as well.
  (void)value.ReleaseFileHold();
  if (imported == 0) {
    errors->ReportSqlServerError(connection);
    run->log()->Error("  error occurred during execution of ImportFile statement\n");
    return 0;
  }
  return 1;
}

}  // namespace dv
