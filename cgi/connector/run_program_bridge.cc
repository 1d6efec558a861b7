// The RunProgram bridge: the procedure RunProgram of an application's program run with the
// request's variables handed to the run-time support library.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "cgi/connector/connector_engine.h"
#include "cgi/connector/connector_engine_limits.h"
#include "cgi/connector/connector_run.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/variable_set.h"
#include "dvinet.h"
#include "dvkernel.h"
#include "dvprezen.h"
#include "name_value_pair.h"
#include "platform/named_mutex.h"

namespace dv {
namespace {

// The library's variable array, which main stored in *GetpdcPromenna().
NameValueArray* LibraryVariables() {
  void* stored = *GetpdcPromenna();
  return stored != nullptr ? static_cast<NameValueArray*>(static_cast<PointerArray*>(stored))
                           : nullptr;
}

// Everything the bridge set up for the run, undone in reverse order on every path: the
// label pointer, the exported variables, the debug hook and the bracket of the run.
class ProgramRunScope {
 public:
  ProgramRunScope(RequestLog* log, ProgramLabelArray* labels) : log_(log) {
    ClearUserErrorMsg();
    EnterRunProgram();
    InitializeLogBuffer(kProgramLogBufferSize);
    *GetpdcNavesti() = labels;
    GetszRunErrorMessage()[0] = '\0';
    if (NameValueArray* variables = LibraryVariables()) variables->DeleteAll();
    RequestLog::SetCurrentProgramLog(log);
  }
  ~ProgramRunScope() {
    ReleaseLibraryState();
    RequestLog::SetCurrentProgramLog(nullptr);
    InitializeLogBuffer(kProgramLogBufferSize);
    ExitRunProgram();
    ClearUserErrorMsg();
  }
  ProgramRunScope(const ProgramRunScope&) = delete;
  ProgramRunScope& operator=(const ProgramRunScope&) = delete;

  // Clears the label pointer and empties the exported variables (idempotent).
  void ReleaseLibraryState() {
    *GetpdcNavesti() = nullptr;
    if (NameValueArray* variables = LibraryVariables()) variables->DeleteAll();
  }

 private:
  RequestLog* log_;
};

}  // namespace

int ConnectorRun::RunProgram(const char* program) {
  if (program_mutex_ == nullptr || !program_mutex_->IsValid()) {
    log_->Error(
        "ERROR: cann't enter to the critical section in which is procedure RunProgram "
        "called - probably another process dvcgi.exe|dvisapi.dll|dvfcgi.exe is in that "
        "critical section\n");
    return 0;
  }
  platform::NamedMutexLock mutex(*program_mutex_);
  if (!mutex.held()) {
    log_->Error(
        "ERROR: cann't enter to the critical section in which is procedure RunProgram "
        "called - probably another process dvcgi.exe|dvisapi.dll|dvfcgi.exe is in that "
        "critical section\n");
    return 0;
  }
  std::lock_guard<std::mutex> section(ConnectorProgramSection());
  ProgramRunScope scope(log_, &labels_);
  int result = 1;
  NameValueArray* variables = LibraryVariables();
  if (variables == nullptr || !variables_->ExportPairs(errors_, variables)) {
    result = 0;
  } else {
    log_->InfoF("invoking procedure RunProgram from program %s\n", program);
    // The program library compiles through the thread's current connection. One that
    // cannot be made current leaves the thread's own, and the compile and run report
    // what fails through it.
    (void)ConnectionActivate(connection_);
    if (CompileProgram(program) == 0) {
      errors_->ReportProgramNotFound(program);
      const char* reason = GetProgramErrorText();
      if (reason != nullptr && reason[0] != '\0') log_->ErrorF("  %s\n", reason);
      result = 0;
    } else if (::RunProgramText(connection_, "RunProgram;") != 1) {
      errors_->ReportSqlServerError(connection_);
      result = 0;
    }
  }
  scope.ReleaseLibraryState();
  char* run_error = GetszRunErrorMessage();
  if (run_error[0] != '\0') {
    std::string text(run_error, strnlen(run_error, kRunErrorTextMax));
    errors_->ReportRunProgramError(text.c_str());
    run_error[0] = '\0';
    result = 0;
  } else if (const char* user_error = GetUserErrorMsg();
             user_error != nullptr && user_error[0] != '\0') {
    errors_->ReportApplicationError(user_error);
    result = 0;
  }
  const char* buffer = GetLogBuffer();
  if (buffer != nullptr && buffer[0] != '\0') {
    size_t length = std::strlen(buffer);
    char* line = static_cast<char*>(std::malloc(length + 2));
    if (line != nullptr) {
      std::memcpy(line, buffer, length);
      size_t end = length;
      if (line[end - 1] != '\n') line[end++] = '\n';
      line[end] = '\0';
      log_->AddLine(line);
    }
  }
  return result;
}

}  // namespace dv
