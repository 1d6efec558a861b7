// NamedMutex on POSIX: an flock on $DORVANE_ROOT/locks/<name>, owned by one thread at a
// time and recursive for that thread, as a Windows mutex is.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/directories.h"
#include "platform/file_lock.h"
#include "platform/named_mutex.h"
#include "platform/platform_limits.h"

namespace platform {
namespace {

constexpr const char kLockDirectory[] = "locks";
constexpr unsigned kLockDirectoryMode = 0750;

bool IsMutexName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && IsPlainName(name, kMutexNameMax);
}

}  // namespace

// The lock file's flock excludes other processes and other NamedMutex objects; `gate`
// excludes the other threads that use this same object, so that only the owning thread
// holds it, as with a Windows mutex handle shared by threads.
struct NamedMutex::Impl {
  FileLock lock;
  std::timed_mutex gate;
  std::mutex state;  // guards owner and depth
  std::thread::id owner;
  unsigned depth = 0;
};

NamedMutex::NamedMutex(const std::string& name) {
  if (!IsMutexName(name)) return;
  const std::string directory = JoinPath(DorvaneRoot(), kLockDirectory);
  if (!EnsureDirectory(directory, kLockDirectoryMode)) return;
  auto impl = std::make_unique<Impl>();
  if (!impl->lock.Open(JoinPath(directory, name))) return;
  impl_ = std::move(impl);
}

NamedMutex::~NamedMutex() {
  if (!impl_) return;
  std::unique_lock<std::mutex> state(impl_->state);
  if (impl_->depth > 0 && impl_->owner == std::this_thread::get_id()) {
    impl_->depth = 0;
    impl_->owner = std::thread::id();
    impl_->lock.Unlock();
    impl_->gate.unlock();
  }
}

bool NamedMutex::IsValid() const {
  return impl_ != nullptr;
}

bool NamedMutex::Acquire(uint32_t timeout_ms) {
  if (!impl_) return false;
  const std::thread::id self = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> state(impl_->state);
    if (impl_->depth > 0 && impl_->owner == self) {
      ++impl_->depth;
      return true;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  if (timeout_ms == kInfinite) {
    impl_->gate.lock();
  } else if (!impl_->gate.try_lock_for(std::chrono::milliseconds(timeout_ms))) {
    return false;
  }
  uint32_t remaining = kInfinite;
  if (timeout_ms != kInfinite) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    remaining = spent.count() >= timeout_ms ? 0 : timeout_ms - static_cast<uint32_t>(spent.count());
  }
  if (!impl_->lock.Lock(remaining)) {
    impl_->gate.unlock();
    return false;
  }
  std::lock_guard<std::mutex> state(impl_->state);
  impl_->owner = self;
  impl_->depth = 1;
  return true;
}

void NamedMutex::Release() {
  if (!impl_) return;
  std::lock_guard<std::mutex> state(impl_->state);
  // Only the owning thread releases, as ReleaseMutex refuses any other.
  if (impl_->depth == 0 || impl_->owner != std::this_thread::get_id()) return;
  if (--impl_->depth > 0) return;
  impl_->owner = std::thread::id();
  impl_->lock.Unlock();
  impl_->gate.unlock();
}

}  // namespace platform
