// The files of the diagnostics on Windows: GetLocalTime, the wide file functions (through
// the one UTF-8 conversion helper), and text-mode appends under the named mutex.
#include <windows.h>

#include <io.h>
#include <cstdio>

#include "cgi/diag/file_access.h"
#include "platform/wide_text.h"

namespace dv {

LogClock LocalClockNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  LogClock clock;
  clock.year = now.wYear;
  clock.month = now.wMonth;
  clock.day = now.wDay;
  clock.hour = now.wHour;
  clock.minute = now.wMinute;
  clock.second = now.wSecond;
  clock.millisecond = now.wMilliseconds;
  return clock;
}

bool IsUsableDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::wstring wide = platform::Utf8ToWide(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  return _waccess(wide.c_str(), 06) == 0;
}

bool MakeUsableDirectory(const std::string& path) {
  if (IsUsableDirectory(path)) return true;
  if (path.empty()) return false;
  std::wstring wide = platform::Utf8ToWide(path);
  if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  return IsUsableDirectory(path);
}

bool WriteLogFile(const std::string& path, const char* text, size_t size, bool truncate) {
  std::wstring wide = platform::Utf8ToWide(path);
  // The entry is written whole under the named mutex, which every writer holds.
  FILE* file = _wfopen(wide.c_str(), truncate ? L"wt" : L"at");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text, 1, size, file) == size;
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

bool RemoveFile(const char* path) {
  if (path == nullptr) return false;
  return DeleteFileW(platform::Utf8ToWide(path).c_str()) != 0;
}

}  // namespace dv
