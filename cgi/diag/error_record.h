// The error record of a request: the first error of the request, reported through one
// operation per error number, each of which also writes the error's line to the log.
#pragma once

#include <cstdint>

#include "cgi/diag/diag_limits.h"
#include "cgi/diag/error_context.h"
#include "cgi/diag/kernel_access.h"

namespace dv {

class RequestLog;

// Owned by the request. Keeps the first error of the request: its number (1 to 113), its
// message, the line and the kind of text (connector or template) where it arose, and for
// server errors the server's number and text. Every report writes its line to the log at
// the error level, whether or not an earlier error is recorded; only the first report
// changes the record. Reporting never fails: messages are cut to their fields (never
// inside a UTF-8 sequence) and null text arguments print as empty texts.
//
// The log and the kernel access are borrowed and must outlive the record (or be reset to
// null first). Without a log, reports only record; without kernel access, errors 20 and
// 113 record the kernel number 0 and an empty server text.
class ErrorRecord {
 public:
  ErrorRecord();
  virtual ~ErrorRecord();
  ErrorRecord(const ErrorRecord&) = delete;
  ErrorRecord& operator=(const ErrorRecord&) = delete;

  void SetLog(RequestLog* log) { log_ = log; }
  RequestLog* log() const { return log_; }
  void SetKernel(KernelAccess* kernel) { kernel_ = kernel; }
  KernelAccess* kernel() const { return kernel_; }

  // Code, line, context, server error number and timestamp 0; all texts empty.
  void Clear();

  // The recorded error; code 0 means none.
  int code() const { return code_; }
  bool HasError() const { return code_ != 0; }
  const char* message() const { return message_; }
  int line() const { return line_; }
  int server_error_number() const { return server_error_number_; }
  const char* server_error_text() const { return server_error_text_; }
  int context() const { return context_; }
  const char* www_object_name() const { return www_object_name_; }
  DvTimestamp timestamp() const { return timestamp_; }
  const char* database_name() const { return database_name_; }
  const char* application_name() const { return application_name_; }

  // The names and the time the error pages show, set by the request and the error run.
  // Names are cut to 31 bytes; null empties the field.
  void SetWwwObjectName(const char* name);
  void SetDatabaseName(const char* name);
  void SetApplicationName(const char* name);
  void SetTimestamp(DvTimestamp timestamp) { timestamp_ = timestamp; }

  // Writes the log line of error 39 without recording the error: for a bad level in an
  // application's web parameters, which must not fail every request of the application.
  void NoteInvalidLogLevel(const char* value);

  // ---- One report per error number; `line` is stored with the error. ----
  void ReportConnectorNotFound();                  // 1
  void ReportTemplateMissing();                    // 6
  void ReportApplicationNotFound();                // 8
  void ReportUnknownConnectorStatement(int line);  // 9
  void ReportUnexpectedThen(int line);             // 10
  void ReportUnexpectedConnectorElse(int line);    // 11
  void ReportUnendedRepeat();                      // 15
  void ReportRepeatStatementError(int line);       // 17
  void ReportConnectionFailed();                   // 19
  // Error 20 from the kernel's last error on `connection`.
  void ReportSqlServerError(KernelConnection connection);                      // 20
  void ReportTemplateNotFound();                                               // 21
  void ReportTemplateSyntaxError(int line);                                    // 23
  void ReportUnexpectedElse(int line, const ErrorContextSource* source);       // 25
  void ReportUnexpectedEndif(int line, const ErrorContextSource* source);      // 26
  void ReportUnexpectedEnddetail(int line, const ErrorContextSource* source);  // 27
  void ReportUnendedIf(const ErrorContextSource* source);                      // 28
  void ReportUnendedDetail(const ErrorContextSource* source);                  // 29
  void ReportUnknownDetailSql(int line);                                       // 33
  // Error 38 writes no log line: the log is not working yet when it is raised.
  void ReportUnknownLogDirectory(const char* directory);                        // 38
  void ReportInvalidLogLevel(const char* value);                                // 39
  void ReportInvalidDefaultErrorTemplate();                                     // 40
  void ReportInvalidInputFormat();                                              // 41
  void ReportInvalidSqlStatementBlock(int line);                                // 43
  void ReportRequiredValueMissing(const char* variable);                        // 47
  void ReportUnendedBlock(int line);                                            // 50
  void ReportUnknownProject(int line);                                          // 51
  void ReportProgramRuntimeError(int line, int program_error);                  // 52
  void ReportUnknownProjectVariable(int line);                                  // 53
  void ReportUnexpectedEndfor(int line, const ErrorContextSource* source);      // 54
  void ReportUnendedFor(const ErrorContextSource* source);                      // 55
  void ReportWrongForBoundsType(int line);                                      // 56
  void ReportOutOfMemory();                                                     // 57
  void ReportUnexpectedTemplateEnd();                                           // 58
  void ReportTokenUnreadable();                                                 // 59
  void ReportSyntaxError(int line, const ErrorContextSource* source);           // 60
  void ReportWrongLineFormat(int line);                                         // 62
  void ReportIfexistsNotSelect(int line, const char* sql);                      // 63
  void ReportObjectNameNotInUrl();                                              // 66
  void ReportCannotCreateDocument();                                            // 67
  void ReportErrorTemplateUnavailable();                                        // 68
  void ReportCitationNotInteger(int line);                                      // 69
  void ReportTemplateIfNotBoolean(int line, const ErrorContextSource* source);  // 70
  void ReportInvalidExpression(int line, const ErrorContextSource* source);     // 72
  void ReportIncompatibleOperands(int line, const ErrorContextSource* source);  // 73
  void ReportWrongIndexType(int line, const ErrorContextSource* source);        // 74
  void ReportIndexOutOfBounds(int line, const ErrorContextSource* source);      // 75
  void ReportSqlNotSelect(int line, const ErrorContextSource* source);          // 76
  void ReportUnknownIdentifier(int line, const ErrorContextSource* source,
                               const char* identifier);                          // 77
  void ReportNonSelectInExpression(int line, const ErrorContextSource* source);  // 78
  void ReportWrongObjectType();                                                  // 80
  void ReportRunProgramNameMissing(int line);                                    // 81
  // Errors 83 and 90 store the given text, cut to 1024 characters, as the message.
  void ReportRunProgramError(const char* text);                         // 83
  void ReportProgramNotFound(const char* program);                      // 84
  void ReportNonexistingLabel(const char* program, const char* label);  // 85
  void ReportInvalidSelector();                                         // 86
  void ReportWebUserMissing();                                          // 88
  void ReportDivisionByZero(int line);                                  // 89
  void ReportApplicationError(const char* text);                        // 90
  void ReportConnectionRefused();                                       // 91
  void ReportConnectorIfNotBoolean(int line);                           // 92
  void ReportUnendedConnectorIf(int line);                              // 93
  void ReportUnknownSetVariable(int line);                              // 94
  void ReportSetVariableTypeMismatch(int line);                         // 95
  void ReportSqlVariableMissing(int line, const char* variable);        // 96
  // Error 97 sets the context to none, also inside a connector.
  void ReportUnsupportedAttributeType(const char* attribute);               // 97
  void ReportUnknownDeclaredType(int line);                                 // 98
  void ReportDeclareVariableTypeMismatch(int line);                         // 99
  void ReportUnknownIncludedObject(int line);                               // 100
  void ReportUnexpectedElseif(int line, const ErrorContextSource* source);  // 101
  void ReportContentTypeNotString(int line);                                // 102
  void ReportSendFileWrongType(int line);                                   // 103
  void ReportLocationNotString(int line);                                   // 104
  // Errors 102 and 104 for a value that holds CR, LF or NUL: the message and the log line
  // name that cause.
  void ReportContentTypeRefused(int line);  // 102
  void ReportLocationRefused(int line);     // 104
  void ReportWrongArgumentCount(int line, const ErrorContextSource* source,
                                const char* function);  // 105
  void ReportWrongArgumentType(int line, const ErrorContextSource* source, const char* function,
                               int parameter);  // 106
  // `reason` 1 to 5 adds its text to the message and a second log line; others add none.
  void ReportImportFileError(int line, int reason);                  // 107
  void ReportZeroLengthSqlVariable(int line, const char* variable);  // 108
  void ReportSendDiskFileNameNotString(int line);                    // 109
  void ReportSendDiskFileOpenFailed(int line, const char* file);     // 110
  void ReportErrorHttpCodesInvalid();                                // 111
  void ReportUnregisteredServer(const char* server);                 // 112
  // Error 113 when `user` does not exist; any other kernel failure is error 20.
  void ReportReloginError(int line, KernelConnection connection, const char* user);  // 113

  // The arguments a report formats into its message and log line.
  struct ReportArgs {
    int line = 0;
    const ErrorContextSource* source = nullptr;
    const char* text = nullptr;   // {text}
    const char* text2 = nullptr;  // {text2}
    int number = 0;               // {number}
    // The entry that names a refused character in place of the code's type error.
    bool refused_character = false;
  };

 private:
  // Writes the log line of `code` and records the error when none is recorded yet.
  void Report(int code, const ReportArgs& args);
  // Writes `text` to the log at the error level (nothing without a log).
  void LogError(const char* text);
  // Reads the kernel's last error on `connection` into `number` and `text`.
  void ReadServerError(KernelConnection connection, int* number, char* text, size_t size);
  // Logs and records error 20 with a number and a text already read.
  void RecordServerError(int number, const char* text);

  int code_ = 0;
  char message_[kErrorMessageMax + 1] = {};
  int line_ = 0;
  int server_error_number_ = 0;
  char server_error_text_[kServerErrorTextMax + 1] = {};
  int context_ = kErrorContextNone;
  char www_object_name_[kDiagNameMax + 1] = {};
  DvTimestamp timestamp_ = 0;
  char database_name_[kDiagNameMax + 1] = {};
  char application_name_[kDiagNameMax + 1] = {};
  RequestLog* log_ = nullptr;
  KernelAccess* kernel_ = nullptr;
};

}  // namespace dv
