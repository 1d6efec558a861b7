// The settings of one dvcgi request: the log directory, level and DeleteLog from dvcgi.ini
// (or the application's "_wparams"), the performance values, and the error-to-status rules.
#pragma once

#include <string>

#include "cgi/diag/error_http_code_rule.h"
#include "cgi/diag/kernel_access.h"
#include "common/object_base.h"

namespace dv {

class ErrorRecord;
class RequestLog;

// Owned by the request. Reads dvcgi.ini, the private profile file of the Windows directory
// (on POSIX systems $DORVANE_ROOT/dvcgi.ini):
//
//   [Logging]        Directory, Level (none, normal, debug, paranoia), DeleteLog
//   [Performance]    PermanentClientsPerServer, TempFileMinDataSize,
//                    PermanentConnectionRefreshTime (read and kept; nothing acts on them)
//   [ErrorHTTPCodes] Error1/HTTPCode1, Error2/HTTPCode2, ... up to the first missing pair
//   [Files]          AllowedDirectories: the directories (absolute paths separated by ";")
//                    below which a connector's SendDiskFile may read files; none when missing
//
// Without a Directory the level is normal, the directory is found by
// FindDefaultLogDirectory and the settings are written back once the request resolved its
// object. The log and the error record are borrowed.
class ClientConfig : public ObjectBase {
 public:
  // `file` is the path of dvcgi.ini; empty: dvcgi.ini in platform::WindowsDirectory().
  explicit ClientConfig(std::string file = std::string());
  // Writes the settings back when the write-back flag is still set.
  ~ClientConfig() override;
  ClientConfig(const ClientConfig&) = delete;
  ClientConfig& operator=(const ClientConfig&) = delete;

  void SetErrorRecord(ErrorRecord* error) { error_ = error; }
  void SetLog(RequestLog* log) { log_ = log; }

  // Reads the file, creates the request's RequestLog into `*log_field` (which the caller
  // then owns) and hands it to the error record. 1, or 0 when the level was invalid (the
  // log works at the level debug and error 39 is logged) or memory ran short (error 57).
  [[nodiscard]] int Read(RequestLog** log_field);

  // Writes Directory, Level and DeleteLog into [Logging]: 1 when written. Nothing is
  // written without a directory (0): a file with an empty Directory would switch the log
  // off for every later request. Level and DeleteLog go first and Directory last, each
  // in one atomic replacement of the file, so that a reader that sees the Directory also
  // sees the others; a write that fails stops there (a read-only file stays as it is).
  [[nodiscard]] int WriteSettings();

  // Applies the application's "_wparams" (after the application is attached): when the
  // record exists, holds at least 3 bytes and its use flag (byte 0) is set, byte 1 becomes
  // DeleteLog and byte 2 (0 to 3) the level. Another level is logged as an invalid value
  // "???" but does not become the request's error. The kernel is the error record's.
  void ReadWebParams(KernelConnection connection);

  const char* log_directory() const { return directory_; }
  int level() const { return level_; }
  int delete_log() const { return delete_log_; }
  int permanent_clients_per_server() const { return permanent_clients_per_server_; }
  int temp_file_min_data_size() const { return temp_file_min_data_size_; }
  int permanent_connection_refresh_time() const { return permanent_connection_refresh_time_; }

  // Set when the settings were defaulted and belong in the file.
  bool write_back() const { return write_back_ != 0; }
  void ClearWriteBack() { write_back_ = 0; }

  const ErrorHttpCodeRuleArray& rules() const { return rules_; }
  // [Files] AllowedDirectories as written (empty when missing).
  const std::string& allowed_directories() const { return allowed_directories_; }
  const std::string& file() const { return file_; }

 private:
  // Drops the directory, every setting and the rules.
  void ResetSettings();
  // Reads the [ErrorHTTPCodes] rules; 0 when memory ran short.
  [[nodiscard]] int ReadRules();
  std::string ReadValue(const char* section, const char* key) const;

  RequestLog* log_ = nullptr;
  ErrorRecord* error_ = nullptr;
  int write_back_ = 0;
  char* directory_ = nullptr;
  int level_ = 0;
  int delete_log_ = 0;
  int permanent_clients_per_server_ = 0;
  int temp_file_min_data_size_ = 0;
  int permanent_connection_refresh_time_ = 0;
  ErrorHttpCodeRuleArray rules_;
  std::string allowed_directories_;
  std::string file_;
};

// The default log directory, a new text from malloc or null: the first installation
// directory registered under HKLM\SOFTWARE\Kavrinel\Dorvane\Installation (each subkey name
// is a path with "*" for the separator) that is usable, with its subdirectory "wwwlog";
// else $DORVANE_ROOT/wwwlog, created private (0750). Null when none of them is usable.
char* FindDefaultLogDirectory();

}  // namespace dv
