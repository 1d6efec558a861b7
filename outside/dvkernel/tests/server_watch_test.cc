// The watch of the servers' registration: a change below the key of servers posts the
// watch message to the watching window until the watch stops.
#include <gtest/gtest.h>

#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace dvtest {
namespace {

#if defined(_WIN32)

constexpr char kServersKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\Database";

// Pumps the thread's messages for up to `ms` milliseconds; true when the watch message came.
bool WatchMessageWithin(HWND window, DWORD ms) {
  DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
      if (msg.message == DV_SERVER_WATCH_MESSAGE) return true;
    }
    Sleep(10);
  } while (GetTickCount() - start < ms);
  return false;
}

// Removes every message waiting for the window.
void Drain(HWND window) {
  MSG msg;
  while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
  }
}

TEST(ServerWatch, PostsAfterEachChangeUntilStopped) {
  HWND window = CreateWindowExW(0, L"STATIC", L"watch", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  std::string name = dv::scratch::UniqueName("watch");
  std::string path = std::string(kServersKey) + "\\" + name;
  ASSERT_EQ(ServerWatchStart(window), 0);
  EXPECT_EQ(ServerWatchStart(window), 0);  // a second start changes nothing
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine, path));
  EXPECT_TRUE(WatchMessageWithin(window, 5000));
  ASSERT_TRUE(key.SetString("Version", "5"));  // a value below the key counts too
  EXPECT_TRUE(WatchMessageWithin(window, 5000));
  EXPECT_EQ(ServerWatchStop(window), 0);
  EXPECT_EQ(ServerWatchStop(window), 0);
  Drain(window);  // all that was posted before the stop: other tests register servers too
  ASSERT_TRUE(key.SetString("Path", "x"));
  EXPECT_FALSE(WatchMessageWithin(window, 500));
  key.Close();
  platform::RegistryKey servers;
  ASSERT_TRUE(servers.Open(platform::RegistryRoot::kLocalMachine, kServersKey, true));
  EXPECT_TRUE(servers.DeleteSubkeyTree(name));
  EXPECT_NE(ServerWatchStart(nullptr), 0);
  DestroyWindow(window);
}

#else

TEST(ServerWatch, NeedsWindows) {
  int window = 0;
  EXPECT_EQ(ServerWatchStart(&window), 68);
  EXPECT_EQ(ServerWatchStop(&window), 0);
}

#endif

}  // namespace
}  // namespace dvtest
