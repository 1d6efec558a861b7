// The request log: keeping lines by level, forming the log directories, and writing the
// entry of the request to the day's file.
#include "cgi/diag/request_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgi/diag/client_config.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/field_text.h"
#include "cgi/diag/file_access.h"
#include "common/text_helpers.h"
#include "platform/directories.h"

namespace dv {
namespace {

constexpr char kLogMutexName[] = "DVCGIMutexWriteLog";
// The client named in the head line of every entry (client kind 1).
constexpr char kLogClientName[] = "CGI(Windows)";
constexpr char kAddressPrefix[] = "IP address of the web-browser: ";

RequestLog* g_current_program_log = nullptr;

bool IsKeptLevel(int level) {
  return level == kLogNormal || level == kLogDebug || level == kLogParanoia;
}
bool IsDebugLevel(int level) {
  return level == kLogDebug || level == kLogParanoia;
}

#if defined(_WIN32)
constexpr char kSeparator[] = "\\";
#else
constexpr char kSeparator[] = "/";
#endif

}  // namespace

RequestLog::RequestLog(ErrorRecord* error, const char* directory, int delete_log, int level)
    : error_(error),
      lines_(
          level == kLogNone || level == kLogNormal ? kLogLinesSmallInitial : kLogLinesLargeInitial,
          level == kLogNone || level == kLogNormal ? kLogLinesSmallGrowth : kLogLinesLargeGrowth),
      pending_errors_(kPendingErrorsInitial, kPendingErrorsGrowth),
      mutex_(kLogMutexName),
      delete_log_(delete_log),
      level_(level) {
  bool usable = false;
  if (directory != nullptr && directory[0] != '\0' && std::strlen(directory) <= kLogDirectoryMax) {
    CopyToField(directory_, sizeof directory_, directory);
    usable = IsUsableDirectory(directory_);
  }
  if (!usable) {
    // Without a usable directory the log stays off.
    if (error_ != nullptr) error_->ReportUnknownLogDirectory(directory);
    directory_[0] = '\0';
    level_ = kLogNone;
  }
  format_buffer_ = static_cast<char*>(std::malloc(kLogFormatBufferSize));
}

RequestLog::~RequestLog() {
  if (g_current_program_log == this) g_current_program_log = nullptr;
  if (level_ != kLogNone) WriteEntry();
  std::free(format_buffer_);
  std::free(address_line_);
}

void RequestLog::SetCurrentProgramLog(RequestLog* log) {
  g_current_program_log = log;
}
RequestLog* RequestLog::CurrentProgramLog() {
  return g_current_program_log;
}

int RequestLog::Print(const char* format, va_list arguments) {
  if (format_buffer_ == nullptr || format == nullptr) return -1;
  int length = std::vsnprintf(format_buffer_, kLogFormatBufferSize, format, arguments);
  if (length < 0 || static_cast<size_t>(length) >= kLogFormatBufferSize) return -1;
  return length;
}

int RequestLog::KeepError(const char* text) {
  if (text == nullptr) return 1;
  if (level_known_ && !IsKeptLevel(level_)) return 1;
  int ok = lines_.AddCopy(text) >= 0;
  if (!level_known_ && pending_errors_.AddCopy(text) < 0) ok = 0;
  return ok;
}

int RequestLog::KeepInfo(const char* text) {
  if (text == nullptr) return 1;
  if (level_known_ && !IsDebugLevel(level_)) return 1;
  return lines_.AddCopy(text) >= 0;
}

int RequestLog::Error(const char* text) {
  return KeepError(text);
}
int RequestLog::Info(const char* text) {
  return KeepInfo(text);
}

int RequestLog::ErrorF(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int length = Print(format, arguments);
  va_end(arguments);
  if (length < 0) return 0;
  return KeepError(format_buffer_);
}

int RequestLog::InfoF(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int length = Print(format, arguments);
  va_end(arguments);
  if (length < 0) return 0;
  return KeepInfo(format_buffer_);
}

int RequestLog::AddLine(char* line) {
  if (line == nullptr) return 1;
  if (level_known_ && !IsDebugLevel(level_)) {
    std::free(line);
    return 1;
  }
  if (lines_.Add(line) < 0) {
    std::free(line);
    return 0;
  }
  return 1;
}

void RequestLog::DebugV(const char* format, va_list arguments) {
  if (level_known_ && !IsDebugLevel(level_)) return;
  if (Print(format, arguments) < 0) return;
  lines_.AddCopy(format_buffer_);
}

void RequestLog::SetClientAddress(const char* address) {
  if (address == nullptr) return;
  size_t length = std::strlen(kAddressPrefix) + std::strlen(address) + 2;
  char* line = static_cast<char*>(std::malloc(length));
  if (line == nullptr) return;
  std::snprintf(line, length, "%s%s\n", kAddressPrefix, address);
  std::free(address_line_);
  address_line_ = line;
}

void RequestLog::SetDirectory(const char* database, const char* application) {
  if (database == nullptr || application == nullptr) return;
  names_noted_ = false;
  if (database[0] == '\0' || application[0] == '\0') return;
  // Names from the request path become path components only when they are safe ones.
  if (!platform::IsSafeName(database, kDiagNameMax) ||
      !platform::IsSafeName(application, kDiagNameMax)) {
    ErrorF(
        "the database or application name can't be a directory name, the logfile will be "
        "created in the %s directory\n",
        directory_);
    return;
  }
  CopyToField(database_, sizeof database_, database);
  CopyToField(application_, sizeof application_, application);
  names_noted_ = true;
}

void RequestLog::FormDirectories() {
  if (!names_noted_ || directory_[0] == '\0') return;
  names_noted_ = false;
  InfoF("setting up the logfile directory: %s%s%s%s%s\n", directory_, kSeparator, database_,
        kSeparator, application_);
  std::string database_path = platform::JoinPath(directory_, database_);
  std::string application_path = platform::JoinPath(database_path, application_);
  const std::string* failed = nullptr;
  if (application_path.size() > kLogDirectoryMax) {
    failed = &application_path;
  } else if (!MakeUsableDirectory(database_path)) {
    failed = &database_path;
  } else if (!MakeUsableDirectory(application_path)) {
    failed = &application_path;
  }
  if (failed != nullptr) {
    ErrorF("can't create the %s directory, the logfile will be created in the %s directory\n",
           failed->c_str(), directory_);
    return;
  }
  CopyToField(directory_, sizeof directory_, application_path.c_str());
}

void RequestLog::ApplyLevel(const ClientConfig& config) {
  ApplyLevel(config.level(), config.delete_log());
}

void RequestLog::ApplyLevel(int level, int delete_log) {
  level_known_ = 1;
  delete_log_ = delete_log;
  // A log without a directory stays off whatever the configuration says.
  level_ = directory_[0] != '\0' ? level : kLogNone;
  if (level_ == kLogNormal) {
    lines_.DeleteAll();
    for (int i = 0; i < pending_errors_.Count(); ++i) {
      char* line = pending_errors_.At(i);
      if (lines_.Add(line) < 0) std::free(line);
    }
    pending_errors_.ResetStorage();
  } else if (IsDebugLevel(level_)) {
    pending_errors_.DeleteAll();
  } else {
    level_ = kLogNone;
    lines_.DeleteAll();
    pending_errors_.DeleteAll();
  }
  if (level_ != kLogNone) FormDirectories();
}

void RequestLog::WriteEntry() {
  LogClock clock = LocalClockNow();
  char name[32];
  std::snprintf(name, sizeof name, "%04d%02d%02d.LOG", clock.year, clock.month, clock.day);
  std::string path = platform::JoinPath(directory_, name);

  char head[96];
  std::snprintf(head, sizeof head, "#-- %2u:%02u:%02u.%-3u (%s Client v. 7.0.10)\n",
                static_cast<unsigned>(clock.hour), static_cast<unsigned>(clock.minute),
                static_cast<unsigned>(clock.second), static_cast<unsigned>(clock.millisecond),
                kLogClientName);
  std::string separator(kLogSeparatorLength, '_');

  // The whole entry is built first, so that the file is held only for one write.
  size_t size = std::strlen(head) + (address_line_ ? std::strlen(address_line_) : 0) +
                2 * (separator.size() + 2) + 1;
  for (int i = 0; i < lines_.Count(); ++i) {
    if (lines_.At(i) != nullptr) size += std::strlen(lines_.At(i));
  }
  char* entry = static_cast<char*>(std::malloc(size));
  if (entry == nullptr) return;
  size_t used = 0;
  auto put = [&](const char* text) {
    size_t length = std::strlen(text);
    std::memcpy(entry + used, text, length);
    used += length;
  };
  if (level_ == kLogDebug) {
    put("\n");
    put(separator.c_str());
    put("\n");
  }
  put(head);
  if (address_line_ != nullptr) put(address_line_);
  for (int i = 0; i < lines_.Count(); ++i) {
    if (lines_.At(i) != nullptr) put(lines_.At(i));
  }
  if (level_ == kLogDebug) {
    put(separator.c_str());
    put("\n\n");
  }

  {
    platform::NamedMutexLock lock(mutex_);
    // A file that cannot be opened is skipped; the entry is lost, the request is not.
    (void)WriteLogFile(path, entry, used, delete_log_ != 0);
  }
  std::free(entry);
}

}  // namespace dv

extern "C" void log_dvinet_debug(const char* format, ...) {
  dv::RequestLog* log = dv::RequestLog::CurrentProgramLog();
  if (log == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  log->DebugV(format, arguments);
  va_end(arguments);
}

#if defined(_WIN32) && defined(__GNUC__)
// The run-time support library binds the hook by its decorated name.
__asm__(
    ".section .drectve\n\t.ascii \" "
    "-export:\\\"?log_dvinet_debug@@YAXPBDZZ\\\"=log_dvinet_debug\"\n\t.text");
#endif
