// TempFile on POSIX: files made with mkostemp (0600, O_EXCL) in a directory made with
// mkdtemp (0700), which the process removes at exit.
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/directories.h"
#include "platform/platform_limits.h"
#include "platform/temp_file.h"

namespace platform {
namespace {

constexpr const char kDefaultTemp[] = "/tmp";
constexpr const char kDirectoryTemplate[] = "dorvane-XXXXXX";
constexpr const char kFileSuffix[] = "-XXXXXX";

struct PrivateDirectory {
  std::mutex guard;
  std::string path;
  pid_t maker = 0;
  bool exit_hook = false;
};

PrivateDirectory& Directory() {
  static PrivateDirectory* directory = new PrivateDirectory;  // outlives the exit hook
  return *directory;
}

// Removes the files in `path` and the directory itself.
void RemoveDirectory(const std::string& path) {
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      unlink(JoinPath(path, name).c_str());
    }
    closedir(dir);
  }
  rmdir(path.c_str());
}

void RemoveAtExit() {
  RemovePrivateTempDirectory();
}

}  // namespace

std::string PrivateTempDirectory() {
  PrivateDirectory& directory = Directory();
  std::lock_guard<std::mutex> hold(directory.guard);
  if (!directory.path.empty()) return directory.path;
  const char* base = std::getenv("TMPDIR");
  std::string parent = (base != nullptr && IsAbsolutePath(base) && DirectoryExists(base))
                           ? std::string(base)
                           : std::string(kDefaultTemp);
  std::string pattern = JoinPath(parent, kDirectoryTemplate);
  if (mkdtemp(pattern.data()) == nullptr) return "";
  directory.path = pattern;
  directory.maker = getpid();
  if (!directory.exit_hook) directory.exit_hook = std::atexit(RemoveAtExit) == 0;
  return directory.path;
}

void RemovePrivateTempDirectory() {
  PrivateDirectory& directory = Directory();
  std::lock_guard<std::mutex> hold(directory.guard);
  if (directory.path.empty() || directory.maker != getpid()) return;
  RemoveDirectory(directory.path);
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
  std::string pattern = JoinPath(directory, prefix + kFileSuffix);
  // mkostemp opens with O_CREAT | O_EXCL and mode 0600.
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  FILE* file = fdopen(fd, "w+b");
  if (file == nullptr) {
    close(fd);
    unlink(pattern.c_str());
    return false;
  }
  path_ = pattern;
  file_ = file;
  return true;
}

void TempFile::Remove() {
  if (file_ != nullptr) fclose(file_);
  if (!path_.empty()) unlink(path_.c_str());
  file_ = nullptr;
  path_.clear();
}

}  // namespace platform
