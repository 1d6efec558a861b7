// NamedMutex on Windows: a named kernel mutex (CreateMutexW), waited for with
// WaitForSingleObject; an abandoned mutex counts as acquired.
#include <windows.h>

#include <atomic>
#include <string>

#include "platform/directories.h"
#include "platform/named_mutex.h"
#include "platform/platform_limits.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

bool IsMutexName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && IsPlainName(name, kMutexNameMax);
}

}  // namespace

// The kernel mutex is recursive for its owning thread; `depth` counts the Acquires of
// the thread that holds it through this object, so that the destructor can give them up.
// Only the owner changes them, and always while it holds the mutex; other threads only
// read `owner` to see that it is not theirs.
struct NamedMutex::Impl {
  HANDLE handle = nullptr;
  std::atomic<DWORD> owner{0};
  unsigned depth = 0;
};

NamedMutex::NamedMutex(const std::string& name) {
  if (!IsMutexName(name)) return;
  HANDLE handle = CreateMutexW(nullptr, FALSE, Utf8ToWide(name).c_str());
  if (handle == nullptr) return;
  impl_ = std::make_unique<Impl>();
  impl_->handle = handle;
}

NamedMutex::~NamedMutex() {
  if (!impl_) return;
  if (impl_->owner == GetCurrentThreadId()) {
    const unsigned depth = impl_->depth;
    impl_->depth = 0;
    impl_->owner = 0;
    for (unsigned i = 0; i < depth; ++i) ReleaseMutex(impl_->handle);
  }
  CloseHandle(impl_->handle);
}

bool NamedMutex::IsValid() const {
  return impl_ != nullptr;
}

bool NamedMutex::Acquire(uint32_t timeout_ms) {
  if (!impl_) return false;
  const DWORD result =
      WaitForSingleObject(impl_->handle, timeout_ms == kInfinite ? INFINITE : timeout_ms);
  // WAIT_ABANDONED: the holder ended without releasing; the mutex is ours now.
  if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) return false;
  impl_->owner = GetCurrentThreadId();
  ++impl_->depth;
  return true;
}

void NamedMutex::Release() {
  if (!impl_ || impl_->owner != GetCurrentThreadId() || impl_->depth == 0) return;
  // The bookkeeping first: once released, another thread may own the mutex at once.
  if (--impl_->depth == 0) impl_->owner = 0;
  ReleaseMutex(impl_->handle);
}

}  // namespace platform
