// The directories SendDiskFile may read from, and the resolution of paths before comparing.
#include "cgi/connector/disk_file_policy.h"

#include <cerrno>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <climits>
#endif

namespace dv {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

bool IsAbsolute(std::string_view path) {
#if defined(_WIN32)
  return (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
         (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
          (path[1] == '\\' || path[1] == '/'));
#else
  return !path.empty() && path[0] == '/';
#endif
}

bool IsSeparator(char c) {
#if defined(_WIN32)
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

char Fold(char c) {
#if defined(_WIN32)
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
#else
  return c;
#endif
}

}  // namespace

std::vector<std::string> SplitAllowedDirectories(std::string_view value) {
  std::vector<std::string> directories;
  while (!value.empty()) {
    size_t end = value.find(';');
    std::string_view entry = value.substr(0, end);
    value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    while (!entry.empty() && IsSpace(entry.front())) entry.remove_prefix(1);
    while (!entry.empty() && IsSpace(entry.back())) entry.remove_suffix(1);
    if (IsAbsolute(entry)) directories.emplace_back(entry);
  }
  return directories;
}

bool ResolveFinalPath(const std::string& path, std::string* resolved) {
#if defined(_WIN32)
  std::wstring wide = platform::Utf8ToWide(path);
  HANDLE handle =
      CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ENOENT;
    return false;
  }
  wchar_t buffer[4096];
  DWORD length = GetFinalPathNameByHandleW(handle, buffer, 4096, FILE_NAME_NORMALIZED);
  CloseHandle(handle);
  if (length == 0 || length >= 4096) {
    errno = ENOENT;
    return false;
  }
  std::string text = platform::WideToUtf8(std::wstring_view(buffer, length));
  if (text.rfind("\\\\?\\UNC\\", 0) == 0) {
    text = "\\\\" + text.substr(8);
  } else if (text.rfind("\\\\?\\", 0) == 0) {
    text = text.substr(4);
  }
  *resolved = text;
  return true;
#else
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) == nullptr) return false;
  *resolved = buffer;
  return true;
#endif
}

bool IsBelowDirectory(const std::string& file, const std::string& directory) {
  std::string base = directory;
  while (base.size() > 1 && IsSeparator(base.back())) base.pop_back();
  if (file.size() <= base.size() + 1) return false;
  for (size_t i = 0; i < base.size(); ++i) {
    if (Fold(file[i]) != Fold(base[i])) return false;
  }
  // The root directory ends with its separator already.
  if (IsSeparator(base.back())) return true;
  return IsSeparator(file[base.size()]);
}

FILE* OpenAllowedDiskFile(const char* path, const char* allowed, std::string* resolved) {
  if (path == nullptr || *path == '\0') {
    errno = ENOENT;
    return nullptr;
  }
  std::string final_path;
  if (!ResolveFinalPath(path, &final_path)) return nullptr;
  bool inside = false;
  for (const std::string& directory : SplitAllowedDirectories(allowed != nullptr ? allowed : "")) {
    std::string final_directory;
    if (ResolveFinalPath(directory, &final_directory) &&
        IsBelowDirectory(final_path, final_directory)) {
      inside = true;
      break;
    }
  }
  if (!inside) {
    errno = EACCES;
    return nullptr;
  }
#if defined(_WIN32)
  FILE* file = _wfopen(platform::Utf8ToWide(final_path).c_str(), L"rb");
#else
  FILE* file = std::fopen(final_path.c_str(), "rb");
#endif
  if (file != nullptr) *resolved = final_path;
  return file;
}

}  // namespace dv
