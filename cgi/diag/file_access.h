// The files of the diagnostics: the local clock of a log entry, usable log directories, the
// locked append of an entry to a log file, and the removal of a flagged body file.
#pragma once

#include <cstddef>
#include <string>

namespace dv {

// The local date and time of a log entry.
struct LogClock {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The local date and time now.
LogClock LocalClockNow();

// True when `path` is an existing directory in which this process may create and write
// files.
bool IsUsableDirectory(const std::string& path);

// Creates the directory `path` (its parent must exist; mode 0750 on POSIX) unless it is
// already there; true when it is usable afterwards.
bool MakeUsableDirectory(const std::string& path);

// Writes `size` bytes of `text` at the end of the file `path`, created when missing (mode
// 0640 on POSIX), or in place of its contents when `truncate` is set. The file itself is
// locked for the write (POSIX: flock; the truncation happens under the lock), so writers
// that do not share the named mutex do not interleave either. Windows writes text mode
// (LF as CR LF). False when the file cannot be opened or written; a symbolic link is not
// followed.
[[nodiscard]] bool WriteLogFile(const std::string& path, const char* text, size_t size,
                                bool truncate);

// Removes the file `path` (UTF-8); false when it could not be removed.
[[nodiscard]] bool RemoveFile(const char* path);

}  // namespace dv
