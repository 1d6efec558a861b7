// The watched thread on Windows: CreateThread, WaitForSingleObject, SuspendThread and
// TerminateThread.
#include <windows.h>

#include "cgi/front/watched_thread.h"

namespace dv {

struct WatchedThread::Impl {
  HANDLE handle = nullptr;
  void (*routine)(void*) = nullptr;
  void* argument = nullptr;

  static DWORD WINAPI Main(void* self) {
    Impl* impl = static_cast<Impl*>(self);
    impl->routine(impl->argument);
    return 1;
  }

  void Close() {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
  }
};

WatchedThread::WatchedThread() : impl_(std::make_unique<Impl>()) {}

WatchedThread::~WatchedThread() {
  impl_->Close();
}

bool WatchedThread::Start(void (*routine)(void*), void* argument) {
  if (impl_->handle != nullptr) return false;
  impl_->routine = routine;
  impl_->argument = argument;
  impl_->handle = CreateThread(nullptr, 0, &Impl::Main, impl_.get(), 0, nullptr);
  return impl_->handle != nullptr;
}

bool WatchedThread::Wait(uint32_t timeout_ms) {
  if (impl_->handle == nullptr) return true;
  if (WaitForSingleObject(impl_->handle, timeout_ms) != WAIT_OBJECT_0) return false;
  impl_->Close();
  return true;
}

bool WatchedThread::Stop() {
  if (impl_->handle == nullptr || SuspendThread(impl_->handle) == static_cast<DWORD>(-1)) {
    return false;
  }
  // The suspension takes effect asynchronously; reading the context waits for it.
  CONTEXT context;
  ZeroMemory(&context, sizeof context);
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(impl_->handle, &context);
  return true;
}

bool WatchedThread::Terminate(int exit_code) {
  if (impl_->handle == nullptr) return false;
  if (!TerminateThread(impl_->handle, static_cast<DWORD>(exit_code))) return false;
  impl_->Close();
  return true;
}

void EndProcessNow(int exit_code) {
  // Not ExitProcess: the libraries' detach code would run while the stopped thread may
  // hold their locks.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exit_code));
  for (;;) Sleep(INFINITE);
}

}  // namespace dv
