// Named mutexes shared by the processes of one machine.
//
// On Windows a named kernel mutex; elsewhere an flock on $DORVANE_ROOT/locks/<name> (the
// directory is created 0750), which the system releases when the holder dies. Names are
// plain identifiers (letters, digits, '_', '-', '.', at most kMutexNameMax bytes); others
// are refused. Each object opens the mutex for itself, so two objects of one name exclude
// each other across processes and between the threads of one process alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A mutex is owned by the thread that acquired it and is recursive for that thread (each
// Acquire needs its Release), as a Windows mutex is; another thread that uses the same
// object waits like any other holder. A holder that dies without releasing (a process
// killed, a Windows thread ended) leaves the mutex to the next waiter, which gets it.
class NamedMutex {
 public:
  // Creates or opens the mutex without taking it.
  explicit NamedMutex(const std::string& name);
  ~NamedMutex();  // releases the mutex when the destroying thread holds it
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // True when the mutex could be created or opened.
  bool IsValid() const;

  // Waits at most `timeout_ms` (kInfinite: for ever, 0: one try) for the mutex; true when
  // held. A limited wait polls every kMutexPollIntervalMs on POSIX.
  static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
  [[nodiscard]] bool Acquire(uint32_t timeout_ms = kInfinite);
  // Gives up one Acquire of the calling thread; does nothing for a thread that does not
  // hold the mutex.
  void Release();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Holds a NamedMutex for one scope (when held() says it got it).
class NamedMutexLock {
 public:
  explicit NamedMutexLock(NamedMutex& mutex, uint32_t timeout_ms = NamedMutex::kInfinite)
      : mutex_(mutex), held_(mutex.Acquire(timeout_ms)) {}
  ~NamedMutexLock() {
    if (held_) mutex_.Release();
  }
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;
  bool held() const { return held_; }

 private:
  NamedMutex& mutex_;
  bool held_;
};

}  // namespace platform
