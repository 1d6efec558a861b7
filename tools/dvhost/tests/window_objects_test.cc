// dvprezen's windows of window objects under Wine: a frame and an MDI child made by the
// framework dispatch through their message maps, keep a handler's message across a nested
// one, fall back to the frame's and the child's default processing, and let go of their
// objects when destroyed.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "dvprezen_windows.h"
#include "screenshot.h"

namespace dvhost {
namespace {

constexpr int kPing = 601;
constexpr int kNested = 602;
constexpr UINT kPrivate = WM_APP + 7;

class TestFrame : public DvWindowObject {
 public:
  intptr_t DefaultProcessing() override { return DefFrameWindowProc(this, client); }
  const DvMessageMap* GetMessageMap() override {
    static const DvMessageMapEntry entries[] = {
        {WM_COMMAND, kPing, OnPing}, {WM_COMMAND, kNested, OnNested}, {kPrivate, 0, OnPrivate}};
    static const DvMessageMap map = {nullptr, entries, 3};
    return &map;
  }
  static intptr_t DV_STDCALL OnPing(DvWindowObject* self) {
    static_cast<TestFrame*>(self)->heard.push_back(static_cast<int>(self->lparam));
    return 11;
  }
  static intptr_t DV_STDCALL OnNested(DvWindowObject* self) {
    // A message sent while this one is handled must not change what this handler reads.
    SendMessageW(static_cast<HWND>(self->window), kPrivate, 0, 99);
    static_cast<TestFrame*>(self)->held_after_nested = static_cast<int>(self->lparam);
    return 22;
  }
  static intptr_t DV_STDCALL OnPrivate(DvWindowObject* self) {
    static_cast<TestFrame*>(self)->heard.push_back(static_cast<int>(self->lparam));
    return 33;
  }

  HWND client = nullptr;
  std::vector<int> heard;
  int held_after_nested = 0;
};

class TestChild : public DvWindowObject {
 public:
  intptr_t DefaultProcessing() override { return DefMdiChildWindowProc(this); }
  const DvMessageMap* GetMessageMap() override {
    static const DvMessageMap map = {nullptr, nullptr, 0};
    return &map;
  }
};

TEST(WindowObjectsTest, FrameAndMdiChildDispatchThroughTheirMaps) {
  ASSERT_EQ(RegisterWindowObjectClass("DvTestFrame", 0), 1);
  ASSERT_EQ(RegisterWindowObjectClass("DvTestFrame", 0), 1);  // again: still registered
  ASSERT_EQ(RegisterWindowObjectClass("DvTestChild", 1), 1);
  EXPECT_EQ(RegisterWindowObjectClass("", 0), 0);

  TestFrame frame;
  auto window = static_cast<HWND>(CreateChildWindow(&frame, "DvTestFrame", "Rámec oken",
                                                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40,
                                                    40, 480, 320, nullptr, 0));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(frame.window, window);
  CLIENTCREATESTRUCT client = {};
  frame.client = CreateWindowExW(0, L"MDICLIENT", nullptr,
                                 WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 470, 280, window,
                                 nullptr, nullptr, &client);
  ASSERT_NE(frame.client, nullptr);

  TestChild child;
  auto child_window = static_cast<HWND>(CreateMdiChildWindow(
      &child, "DvTestChild", "Dítě", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 6, 6, 240, 160, frame.client));
  ASSERT_NE(child_window, nullptr);
  EXPECT_EQ(child.window, child_window);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(frame.client, WM_MDIGETACTIVE, 0, 0)), child_window);

  EXPECT_EQ(SendMessageW(window, WM_COMMAND, kPing, 5), 11);
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, kNested, 7), 22);
  EXPECT_EQ(frame.held_after_nested, 7);
  EXPECT_EQ(frame.heard, (std::vector<int>{5, 99}));
  // Without an entry: the frame's default processing (here WM_GETTEXT).
  wchar_t title[32] = {};
  EXPECT_GT(SendMessageW(window, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(title)), 0);
  EXPECT_STREQ(title, L"Rámec oken");

  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  EXPECT_TRUE(dvtest::CaptureWindow(window, "prezen_window_objects"));

  SendMessageW(frame.client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child_window), 0);
  EXPECT_EQ(child.window, nullptr);
  DestroyWindow(window);
  EXPECT_EQ(frame.window, nullptr);
  EXPECT_EQ(CreateMdiChildWindow(&child, "DvTestChild", "", 0, 0, 0, 10, 10, nullptr), nullptr);
}

}  // namespace
}  // namespace dvhost
