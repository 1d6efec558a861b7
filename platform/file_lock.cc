// FileLock: flock on a lock file, with a blocking wait or a polled wait with a time
// limit.
#include "platform/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/platform_limits.h"

namespace platform {

FileLock::~FileLock() {
  Unlock();
  if (fd_ >= 0) close(fd_);
}

bool FileLock::Open(const std::string& path) {
  if (fd_ >= 0) return true;
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | flags, 0660);
  // flock needs no write access: a lock file made by another user still serves.
  if (fd_ < 0 && errno == EACCES) fd_ = open(path.c_str(), O_RDONLY | flags);
  return fd_ >= 0;
}

bool FileLock::Lock(uint32_t timeout_ms) {
  if (fd_ < 0) return false;
  if (held_) return true;
  if (timeout_ms == kInfinite) {
    int result;
    do {
      result = flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    held_ = result == 0;
    return held_;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kMutexPollIntervalMs));
  }
}

void FileLock::Unlock() {
  if (!held_) return;
  flock(fd_, LOCK_UN);
  held_ = false;
}

}  // namespace platform
