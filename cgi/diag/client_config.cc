// The settings of one dvcgi request: reading dvcgi.ini and "_wparams", writing the
// defaulted settings back, and finding the default log directory.
#include "cgi/diag/client_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cgi/diag/diag_limits.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/file_access.h"
#include "cgi/diag/request_log.h"
#include "common/letters.h"
#include "common/text_helpers.h"
#include "platform/directories.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace dv {
namespace {

constexpr char kConfigFileName[] = "dvcgi.ini";
constexpr char kLogging[] = "Logging";
constexpr char kPerformance[] = "Performance";
constexpr char kErrorHttpCodes[] = "ErrorHTTPCodes";
// The default of every string read: it tells a missing key from an empty value.
constexpr char kMissing[] = "!*none*!";
constexpr char kInstallationKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\Installation";
constexpr char kLogSubdirectory[] = "wwwlog";
// The stored setup object of an application that carries its web parameters.
constexpr char kWebParamsName[] = "_wparams";
constexpr int kStoredSetupCategory = 14;
constexpr DvNumber kObjectTable = 1;
constexpr int kDefinitionColumn = 6;

// The names of the log levels, as dvcgi.ini writes them.
struct LevelName {
  const char* name;
  int level;
};
constexpr LevelName kLevelNames[] = {
    {"none", kLogNone},
    {"normal", kLogNormal},
    {"debug", kLogDebug},
    {"paranoia", kLogParanoia},
};

// The level named by `value` (any case), or -1.
int LevelOf(const std::string& value) {
  for (const LevelName& entry : kLevelNames) {
    if (EqualNoCase(value, entry.name)) return entry.level;
  }
  return -1;
}

const char* NameOfLevel(int level) {
  for (const LevelName& entry : kLevelNames) {
    if (entry.level == level) return entry.name;
  }
  return "none";
}

#if defined(_WIN32)
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

}  // namespace

ClientConfig::ClientConfig(std::string file)
    : rules_(kRuleArrayInitial, kRuleArrayGrowth), file_(std::move(file)) {
  if (file_.empty()) file_ = platform::JoinPath(platform::WindowsDirectory(), kConfigFileName);
}

ClientConfig::~ClientConfig() {
  // A destructor has no one to tell: a settings file that cannot be written stays as it is.
  if (write_back_) (void)WriteSettings();
  std::free(directory_);
}

void ClientConfig::ResetSettings() {
  std::free(directory_);
  directory_ = nullptr;
  write_back_ = 0;
  level_ = 0;
  delete_log_ = 0;
  permanent_clients_per_server_ = 0;
  temp_file_min_data_size_ = 0;
  permanent_connection_refresh_time_ = 0;
  rules_.DeleteAll();
  allowed_directories_.clear();
}

std::string ClientConfig::ReadValue(const char* section, const char* key) const {
  std::string value = platform::ProfileReadString(file_, section, key, kMissing);
  value.resize(CutUtf8(value, kProfileValueMax));
  return value;
}

int ClientConfig::Read(RequestLog** log_field) {
  ResetSettings();
  int result = 1;
  std::string level_text;
  bool invalid_level = false;

  // The whole value: a list of paths is never cut.
  std::string allowed = platform::ProfileReadString(file_, "Files", "AllowedDirectories", kMissing);
  if (allowed != kMissing) allowed_directories_ = allowed;

  std::string directory = ReadValue(kLogging, "Directory");
  if (directory != kMissing) {
    directory_ = DuplicateString(directory.c_str());
    level_text = ReadValue(kLogging, "Level");
    int level = LevelOf(level_text);
    if (level >= 0) {
      level_ = level;
      delete_log_ = platform::ProfileReadInt(file_, kLogging, "DeleteLog", 0);
      permanent_clients_per_server_ =
          platform::ProfileReadInt(file_, kPerformance, "PermanentClientsPerServer", 0);
      temp_file_min_data_size_ =
          platform::ProfileReadInt(file_, kPerformance, "TempFileMinDataSize", 0);
      permanent_connection_refresh_time_ =
          platform::ProfileReadInt(file_, kPerformance, "PermanentConnectionRefreshTime", 0);
    } else {
      level_ = kLogDebug;
      invalid_level = true;
    }
  } else {
    delete_log_ = 0;
    level_ = kLogNormal;
    write_back_ = 1;
    directory_ = FindDefaultLogDirectory();
  }

  RequestLog* log = new (std::nothrow) RequestLog(error_, directory_, delete_log_, level_);
  *log_field = log;
  if (log == nullptr) {
    if (error_ != nullptr) error_->ReportOutOfMemory();
    return 0;
  }
  log_ = log;
  // Errors of the reading are written to the log just created.
  if (error_ != nullptr) error_->SetLog(log);
  if (invalid_level) {
    if (error_ != nullptr) error_->ReportInvalidLogLevel(level_text.c_str());
    result = 0;
  }
  if (!ReadRules()) result = 0;
  return result;
}

int ClientConfig::ReadRules() {
  for (int n = 1;; ++n) {
    char error_key[32];
    char http_key[32];
    std::snprintf(error_key, sizeof error_key, "Error%d", n);
    std::snprintf(http_key, sizeof http_key, "HTTPCode%d", n);
    std::string error_value = ReadValue(kErrorHttpCodes, error_key);
    std::string http_value = ReadValue(kErrorHttpCodes, http_key);
    if (error_value == kMissing || http_value == kMissing) return 1;
    ErrorHttpCodeRule* rule = new (std::nothrow) ErrorHttpCodeRule();
    if (rule == nullptr) {
      if (error_ != nullptr) error_->ReportOutOfMemory();
      return 0;
    }
    if (!rule->Parse(error_, log_, http_value.c_str(), error_value.c_str())) {
      delete rule;  // an invalid rule is left out; the later ones still count
      continue;
    }
    if (rules_.Add(rule) < 0) {
      delete rule;
      if (error_ != nullptr) error_->ReportOutOfMemory();
      return 0;
    }
  }
}

int ClientConfig::WriteSettings() {
  if (directory_ == nullptr || directory_[0] == '\0') return 0;
  if (!platform::ProfileWriteString(file_, kLogging, "Level", NameOfLevel(level_))) return 0;
  if (!platform::ProfileWriteString(file_, kLogging, "DeleteLog", delete_log_ ? "1" : "0")) {
    return 0;
  }
  return platform::ProfileWriteString(file_, kLogging, "Directory", directory_) ? 1 : 0;
}

void ClientConfig::ReadWebParams(KernelConnection connection) {
  KernelAccess* kernel = error_ != nullptr ? error_->kernel() : nullptr;
  if (kernel == nullptr) return;
  DvNumber object = DV_NO_NUMBER;
  if (kernel->ObjectFind(connection, kWebParamsName, kStoredSetupCategory, &object) != 0) {
    return;
  }
  unsigned char bytes[kWebParamsLength] = {};
  uint32_t read = 0;
  if (kernel->VarPartRead(connection, kObjectTable, object, kDefinitionColumn, DV_NO_NUMBER, 0,
                          kWebParamsLength, bytes, &read) != 0) {
    return;
  }
  // A shorter record carries no settings.
  if (read < kWebParamsLength || bytes[0] == 0) return;
  delete_log_ = bytes[1] != 0 ? 1 : 0;
  if (bytes[2] <= kLogParanoia) {
    level_ = bytes[2];
  } else if (error_ != nullptr) {
    error_->NoteInvalidLogLevel("???");
    if (log_ != nullptr) log_->Error("the parameters setup was read from the database\n");
  }
}

char* FindDefaultLogDirectory() {
  platform::RegistryKey installations;
  if (installations.Open(platform::RegistryRoot::kLocalMachine, kInstallationKey)) {
    std::string name;
    for (uint32_t index = 0; installations.EnumerateSubkey(index, &name); ++index) {
      if (name.size() > kInstallationNameMax) continue;
      for (char& c : name) {
        if (c == '*') c = kPathSeparator;
      }
      if (!IsUsableDirectory(name)) continue;
      std::string directory = platform::JoinPath(name, kLogSubdirectory);
      if (MakeUsableDirectory(directory)) return DuplicateString(directory.c_str());
    }
  }
  // Not a shared temporary folder: the machine's own directory, private to the system.
  std::string directory = platform::JoinPath(platform::DorvaneRoot(), kLogSubdirectory);
  if (platform::EnsureDirectory(directory, kLogDirectoryMode) && IsUsableDirectory(directory)) {
    return DuplicateString(directory.c_str());
  }
  return nullptr;
}

}  // namespace dv
