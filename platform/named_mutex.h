// Named mutexes shared by the processes of one machine.
//
// On Windows a named kernel mutex; elsewhere an flock on $DORVANE_ROOT/locks/<name>, which
// the system releases when the holder dies. Names are plain identifiers (letters, digits,
// '_', '-', '.'); others are refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class NamedMutex {
 public:
  explicit NamedMutex(const std::string& name);
  ~NamedMutex();  // releases the mutex when held
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // True when the mutex could be created or opened.
  bool IsValid() const;

  // Waits at most `timeout_ms` (kInfinite: for ever) for the mutex; true when held.
  static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
  bool Acquire(uint32_t timeout_ms = kInfinite);
  void Release();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Holds a NamedMutex for one scope.
class NamedMutexLock {
 public:
  explicit NamedMutexLock(NamedMutex& mutex, uint32_t timeout_ms = NamedMutex::kInfinite)
      : mutex_(mutex), held_(mutex.Acquire(timeout_ms)) {}
  ~NamedMutexLock() { if (held_) mutex_.Release(); }
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;
  bool held() const { return held_; }

 private:
  NamedMutex& mutex_;
  bool held_;
};

}  // namespace platform
