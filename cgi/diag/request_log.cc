// The request log: keeping lines by level, forming the log directories, and writing the
// entry of the request to the day's file.
#include "cgi/diag/request_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgi/diag/client_config.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/field_text.h"
#include "cgi/diag/file_access.h"
#include "cgi/diag/log_text.h"
#include "cgi/diag/secret_mask.h"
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

namespace {

bool IsWordByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         byte >= 0x80;
}

// `value` with every quote doubled, as a literal holds it.
std::string Doubled(const std::string& value, const char* quotes) {
  std::string out;
  for (char c : value) {
    if (std::strchr(quotes, c) != nullptr) out += c;
    out += c;
  }
  return out;
}

}  // namespace

void RequestLog::AddSecret(const char* value) {
  if (value == nullptr || value[0] == '\0') return;
  std::string plain = VisibleLine(value);
  for (const std::string& form : {plain, Doubled(plain, "'\""), Doubled(plain, "'"),
                                  Doubled(plain, "\"")}) {
    bool known = false;
    for (const std::string& secret : secrets_) known = known || secret == form;
    if (!known) secrets_.push_back(form);
  }
  // Longer forms first, so that a doubled form is masked whole before its plain part.
  std::sort(secrets_.begin(), secrets_.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string RequestLog::MaskSecrets(std::string text) const {
  for (const std::string& secret : secrets_) {
    size_t at = 0;
    while ((at = text.find(secret, at)) != std::string::npos) {
      size_t end = at + secret.size();
      bool alone = (at == 0 || !IsWordByte(text[at - 1])) &&
                   (end >= text.size() || !IsWordByte(text[end]));
      if (secret.size() < kSecretAnywhereMin && !alone) {
        at = end;
        continue;
      }
      text.replace(at, secret.size(), kMaskedValue);
      at += std::strlen(kMaskedValue);
    }
  }
  return text;
}

int RequestLog::AddCopy(StringArray* list, const char* text, bool visible) const {
  std::string kept = visible || !NeedsVisibleForm(text) ? std::string(text) : VisibleLine(text);
  if (!secrets_.empty()) kept = MaskSecrets(std::move(kept));
  return list->AddCopy(kept.c_str());
}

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
  std::string text;
  if (!FormatVisible(&text, format, arguments)) return -1;
  if (text.size() >= kLogFormatBufferSize) return -1;
  std::memcpy(format_buffer_, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int RequestLog::KeepError(const char* text, bool visible) {
  if (text == nullptr) return 1;
  if (level_known_ && !IsKeptLevel(level_)) return 1;
  int ok = AddCopy(&lines_, text, visible) >= 0;
  if (!level_known_ && AddCopy(&pending_errors_, text, visible) < 0) ok = 0;
  return ok;
}

int RequestLog::KeepInfo(const char* text, bool visible) {
  if (text == nullptr) return 1;
  if (level_known_ && !IsDebugLevel(level_)) return 1;
  return AddCopy(&lines_, text, visible) >= 0;
}

int RequestLog::Error(const char* text) {
  return KeepError(text, false);
}
int RequestLog::Info(const char* text) {
  return KeepInfo(text, false);
}

int RequestLog::ErrorF(const char* format, ...) {
  // A line the level drops is not formed at all.
  if (level_known_ && !IsKeptLevel(level_)) return 1;
  va_list arguments;
  va_start(arguments, format);
  int length = Print(format, arguments);
  va_end(arguments);
  if (length < 0) return 0;
  return KeepError(format_buffer_, true);
}

int RequestLog::InfoF(const char* format, ...) {
  if (level_known_ && !IsDebugLevel(level_)) return 1;
  va_list arguments;
  va_start(arguments, format);
  int length = Print(format, arguments);
  va_end(arguments);
  if (length < 0) return 0;
  return KeepInfo(format_buffer_, true);
}

int RequestLog::AddLine(char* line) {
  if (line == nullptr) return 1;
  if (level_known_ && !IsDebugLevel(level_)) {
    std::free(line);
    return 1;
  }
  if (NeedsVisibleForm(line) || !secrets_.empty()) {
    char* visible = DuplicateString(MaskSecrets(VisibleLine(line)).c_str());
    std::free(line);
    if (visible == nullptr) return 0;
    line = visible;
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
  AddCopy(&lines_, format_buffer_, true);
}

void RequestLog::SetClientAddress(const char* address) {
  if (address == nullptr) return;
  size_t length = std::strlen(kAddressPrefix) + std::strlen(address) + 2;
  char* line = static_cast<char*>(std::malloc(length));
  if (line == nullptr) return;
  std::snprintf(line, length, "%s%s\n", kAddressPrefix, address);
  if (NeedsVisibleForm(line)) {
    char* visible = DuplicateString(VisibleLine(line).c_str());
    std::free(line);
    if (visible == nullptr) return;
    line = visible;
  }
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
  std::string entry;
  if (level_ == kLogDebug) entry.append("\n").append(separator).append("\n");
  entry.append(head);
  if (address_line_ != nullptr) entry.append(address_line_);
  // Lines kept before a secret was noted are masked now.
  for (int i = 0; i < lines_.Count(); ++i) {
    if (lines_.At(i) == nullptr) continue;
    entry.append(secrets_.empty() ? std::string(lines_.At(i)) : MaskSecrets(lines_.At(i)));
  }
  if (level_ == kLogDebug) entry.append(separator).append("\n\n");

  {
    platform::NamedMutexLock lock(mutex_);
    // A file that cannot be opened is skipped; the entry is lost, the request is not.
    (void)WriteLogFile(path, entry.data(), entry.size(), delete_log_ != 0);
  }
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
