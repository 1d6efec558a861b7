// The files of the diagnostics on POSIX systems: localtime_r, access, mkdir, unlink, and
// an flock on the log file around each entry.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "cgi/diag/diag_limits.h"
#include "cgi/diag/file_access.h"

namespace dv {

LogClock LocalClockNow() {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  auto now = std::chrono::system_clock::now();
  long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  time_t seconds = static_cast<time_t>(ms / 1000);
  struct tm local = {};
  localtime_r(&seconds, &local);
  LogClock clock;
  clock.year = local.tm_year + 1900;
  clock.month = local.tm_mon + 1;
  clock.day = local.tm_mday;
  clock.hour = local.tm_hour;
  clock.minute = local.tm_min;
  clock.second = local.tm_sec;
  clock.millisecond = static_cast<int>(ms % 1000);
  return clock;
}

bool IsUsableDirectory(const std::string& path) {
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return access(path.c_str(), R_OK | W_OK | X_OK) == 0;
}

bool MakeUsableDirectory(const std::string& path) {
  if (IsUsableDirectory(path)) return true;
  if (path.empty() || (mkdir(path.c_str(), kLogDirectoryMode) != 0 && errno != EEXIST)) {
    return false;
  }
  return IsUsableDirectory(path);
}

bool WriteLogFile(const std::string& path, const char* text, size_t size, bool truncate) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kLogFileMode);
  if (fd < 0) return false;
  int locked;
  do {
    locked = flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  bool ok = locked == 0;
  if (ok && truncate) ok = ftruncate(fd, 0) == 0;
  while (ok && size > 0) {
    ssize_t written = write(fd, text, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ok = false;
      break;
    }
    text += written;
    size -= static_cast<size_t>(written);
  }
  if (locked == 0) flock(fd, LOCK_UN);
  if (close(fd) != 0) ok = false;
  return ok;
}

bool RemoveFile(const char* path) {
  return path != nullptr && unlink(path) == 0;
}

}  // namespace dv
