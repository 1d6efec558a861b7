// Directories and file helpers on Windows: the Windows directory (or DORVANE_ROOT), whole
// file reads and atomic replacement with MoveFileExW.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/directories.h"
#include "platform/platform_limits.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

std::string WithoutTrailingSeparators(std::string path) {
  // "C:\" keeps its separator: without it the path would mean the drive's current folder.
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') &&
         !(path.size() == 3 && path[1] == ':'))
    path.pop_back();
  return path;
}

// The value of an environment variable, empty when it is not set.
std::string Environment(const wchar_t* name) {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return "";
    if (length < value.size()) {
      value.resize(length);
      return WideToUtf8(value);
    }
    value.resize(length);
  }
}

std::string SystemWindowsDirectory() {
  wchar_t buffer[MAX_PATH + 1];
  const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return "C:\\Windows";
  return WideToUtf8(std::wstring_view(buffer, length));
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(Utf8ToWide(path).c_str());
}

bool WriteAll(HANDLE file, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, data.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

std::string TemporaryNameBeside(const std::string& path, int attempt) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(counter++) +
         "." + std::to_string(attempt);
}

}  // namespace

std::string DorvaneRoot() {
  const std::string root = Environment(L"DORVANE_ROOT");
  return WithoutTrailingSeparators(root.empty() ? SystemWindowsDirectory() : root);
}

std::string WindowsDirectory() {
  const std::string root = Environment(L"DORVANE_ROOT");
  return WithoutTrailingSeparators(root.empty() ? SystemWindowsDirectory() : root);
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '\\' || a.back() == '/') return a + b;
  return a + "\\" + b;
}

bool IsAbsolutePath(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return true;
  // A path from the root of the current drive ("\dir", "/dir", and so a UNC path): it
  // does not depend on the current directory, and under Wine it is a Unix path.
  return !path.empty() && IsSeparator(path[0]);
}

bool EnsureDirectory(const std::string& path, unsigned /*mode*/) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const std::wstring wide = Utf8ToWide(path);
  // Skip the root part that cannot be created: "C:\" or "\\server\share\".
  size_t start = 0;
  if (wide.size() >= 2 && wide[1] == L':') {
    start = 2;
  } else if (wide.size() >= 2 && IsSeparator(wide[0]) && IsSeparator(wide[1])) {
    size_t separators = 0;
    for (start = 2; start < wide.size() && separators < 2; ++start)
      if (IsSeparator(wide[start])) ++separators;
  }
  for (size_t end = start + 1; end <= wide.size(); ++end) {
    if (end != wide.size() && !IsSeparator(wide[end])) continue;
    const std::wstring prefix = wide.substr(0, end);
    if (IsSeparator(prefix.back())) continue;
    if (!CreateDirectoryW(prefix.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  return DirectoryExists(path);
}

bool FileExists(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadWholeFile(const std::string& path, std::string* contents, size_t max_size) {
  contents->clear();
  HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string data;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (data.size() + got > max_size) {
      ok = false;
      break;
    }
    data.append(buffer, got);
  }
  CloseHandle(file);
  if (ok) contents->swap(data);
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, unsigned /*mode*/) {
  for (int attempt = 0; attempt < kAtomicWriteAttempts; ++attempt) {
    const std::wstring temporary = Utf8ToWide(TemporaryNameBeside(path, attempt));
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = WriteAll(file, contents) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    if (ok && MoveFileExW(temporary.c_str(), Utf8ToWide(path).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    DeleteFileW(temporary.c_str());
    return false;
  }
  return false;
}

}  // namespace platform
