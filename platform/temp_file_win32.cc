// TempFile on Windows: files created with CREATE_NEW in a private folder under
// GetTempPathW, which the process removes at exit.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/directories.h"
#include "platform/platform_limits.h"
#include "platform/temp_file.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

constexpr const char kDirectoryPrefix[] = "dorvane-";

struct PrivateDirectory {
  std::mutex guard;
  std::string path;
  bool exit_hook = false;
};

PrivateDirectory& Directory() {
  static PrivateDirectory* directory = new PrivateDirectory;  // outlives the exit hook
  return *directory;
}

// A number that differs between calls and between processes, for unique names.
std::string UniquePart() {
  static std::atomic<unsigned> counter{0};
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(static_cast<unsigned long long>(now.QuadPart) & 0xFFFFFFu) + "-" +
         std::to_string(counter++);
}

// Removes the files in `path` and the folder itself.
void RemoveFolder(const std::string& path) {
  WIN32_FIND_DATAW found;
  const std::wstring pattern = Utf8ToWide(JoinPath(path, "*"));
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = WideToUtf8(found.cFileName);
      if (name == "." || name == "..") continue;
      DeleteFileW(Utf8ToWide(JoinPath(path, name)).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(Utf8ToWide(path).c_str());
}

void RemoveAtExit() {
  RemovePrivateTempDirectory();
}

}  // namespace

std::string PrivateTempDirectory() {
  PrivateDirectory& directory = Directory();
  std::lock_guard<std::mutex> hold(directory.guard);
  if (!directory.path.empty()) return directory.path;
  wchar_t buffer[MAX_PATH + 2];
  const DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
  if (length == 0 || length > MAX_PATH + 1) return "";
  const std::string parent = WideToUtf8(std::wstring_view(buffer, length));
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string path = JoinPath(parent, kDirectoryPrefix + UniquePart());
    // A folder that exists already belongs to someone else: try another name.
    if (CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr)) {
      directory.path = path;
      if (!directory.exit_hook) directory.exit_hook = std::atexit(RemoveAtExit) == 0;
      return directory.path;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
  }
  return "";
}

void RemovePrivateTempDirectory() {
  PrivateDirectory& directory = Directory();
  std::lock_guard<std::mutex> hold(directory.guard);
  if (directory.path.empty()) return;
  RemoveFolder(directory.path);
  directory.path.clear();
}

TempFile::TempFile() = default;

TempFile::~TempFile() {
  Remove();
}

bool TempFile::Create(const std::string& prefix) {
  Remove();
  if (!IsPlainName(prefix, kTempPrefixMax)) return false;
  const std::string directory = PrivateTempDirectory();
  if (directory.empty()) return false;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    const std::string path = JoinPath(directory, prefix + "-" + UniquePart());
    // Others may open the file by name while it exists (an outside reader of a value
    // kept in a file), and delete it.
    HANDLE handle = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      DeleteFileW(Utf8ToWide(path).c_str());
      return false;
    }
    FILE* file = _fdopen(fd, "w+b");
    if (file == nullptr) {
      _close(fd);
      DeleteFileW(Utf8ToWide(path).c_str());
      return false;
    }
    path_ = path;
    file_ = file;
    return true;
  }
  return false;
}

void TempFile::Remove() {
  if (file_ != nullptr) fclose(file_);
  if (!path_.empty()) DeleteFileW(Utf8ToWide(path_).c_str());
  file_ = nullptr;
  path_.clear();
}

}  // namespace platform
