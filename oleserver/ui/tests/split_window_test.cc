// The split window under Wine, driven by mouse messages as a user drags: the panes follow
// the splitters, splitter 0 takes splitter 1 along, a lost capture ends a drag without
// moving anything, and notifications reach the owner or the parent.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "oleserver/server_limits.h"
#include "oleserver/ui/split_window.h"
#include "oleserver/window_maps.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

constexpr wchar_t kParentClass[] = L"DvSplitTestParent";
constexpr int kWidth = 600;
constexpr int kHeight = 300;

// The parent's notifications that the split window forwarded.
int forwarded_notifications = 0;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY) {
    ++forwarded_notifications;
    return 7;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

class RecordingOwner : public SplitWindowOwner {
 public:
  intptr_t OnTreeNotify(NMHDR*) override { return ++tree; }
  intptr_t OnListNotify(NMHDR*) override { return ++list; }
  void OnNewItemCommand() override { ++new_items; }
  void OnPaneKey(int key) override { last_key = key; }
  void OnSplitDestroyed() override { destroyed = true; }
  void OnServersChanged() override { ++servers_changed; }
  int servers_changed = 0;
  int tree = 0, list = 0, new_items = 0, last_key = 0;
  bool destroyed = false;
};

class SplitWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = ParentProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    window_class.lpszClassName = kParentClass;
    RegisterClassW(&window_class);
    ASSERT_TRUE(SplitWindow::RegisterSplitClass());
    RECT frame = {0, 0, kWidth, kHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    parent_ = CreateWindowW(kParentClass, L"Which view use as object source?", WS_OVERLAPPEDWINDOW,
                            20, 20, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    ASSERT_NE(split_.Create(parent_), nullptr);
    split_.set_owner(&owner_);
    const wchar_t* names[3] = {L"Tree", L"List", L"Panel"};
    const int widths[3] = {150, 150, 100};
    for (int i = 0; i < 3; ++i) {
      HWND pane = CreateWindowW(L"STATIC", names[i], WS_CHILD | WS_BORDER | SS_CENTER, 0, 0, 10,
                                10, split_.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
      split_.SetPane(pane, i, widths[i]);
    }
    SendMessageW(split_.handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
    ShowWindow(parent_, SW_SHOW);
    UpdateWindow(parent_);
  }
  void TearDown() override {
    if (parent_ != nullptr) DestroyWindow(parent_);
  }

  // The pane's left and right edges in the split window.
  std::pair<int, int> Edges(int index) {
    RECT r;
    GetWindowRect(split_.pane(index), &r);
    MapWindowPoints(nullptr, split_.handle(), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.right};
  }

  void Drag(int from_x, int to_x) {
    SendMessageW(split_.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from_x, 10));
    SendMessageW(split_.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from_x + to_x) / 2, 10));
    SendMessageW(split_.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to_x, 10));
    SendMessageW(split_.handle(), WM_LBUTTONUP, 0, MAKELPARAM(to_x, 10));
  }

  HWND parent_ = nullptr;
  SplitWindow split_;
  RecordingOwner owner_;
};

TEST_F(SplitWindowTest, DraggingTheSplittersMovesThePanes) {
  EXPECT_EQ(GetDlgCtrlID(split_.handle()), kIdSplit);
  EXPECT_EQ(Edges(0), std::make_pair(0, 150));
  EXPECT_EQ(Edges(1), std::make_pair(155, 306));
  EXPECT_EQ(Edges(2), std::make_pair(312, kWidth));
  EXPECT_TRUE(dvtest::CaptureWindow(parent_, "browser_split_window"));

  Drag(152, 182);  // splitter 0 by 30 to the right: the list keeps its width
  EXPECT_EQ(Edges(0), std::make_pair(0, 180));
  EXPECT_EQ(Edges(1), std::make_pair(185, 336));
  EXPECT_EQ(GetCapture(), nullptr);
  Drag(338, 5000);  // splitter 1 past the right edge stays inside
  EXPECT_EQ(Edges(2), std::make_pair(kWidth - 2, kWidth));
  Drag(182, 0);  // splitter 0 to the left edge: [0, 6]
  EXPECT_EQ(Edges(0), std::make_pair(0, 0));
  EXPECT_EQ(Edges(1).first, 5);
  EXPECT_TRUE(dvtest::CaptureWindow(parent_, "browser_split_window_dragged"));
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(SplitWindowTest, ALostCaptureEndsTheDrag) {
  SendMessageW(split_.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(152, 10));
  EXPECT_EQ(GetCapture(), split_.handle());
  SendMessageW(split_.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 10));
  ReleaseCapture();  // another window takes the mouse
  EXPECT_EQ(split_.layout().dragging(), -1);
  SendMessageW(split_.handle(), WM_LBUTTONUP, 0, MAKELPARAM(250, 10));
  EXPECT_EQ(Edges(0), std::make_pair(0, 150));
}

TEST_F(SplitWindowTest, NotificationsAndCommands) {
  NMHDR tree = {split_.pane(0), kIdTree, 0};
  NMHDR list = {split_.pane(1), kIdList, 0};
  NMHDR tab = {split_.pane(2), kIdTab, 0};
  EXPECT_EQ(SendMessageW(split_.handle(), WM_NOTIFY, kIdTree, reinterpret_cast<LPARAM>(&tree)), 1);
  EXPECT_EQ(SendMessageW(split_.handle(), WM_NOTIFY, kIdList, reinterpret_cast<LPARAM>(&list)), 1);
  forwarded_notifications = 0;
  EXPECT_EQ(SendMessageW(split_.handle(), WM_NOTIFY, kIdTab, reinterpret_cast<LPARAM>(&tab)), 7);
  EXPECT_EQ(forwarded_notifications, 1);
  SendMessageW(split_.handle(), WM_COMMAND, kCmdNewItem, 0);
  SendMessageW(split_.handle(), WM_COMMAND, 10, 0);  // other commands do nothing
  EXPECT_EQ(owner_.new_items, 1);
  EXPECT_EQ(SendMessageW(split_.handle(), WM_VKEYTOITEM, VK_F3, 0), -1);
  EXPECT_EQ(owner_.last_key, VK_F3);
  MEASUREITEMSTRUCT measure = {};
  SendMessageW(split_.handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  EXPECT_EQ(measure.itemWidth, 21u);
  EXPECT_EQ(measure.itemHeight, 21u);
  SendMessageW(split_.handle(), kMsgServersChanged, 0, 0);
  SendMessageW(split_.handle(), WM_TIMER, kServerRefreshTimerId, 0);
  SendMessageW(split_.handle(), WM_TIMER, 77, 0);  // another timer refreshes nothing
  EXPECT_EQ(owner_.servers_changed, 2);
  DestroyWindow(parent_);
  parent_ = nullptr;
  EXPECT_TRUE(owner_.destroyed);
}

}  // namespace
}  // namespace dv::ole
