// An exclusive advisory lock (flock) on a lock file, for the POSIX side of the platform
// layer: the named mutexes and the writers of the registry store and profile files.
//
// The lock belongs to the open file description of this object, so two FileLock objects
// exclude each other even in one process, and the system drops the lock when the holding
// process dies. Lock files are created 0660 and never followed through a symbolic link.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class FileLock {
 public:
  static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

  FileLock() = default;
  ~FileLock();  // unlocks and closes
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens `path`, creating it when missing; false when it cannot be opened.
  [[nodiscard]] bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }

  // Takes the lock, waiting at most `timeout_ms` (kInfinite: for ever, 0: one try); a
  // limited wait polls every kMutexPollIntervalMs. True when held.
  [[nodiscard]] bool Lock(uint32_t timeout_ms);
  void Unlock();
  bool held() const { return held_; }

  // Opens `path` and takes the lock in one step.
  [[nodiscard]] bool OpenAndLock(const std::string& path, uint32_t timeout_ms) {
    return Open(path) && Lock(timeout_ms);
  }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace platform
