// Directories and file helpers on POSIX: DORVANE_ROOT stands for the Windows directory,
// whole-file reads and atomic replacement by a temporary file and rename.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/directories.h"
#include "platform/platform_limits.h"

namespace platform {
namespace {

constexpr const char kDefaultRoot[] = "/var/lib/dorvane";

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name beside `path` that no other writer uses at the same time: the process id and a
// counter of this process, plus the attempt number.
std::string TemporaryNameBeside(const std::string& path, int attempt) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++) + "." +
         std::to_string(attempt);
}

}  // namespace

std::string DorvaneRoot() {
  const char* root = std::getenv("DORVANE_ROOT");
  if (root == nullptr || *root == '\0') return kDefaultRoot;
  return WithoutTrailingSlashes(root);
}

std::string WindowsDirectory() {
  return DorvaneRoot();
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

bool IsAbsolutePath(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

bool EnsureDirectory(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  // Each prefix that ends before a '/' is a parent; the path itself comes last.
  for (size_t end = 1; end <= path.size(); ++end) {
    if (end != path.size() && path[end] != '/') continue;
    std::string prefix = path.substr(0, end);
    if (prefix.back() == '/') continue;
    if (mkdir(prefix.c_str(), static_cast<mode_t>(mode)) == 0) {
      // mkdir applies the umask; the directories made here get exactly `mode`.
      chmod(prefix.c_str(), static_cast<mode_t>(mode));
    } else if (errno != EEXIST) {
      return false;
    }
  }
  return DirectoryExists(path);
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string* contents, size_t max_size) {
  contents->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return false;
  }
  // Read straight into the text. A regular file is asked for its length and one byte more
  // (up to the cap), so that one that has not grown is read in one call, whose short count
  // is its end; what follows (a file that grew, a file of another kind) is read in steps.
  const bool regular = S_ISREG(info.st_mode);
  size_t step = kReadWholeFileStep;
  if (regular && info.st_size >= 0) {
    step = (static_cast<uintmax_t>(info.st_size) < max_size ? static_cast<size_t>(info.st_size)
                                                               : max_size) +
           1;
  }
  std::string data;
  bool ok = true;
  for (;;) {
    size_t used = data.size();
    data.resize(used + step);
    ssize_t n = read(fd, data.data() + used, step);
    if (n < 0) {
      data.resize(used);
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data.resize(used + static_cast<size_t>(n));
    if (data.size() > max_size) {
      ok = false;
      break;
    }
    if (n == 0 || (regular && static_cast<size_t>(n) < step)) break;
    step = kReadWholeFileStep;
  }
  close(fd);
  if (ok) contents->swap(data);
  return ok;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, unsigned mode) {
  for (int attempt = 0; attempt < kAtomicWriteAttempts; ++attempt) {
    std::string temporary = TemporaryNameBeside(path, attempt);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                  static_cast<mode_t>(mode));
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    // open() applies the umask; the file gets exactly `mode`.
    bool ok =
        fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok && rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
  }
  return false;
}

}  // namespace platform
