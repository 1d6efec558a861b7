// The watch of the servers' registration: one thread per watched window waits for a change
// below the key of servers (RegNotifyChangeKeyValue) or for its stop event, and posts
// DV_SERVER_WATCH_MESSAGE to the window after each change.
#include <windows.h>

#include <map>
#include <mutex>

#include "dvkernel.h"
#include "kernel_errors.h"

namespace {

constexpr wchar_t kServersKey[] = L"SOFTWARE\\Kavrinel\\Dorvane\\Database";
constexpr DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

struct Watch {
  HWND window = nullptr;
  HKEY key = nullptr;
  HANDLE changed = nullptr;
  HANDLE stop = nullptr;
  HANDLE thread = nullptr;
  HANDLE ready = nullptr;  // set once the thread has armed the first notification
  bool armed = false;
};

std::mutex watches_lock;
std::map<HWND, Watch*> watches;

// Arms the notification for the next change; false when the key cannot be watched.
bool Arm(Watch* watch) {
  return RegNotifyChangeKeyValue(watch->key, TRUE, kWatchedChanges, watch->changed, TRUE) ==
         ERROR_SUCCESS;
}

DWORD WINAPI WatchThread(void* parameter) {
  auto* watch = static_cast<Watch*>(parameter);
  // The thread that arms a notification stays alive as long as the notification waits.
  watch->armed = Arm(watch);
  SetEvent(watch->ready);
  if (!watch->armed) return 0;
  HANDLE events[2] = {watch->stop, watch->changed};
  for (;;) {
    DWORD woke = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    if (woke != WAIT_OBJECT_0 + 1) break;
    // Armed again before posting, so that a change made while the window reacts is seen.
    bool armed = Arm(watch);
    PostMessageW(watch->window, DV_SERVER_WATCH_MESSAGE, 0, 0);
    if (!armed) break;
  }
  return 0;
}

void Close(Watch* watch) {
  if (watch->changed != nullptr) CloseHandle(watch->changed);
  if (watch->stop != nullptr) CloseHandle(watch->stop);
  if (watch->ready != nullptr) CloseHandle(watch->ready);
  if (watch->key != nullptr) RegCloseKey(watch->key);
  delete watch;
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL ServerWatchStart(void* window) {
  HWND hwnd = static_cast<HWND>(window);
  if (hwnd == nullptr) return dv::kernel::kErrInvalidArgument;
  std::lock_guard<std::mutex> hold(watches_lock);
  if (watches.count(hwnd) != 0) return 0;
  auto* watch = new Watch;
  watch->window = hwnd;
  watch->changed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  watch->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  watch->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (watch->changed == nullptr || watch->stop == nullptr || watch->ready == nullptr ||
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, kServersKey, 0, nullptr, 0, KEY_NOTIFY | KEY_READ,
                      nullptr, &watch->key, nullptr) != ERROR_SUCCESS) {
    Close(watch);
    return dv::kernel::kErrRegistry;
  }
  watch->thread = CreateThread(nullptr, 0, WatchThread, watch, 0, nullptr);
  if (watch->thread == nullptr) {
    Close(watch);
    return dv::kernel::kErrRegistry;
  }
  WaitForSingleObject(watch->ready, INFINITE);
  if (!watch->armed) {
    WaitForSingleObject(watch->thread, INFINITE);
    CloseHandle(watch->thread);
    Close(watch);
    return dv::kernel::kErrRegistry;
  }
  watches[hwnd] = watch;
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL ServerWatchStop(void* window) {
  Watch* watch = nullptr;
  {
    std::lock_guard<std::mutex> hold(watches_lock);
    auto found = watches.find(static_cast<HWND>(window));
    if (found == watches.end()) return 0;
    watch = found->second;
    watches.erase(found);
  }
  SetEvent(watch->stop);
  WaitForSingleObject(watch->thread, INFINITE);
  CloseHandle(watch->thread);
  Close(watch);
  return 0;
}
