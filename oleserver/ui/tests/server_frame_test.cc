// DVOLE417's frame under Wine, driven by messages: the Help menu's commands by menu and by
// Alt keys, the served object's notifications and local help, the close box over an open
// child, the browser's private messages, and the end of the program by the idle timer only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvprezen_windows.h"
#include "modal_script.h"
#include "oleserver/server_limits.h"
#include "oleserver/ui/server_frame.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

// Sends window messages to a ServerFrame and checks what it asks of its owner, which here is a
// recorder. The recorder writes events into calls in the order they come, refuses each command it
// is asked about, and answers the frame's questions from mode, state and served_window, which a
// test sets before it sends. What the frame passes on to the served object's window is counted
// apart, in g_served_messages. Each test gets a fresh frame, but all share the thread's message
// queue.
class RecordingOwner : public ServerFrameOwner {
 public:
  void ShowHelp(const HelpCall& call) override {
    calls.push_back("help " + std::to_string(call.topic_kind) + "," + std::to_string(call.topic));
  }
  uint8_t LibraryMode() override { return mode; }
  bool IsCommandAllowed(int command) override {
    calls.push_back("allowed? " + std::to_string(command));
    return false;
  }
  int ServedState() override { return state; }
  ServedObjectView ViewServed(HWND) override {
    ServedObjectView view;
    view.state = state;
    return view;
  }
  HWND ServedWindow() override { return served_window; }
  void ApplyNotification(const NotificationOutcome& outcome) override {
    for (const SlotCall& call : outcome.calls) calls.push_back("slot " + std::to_string(call.slot));
  }
  void OpenBrowser() override { calls.push_back("open browser"); }
  void DetachBrowser() override { calls.push_back("detach browser"); }
  void FrameDestroyed() override { calls.push_back("destroyed"); }

  uint8_t mode = 0;
  int state = -1;
  HWND served_window = nullptr;
  std::vector<std::string> calls;
};

// Global because the window procedure has no way to reach the fixture.
std::vector<UINT> g_served_messages;
LRESULT CALLBACK ServedProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kMsgLocalHelp) g_served_messages.push_back(message);
  return DefWindowProcW(window, message, wparam, lparam);
}

// Dispatches messages for the given time, for input that arrives through the queue and not by
// SendMessage.
void Pump(DWORD ms) {
  DWORD until = GetTickCount() + ms;
  MSG message;
  // The signed difference stays right when the tick count wraps: from 0xFFFFFFF0 with 32 ms, until
  // is 0x10 and the difference starts at -32.
  while (static_cast<LONG>(GetTickCount() - until) < 0) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A WM_QUIT is dropped here, so pumping goes on for the full time and QuitPosted won't find
      // that message later.
      if (message.message == WM_QUIT) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// The result is not checked: registering a name again fails and leaves the first class in place.
void RegisterTestClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = name;
  RegisterClassW(&window_class);
}

bool QuitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

class ServerFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ServerFrame::RegisterFrameClass());
    ASSERT_TRUE(frame_.Create(GetModuleHandleW(nullptr), 640, 480));
  }
  // A test may have ended the frame itself, hence the check of the handle. The WM_QUIT that a
  // frame's end posts is taken out so that it doesn't reach the next test.
  void TearDown() override {
    if (frame_.handle() != nullptr) DestroyWindow(frame_.handle());
    (void)QuitPosted();
  }
  // Declared before frame_, which is built with a reference to it; members are destroyed in
  // reverse order, so the owner outlives the frame.
  RecordingOwner owner_;
  ServerFrame frame_{owner_};
};

TEST_F(ServerFrameTest, HelpMenuByCommandAndByAltKeys) {
  HWND window = frame_.handle();
  EXPECT_FALSE(IsWindowVisible(window));  // made hidden
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"Dorvane - OLE Server");
  HMENU help = GetSubMenu(GetMenu(window), 0);
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(GetMenuItemCount(help), 3);
  for (int i = 0; i < 3; ++i) {
    // A high word of 0 marks the command as coming from a menu.
    SendMessageW(window, WM_COMMAND, GetMenuItemID(help, i), 0);
  }
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"help 1,1", "help 1,2", "help 11,0"}));

  owner_.calls.clear();
  ShowWindow(window, SW_SHOW);
  // Typed keys go to the foreground window, so the frame has to be shown and active first.
  SetForegroundWindow(window);
  UpdateWindow(window);
  EXPECT_TRUE(dvtest::CaptureWindow(window, "dvole417_frame"));
  EXPECT_TRUE(dvtest::WriteGallery());
  Pump(100);
  // Both keys wait in the queue: the menu's own loop takes the second.
  dvtest::TypeKeys({'H'}, {VK_MENU});
  dvtest::TypeKeys({'T'});
  Pump(800);
  // Alt+H opens the Help menu and T picks its third item, giving the same call as that item's
  // command above.
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"help 11,0"}));
}

TEST_F(ServerFrameTest, ServedObjectNotificationsAndLocalHelp) {
  HWND window = frame_.handle();
  RegisterTestClass(L"DvServedTest", ServedProc);
  owner_.served_window = CreateWindowExW(0, L"DvServedTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner_.served_window, nullptr);
  // Cleared once and not for each case, so local_help below is a running total: the fourth case
  // brings it to 1, and the fifth keeps it there because nothing more reaches the served window.
  g_served_messages.clear();

  struct Case {
    int state;
    WPARAM wparam;
    std::vector<std::string> calls;
    size_t local_help;
  } cases[] = {
      {1, MAKEWPARAM(kServedNotifyId, 3), {"slot 29"}, 0},
      {1, MAKEWPARAM(kServedNotifyId, 8), {"slot 31"}, 0},
      {0, MAKEWPARAM(kServedNotifyId, 5), {}, 0},
      {1, MAKEWPARAM(kCmdLocalHelp, 1), {}, 1},  // an accelerator's local help
      {0, MAKEWPARAM(kCmdLocalHelp, 1), {}, 1},  // not running: the frame's default
  };
  for (const Case& c : cases) {
    // Calls, unlike the local help count, start empty in each case.
    owner_.calls.clear();
    owner_.state = c.state;
    EXPECT_EQ(SendMessageW(window, WM_COMMAND, c.wparam, 0), 0);
    EXPECT_EQ(owner_.calls, c.calls) << c.wparam;
    EXPECT_EQ(g_served_messages.size(), c.local_help) << c.wparam;
  }
  DestroyWindow(owner_.served_window);
}

TEST_F(ServerFrameTest, CloseBoxOverAnOpenChildAndTheBrowserMessages) {
  HWND window = frame_.handle();
  RegisterTestClass(L"DvFrameChildTest", DefMDIChildProcW);
  MDICREATESTRUCTW create = {};
  create.szClass = L"DvFrameChildTest";
  create.szTitle = L"Dítě";
  create.hOwner = GetModuleHandleW(nullptr);
  create.x = create.y = 0;
  create.cx = create.cy = 120;
  // An MDI child is made by asking the client window, which returns the child's handle.
  HWND child = reinterpret_cast<HWND>(
      SendMessageW(frame_.mdi_client(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  ASSERT_NE(child, nullptr);
  // In the library's mode 2 every command asks it: the close box's 346 shows where it went.
  owner_.mode = 2;
  owner_.state = 0;
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The owner refuses 346, so nothing is closed.
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"allowed? 346"}));
  EXPECT_TRUE(IsWindow(window));
  // Running, the close box closes the active child.
  owner_.state = 1;
  // The mode is still 2; only the served state differs from the first attempt. The child goes and
  // the frame stays.
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(window));
  // Drops whatever the second close recorded, so that the last check sees just the browser
  // messages.
  owner_.calls.clear();
  owner_.mode = 0;
  // With wparam 1 the message opens the browser and with 0 it detaches it. The idle query that
  // follows answers 0 and leaves no call.
  EXPECT_EQ(SendMessageW(window, kMsgBrowser, 1, 0), 0);
  EXPECT_EQ(SendMessageW(window, kMsgBrowser, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window, kMsgIdleQuery, 0, 0), 0);
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"open browser", "detach browser"}));
}

TEST_F(ServerFrameTest, OnlyTheIdleTimerEndsTheProgram) {
  HWND window = frame_.handle();
  frame_.idle().Start(frame_);
  ASSERT_TRUE(frame_.idle().running());
  // A WM_TIMER with another timer's id must not count as the idle time.
  SendMessageW(window, WM_TIMER, kServerRefreshTimerId, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(QuitPosted());

  frame_.idle().Stop(frame_);
  SendMessageW(window, WM_TIMER, kIdleTimerId, 0);  // stopped: no longer the idle time
  EXPECT_TRUE(IsWindow(window));

  // Started again, the same kind of message now ends the frame, so what decides is whether the
  // timer runs and not the message alone.
  frame_.idle().Start(frame_);
  SendMessageW(window, WM_TIMER, frame_.idle().id(), 0);
  EXPECT_FALSE(IsWindow(window));
  // The owner hears of the end exactly once.
  EXPECT_EQ(owner_.calls, (std::vector<std::string>{"destroyed"}));
  EXPECT_TRUE(QuitPosted());
}

}  // namespace
}  // namespace dv::ole
