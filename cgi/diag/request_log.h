// The request log: the lines of one request, kept in memory by level and written as one
// entry to the day's log file when the request ends.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "cgi/diag/diag_limits.h"
#include "common/object_base.h"
#include "common/pointer_array.h"
#include "platform/named_mutex.h"

namespace dv {

class ClientConfig;
class ErrorRecord;

// Log levels.
enum LogLevel : int {
  kLogNone = 0,      // no file is written
  kLogNormal = 1,    // error lines only
  kLogDebug = 2,     // every line, with separator lines around the entry
  kLogParanoia = 3,  // every line, no separators
};

// Owned by the request (created by ClientConfig::Read). Until the level of the request is
// known (ApplyLevel) every line is kept; then the level decides. The destructor appends the
// kept lines as one entry to the file YYYYMMDD.LOG of the log directory:
//
//   [level 2: "\n" and 50 underscores "\n"]
//   "#-- HH:MM:SS.mmm (CGI(Windows) Client v. 7.0.10)\n"   (hour %2u, milliseconds %-3u)
//   [the client address line] the kept lines in order
//   [level 2: 50 underscores "\n\n"]
//
// Writers of many processes exclude each other with the named mutex "DVCGIMutexWriteLog"
// and, on POSIX systems, an flock on the log file itself, so entries never interleave.
// DeleteLog makes each entry replace the day's file (the truncation happens under the
// lock). Lines are passed with their own line end ("\n"). Every kept text has its control
// characters written visibly (log_text.h): in a plain text all but its final line end, in a
// formatted one those of its arguments, so that no value can end a line or forge an entry.
//
// The log directory must exist and be usable, else the log reports error 38 and stays at
// level none. The per-database and per-application directories below it are formed only
// when the level is applied, that is after the application was attached, and only from
// names that are safe as path components; otherwise the entry goes to the base directory.
class RequestLog : public ObjectBase {
 public:
  // `error` is borrowed (may be null); `directory` is copied (null or empty: none).
  RequestLog(ErrorRecord* error, const char* directory, int delete_log, int level);
  ~RequestLog() override;
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  // Notes the database and application of the request path; the directories are formed
  // by ApplyLevel. Nothing happens when either is null.
  void SetDirectory(const char* database, const char* application);

  // The line "IP address of the web-browser: <address>\n" that follows the head line of
  // the entry; a null address changes nothing.
  void SetClientAddress(const char* address);

  // Error lines, kept at every level but none (and, until the level is known, also kept
  // aside for the level normal). 1, or 0 when the line did not fit the 64512-byte format
  // buffer or memory ran short.
  int ErrorF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int Error(const char* text);

  // Information lines, kept at the debug levels (and until the level is known). 1, or 0 as
  // for ErrorF; 1 also when the level drops the line.
  int InfoF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int Info(const char* text);

  // Adopts `line` (from malloc, ending with its "\n") as an information line; frees it
  // when it is not kept. 1, or 0 when memory ran short (the line is freed).
  int AddLine(char* line);

  // The level and DeleteLog of `config` become final; forms the directories noted by
  // SetDirectory. Level none drops every line; normal keeps exactly the error lines
  // written so far; the debug levels keep every line.
  void ApplyLevel(const ClientConfig& config);
  void ApplyLevel(int level, int delete_log);

  int level() const { return level_; }
  int delete_log() const { return delete_log_; }
  bool level_known() const { return level_known_ != 0; }
  const char* directory() const { return directory_; }

  // The kept lines, for the debug hook and for tests.
  int LineCount() const { return lines_.Count(); }
  const char* LineAt(int index) const { return lines_.At(index); }

  // The log of the request whose RunProgram statement is running, or null; set and
  // cleared by the RunProgram bridge. log_dvinet_debug writes into it.
  static void SetCurrentProgramLog(RequestLog* log);
  static RequestLog* CurrentProgramLog();

  // Notes the text of a secret value (a password field, a cookie, a variable named like
  // one): from here on it is masked (secret_mask.h) wherever it stands in a kept text, in
  // the forms it takes when it is cited into a literal too, and the entry masks it in the
  // lines kept before. A value shorter than kSecretAnywhereMin bytes is masked where it
  // stands alone (not inside a run of letters and digits), so that a short cookie does
  // not mask every digit of the log.
  void AddSecret(const char* value);
  // `text` with the secrets noted so far masked.
  std::string MaskSecrets(std::string text) const;

  // log_dvinet_debug's work: a debug line printed from `format` into this log.
  void DebugV(const char* format, va_list arguments);

 private:
  // Prints into the format buffer; the length, or -1 when the line does not fit.
  int Print(const char* format, va_list arguments);
  // `visible`: the text is in its visible form already (formatted by FormatVisible).
  // Adds a copy of `text` to `list`, visible and with the secrets masked.
  int AddCopy(StringArray* list, const char* text, bool visible) const;
  int KeepError(const char* text, bool visible);
  int KeepInfo(const char* text, bool visible);
  // Forms <directory>/<database>/<application> from the names noted by SetDirectory.
  void FormDirectories();
  // Builds the entry and appends it to the day's file.
  void WriteEntry();

  ErrorRecord* error_;
  StringArray lines_;
  StringArray pending_errors_;
  char directory_[kLogDirectoryMax + 1] = {};
  int level_known_ = 0;
  char* format_buffer_ = nullptr;
  char* address_line_ = nullptr;
  platform::NamedMutex mutex_;
  int delete_log_ = 0;
  int level_ = kLogNone;
  // The names noted by SetDirectory (empty: none noted).
  char database_[kDiagNameMax + 1] = {};
  char application_[kDiagNameMax + 1] = {};
  bool names_noted_ = false;
  std::vector<std::string> secrets_;  // the visible forms of the secret values
};

// Whether `log` keeps information lines now (the debug levels, or while the level is not
// yet known): dumps are only built for a log that keeps them.
inline bool LogKeepsInfo(const RequestLog* log) {
  return log != nullptr && (!log->level_known() || log->level() >= kLogDebug);
}

}  // namespace dv

// The debug hook of the run-time support library: prints a line into the log of the running
// program (RequestLog::CurrentProgramLog); does nothing outside a program run or when the
// level is known and is not a debug level. A program that links the log exports it; the
// Windows build under the name "?log_dvinet_debug@@YAXPBDZZ", which the library binds.
extern "C" void log_dvinet_debug(const char* format, ...);
