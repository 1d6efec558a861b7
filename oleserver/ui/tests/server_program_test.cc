// DVOLE417 as a whole under Wine: the nine slots of ServerCallbacks driven as the view
// control calls them on a recording served object, the served object's notifications
// through the frame, and the view window that EditViewObject runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvprezen_frame.h"
#include "dvprezen_services.h"
#include "modal_script.h"
#include "oleserver/server_limits.h"
#include "oleserver/ui/server_program.h"
#include "platform/wide_text.h"
#include "recording_served_object.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

constexpr char kViewWindowCaption[] = "Pohled - zdroj dat";
constexpr char kFailureCaption[] = "Dorvane - OLE Server";
// Controls of the library's view window: its source text and its Back button.
constexpr int kViewSourceText = 231;
constexpr int kViewBackButton = 233;

bool QuitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}


class ServerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ServerProgram::RegisterClasses());
  }
  // A frame's end posts WM_QUIT, which would end the next test's modal windows at once.
  void TearDown() override {
    if (IsWindow(program_.frame().handle())) DestroyWindow(program_.frame().handle());
    (void)QuitPosted();
  }

  ServerCallbacks* self() { return &program_.callbacks(); }
  const ServerCallbackTable& table() { return *program_.callbacks().table; }

  ServerProgram program_{GetModuleHandleW(nullptr), GetCdp()};
  RecordingServedObject recorder_;
};

TEST_F(ServerProgramTest, TheSlotsReachTheFrameTheBrowserAndTheIdleTimer) {
  ASSERT_TRUE(program_.CreateFrame());
  HMENU menu = static_cast<HMENU>(table().load_main_menu(self()));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 3);  // the Help menu
  DestroyMenu(menu);
  EXPECT_EQ(table().get_main_window(self()), program_.frame().handle());
  EXPECT_EQ(table().handle_server_slot3, reinterpret_cast<void*>(&HandleServerSlot3));
  EXPECT_EQ(table().forward_notify(self(), 1, 2), 0);

  StartIdleTimer(program_.callbacks());
  EXPECT_TRUE(program_.callbacks().idle.running());
  EXPECT_EQ(program_.callbacks().idle.id(), kIdleTimerId);
  table().stop_idle_timer(self());
  EXPECT_FALSE(program_.callbacks().idle.running());
  // The frame's expiry follows the callbacks' timer: a stopped timer ends nothing.
  SendMessageW(program_.frame().handle(), WM_TIMER, kIdleTimerId, 0);
  EXPECT_TRUE(IsWindow(program_.frame().handle()));

  StartIdleTimer(program_.callbacks());
  table().set_served_object(self(), recorder_.served());
  EXPECT_EQ(program_.served(), recorder_.served());
  EXPECT_FALSE(IsWindowVisible(program_.frame().handle()));
  table().show_browser(self());
  EXPECT_FALSE(program_.callbacks().idle.running());
  EXPECT_TRUE(IsWindowVisible(program_.frame().handle()));
  ASSERT_NE(program_.browser().handle(), nullptr);
  EXPECT_EQ(GetParent(program_.browser().handle()), program_.frame().mdi_client());
  UpdateWindow(program_.frame().handle());
  EXPECT_TRUE(dvtest::CaptureWindow(program_.frame().handle(), "dvole417_browser_shown"));
  EXPECT_TRUE(recorder_.calls.empty());

  // Slot 2: the last client is gone; the frame goes and the loop is told to end.
  EXPECT_EQ(HandleServerSlot2(self(), 0), 0);
  EXPECT_TRUE(IsWindow(program_.frame().handle()));
  EXPECT_EQ(table().forward_release(self()), 1);
  EXPECT_FALSE(IsWindow(program_.frame().handle()));
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(HandleServerSlot2(self(), -1), 0);  // no frame left
}

TEST_F(ServerProgramTest, ActivationRunsTheViewWindowAndOnlyOkAccepts) {
  ASSERT_TRUE(program_.CreateFrame());
  table().set_served_object(self(), recorder_.served());
  recorder_.served()->state = DVVIEW_STATE_RUNNING;
  struct Case {
    const char* name;
    bool has_source;
    const char* caption;  // the window that comes
    int button;
    std::vector<std::string> calls;
  } cases[] = {
      {"ok", true, kViewWindowCaption, IDOK, {"slot 27(1)"}},
      {"cancel", true, kViewWindowCaption, IDCANCEL, {"slot 35(0)"}},
      // No source stored: the failure is shown and the edit cancelled, never accepted.
      {"no source", false, kFailureCaption, IDOK, {"slot 35(0)"}},
  };
  for (const Case& c : cases) {
    RecordingServedObject recorder;
    if (c.has_source) recorder.SetSource("Sklad", "Obchod", "Přehled zboží", 2, 2);
    table().set_served_object(self(), recorder.served());
    bool back_shown = true;
    dvtest::ModalScript script;
    script.Then(c.caption, [&](HWND window) {
      if (c.has_source) {
        back_shown = IsWindowVisible(GetDlgItem(window, kViewBackButton)) != FALSE;
        wchar_t text[256] = {};
        GetDlgItemTextW(window, kViewSourceText, text, 256);
        EXPECT_EQ(platform::WideToUtf8(text),
                  "Server: Sklad\r\nAplikace: Obchod\r\nPohled: Přehled zboží\r\n"
                  "Zdroj dat: kopie objektu");
        if (c.button == IDOK) {
          EXPECT_TRUE(dvtest::CaptureWindow(window, "dvole417_view_window"));
        }
      }
      dvtest::Click(window, c.button);
    });
    ASSERT_TRUE(script.Run([&] { table().activate_served_object(self()); })) << c.name;
    EXPECT_EQ(recorder.calls, c.calls) << c.name;
    if (c.has_source) {
      EXPECT_FALSE(back_shown) << c.name;  // the control's activation: no Back
    }
    EXPECT_TRUE(IsWindowVisible(program_.frame().handle())) << c.name;
  }
}

TEST_F(ServerProgramTest, ANewViewFromTheBrowserGoesBackOrFailsAndTheBrowserTakesInputAgain) {
  ASSERT_TRUE(program_.CreateFrame());
  table().set_served_object(self(), recorder_.served());
  table().show_browser(self());
  ASSERT_NE(program_.browser().handle(), nullptr);
  HWND split = program_.browser().panes().split().handle();

  // Nothing chosen yet: slot 34 gets no names, so the object holds no source; the failure
  // is shown and counts as a cancel.
  dvtest::ModalScript failure;
  failure.Then(kFailureCaption, [](HWND box) { dvtest::Click(box, IDOK); });
  ASSERT_TRUE(failure.Run([&] { program_.browser().panes().ExecuteCommand(kCmdNewView); }));
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"slot 34 // 2 0", "slot 35(0)"}));
  EXPECT_TRUE(IsWindowEnabled(GetParent(split)));

  // With a source: the window offers Back, which leaves the served object alone.
  recorder_.calls.clear();
  recorder_.SetSource("Sklad", "Obchod", "Nový", 2, 0);
  bool back_shown = false;
  dvtest::ModalScript back;
  back.Then(kViewWindowCaption, [&](HWND window) {
    back_shown = IsWindowVisible(GetDlgItem(window, kViewBackButton)) != FALSE;
    EXPECT_TRUE(dvtest::CaptureWindow(window, "dvole417_new_view_window"));
    dvtest::Click(window, kViewBackButton);
  });
  ASSERT_TRUE(back.Run([&] { EXPECT_EQ(program_.EditNewView(), DVPREZEN_VIEW_BACK); }));
  EXPECT_TRUE(back_shown);
  EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(ServerProgramTest, NotificationsThroughTheFrameReachTheServedObject) {
  ASSERT_TRUE(program_.CreateFrame());
  HWND frame = program_.frame().handle();
  HWND view = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  HWND inner = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, view, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(inner, nullptr);
  struct Case {
    int code;
    HWND sender;
    bool has_window;
    bool dirty;
    std::vector<std::string> calls;
    uint32_t flags;
  } cases[] = {
      {4, inner, true, false, {"slot 28(0)"}, kServedFlagTouched},
      {2, view, true, true, {"slot 32(0)", "slot 25(0)", "slot 27(1)"}, 0},
      {2, view, true, false, {"slot 32(0)", "slot 27(1)"}, 0},
      {1, inner, false, false, {"slot 33(" + std::to_string(reinterpret_cast<intptr_t>(inner)) + ")"}, 0},
      {1, inner, true, false, {}, 0},  // it has a window already
      {3, nullptr, true, false, {"slot 29(0)"}, 0},
  };
  for (const Case& c : cases) {
    RecordingServedObject recorder;
    recorder.dirty = c.dirty;
    recorder.served()->state = DVVIEW_STATE_RUNNING;
    recorder.served()->window = c.has_window ? view : nullptr;
    table().set_served_object(self(), recorder.served());
    EXPECT_EQ(SendMessageW(frame, WM_COMMAND, MAKEWPARAM(kServedNotifyId, c.code),
                           reinterpret_cast<LPARAM>(c.sender)),
              0);
    EXPECT_EQ(recorder.calls, c.calls) << c.code;
    EXPECT_EQ(recorder.served()->flags, c.flags) << c.code;
  }
  table().set_served_object(self(), nullptr);
  DestroyWindow(view);
}

}  // namespace
}  // namespace dv::ole
