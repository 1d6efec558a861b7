// The browser's MDI child under Wine: its sizes from the ControlPanel settings, the child
// type it answers, the folder-mode command, and a second opening that takes back the same
// panes with the connection kept.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "dvprezen_services.h"
#include "oleserver/item_param.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_list.h"
#include "oleserver/ui/browser_window.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "platform/registry.h"
#include "owner_login_prompts.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

// A plain MDI frame and client are built for each test, and the browser opens in them as a child
// window. SetUp writes the sizes to the registry first, since the browser has to find them there
// when it opens. The tests then compare windows, rows and connection state, before and after the
// browser is detached and opened again.
constexpr wchar_t kFrameClass[] = L"DvBrowserTestFrame";
// Global because FrameProc has no way to the fixture; null until the first SetUp makes the client
// window.
HWND mdi_client = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // An MDI frame needs DefFrameProcW instead of DefWindowProcW; it takes the client's handle and,
  // for one, resizes the client with the frame.
  return DefFrameProcW(window, mdi_client, message, wparam, lparam);
}

// Ignores all it is told; its 0 from EditNewView is the answer for a cancelled edit.
class SilentServedObject : public ServedObjectSink {
 public:
  void StoreSource(const SourceChoice&) override {}
  int EditNewView() override { return 0; }
  void EditEnded(int) override {}
  void EditCancelled() override {}
  void ShowEditFailure(int) override {}
  void ShowHint(const char*) override {}
};

class BrowserWindowTest : public scratch::ConnectedServerTest {
 protected:
  BrowserWindowTest() : ConnectedServerTest("browser", "Shop") {}
  void SetUp() override {
    ConnectedServerTest::SetUp();
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = FrameProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    window_class.lpszClassName = kFrameClass;
    // The class outlives the test. In a later test of the same process this call fails and the
    // frame is made from the first registration.
    RegisterClassW(&window_class);
    frame_ = CreateWindowW(kFrameClass, L"Dorvane - OLE Server", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           0, 0, 720, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame_, nullptr);
    // MDICLIENT expects this structure as its creation parameter; all zero means no window menu to
    // list the children in.
    CLIENTCREATESTRUCT client = {};
    RECT r;
    GetClientRect(frame_, &r);
    mdi_client = CreateWindowW(L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               r.right, r.bottom, frame_, nullptr, GetModuleHandleW(nullptr), &client);
    ASSERT_NE(mdi_client, nullptr);
    ASSERT_TRUE(BrowserWindow::RegisterBrowserClass());
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine,
                           std::string(kSettingsKeyPath) + "\\" + kControlPanelKey));
    // These three values come back in the first test as the child's outer size, 600 by 330, and
    // the tree's width, 170.
    ASSERT_TRUE(key.SetDword("BrowserWidth", 600));
    ASSERT_TRUE(key.SetDword("BrowserHeight", 330));
    ASSERT_TRUE(key.SetDword("TreeWidth", 170));
    ShowWindow(frame_, SW_SHOW);
  }
  void TearDown() override {
    // Takes the MDI client and the browser's child with it, before the connection they use is
    // closed.
    DestroyWindow(frame_);
    platform::RegistryKey settings;
    if (settings.Open(platform::RegistryRoot::kLocalMachine, kSettingsKeyPath, true)) {
      (void)settings.DeleteSubkeyTree(kControlPanelKey);
    }
    (void)ConnectionClose(browser_block_.handle());
    ConnectedServerTest::TearDown();
  }

  HWND frame_ = nullptr;
  scratch::ConnectionBlock browser_block_;
  OwnerLoginPrompts prompts_;
  // Declared after the block and the prompts that it takes, and before the browser that takes it.
  BrowserSession session_{browser_block_.handle(), prompts_};
  SilentServedObject served_;
  BrowserWindow browser_{session_, served_};
};

TEST_F(BrowserWindowTest, SizesChildTypeAndAReopeningThatKeepsThePanes) {
  ASSERT_TRUE(browser_.Open(mdi_client, GetSystemMetrics(SM_CYCAPTION)));
  HWND child = browser_.handle();
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 330);
  RECT tree;
  GetWindowRect(browser_.panes().tree().handle(), &tree);
  EXPECT_EQ(tree.right - tree.left, 170);
  // The child type can be had in two ways, as a window property and as the reply to a message, and
  // both must agree.
  EXPECT_EQ(reinterpret_cast<INT_PTR>(GetPropW(child, L"DVCHILDTYPE")), kBrowserChildType);
  EXPECT_EQ(SendMessageW(child, kMsgChildType, 0, 0), kBrowserChildType);

  HTREEITEM server = browser_.panes().tree().FindServerItem(server_);
  ASSERT_NE(server, nullptr);
  SendMessageW(browser_.panes().tree().handle(), TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(server));
  // Runs the command directly, without the panel's button.
  browser_.panes().ExecuteCommand(kCmdConnect);
  ASSERT_TRUE(session_.connected());
  ASSERT_EQ(browser_.panes().list().RowCount(), 1);  // the server's applications
  EXPECT_EQ(browser_.panes().list().TextOf(0), "Shop");
  UpdateWindow(frame_);
  EXPECT_TRUE(dvtest::CaptureWindow(frame_, "browser_window"));

  // A new view from the library lands in the list of views only.
  HTREEITEM shop = browser_.panes().tree().Children(server).front();
  SendMessageW(browser_.panes().tree().handle(), TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(shop));
  NMITEMACTIVATE activate = {};
  activate.hdr = {browser_.panes().list().handle(), static_cast<UINT_PTR>(kIdList),
                  static_cast<UINT>(NM_DBLCLK)};
  // With ".." and the three categories there are 4 rows, and 4 - 3 = 1 is the row of Views.
  activate.iItem = browser_.panes().list().RowCount() - 3;  // "Views": three categories end the list
  ASSERT_EQ(browser_.panes().list().TextOf(activate.iItem), "Views");
  SendMessageW(browser_.panes().split().handle(), WM_NOTIFY, kIdList,
               reinterpret_cast<LPARAM>(&activate));
  int rows = browser_.panes().list().RowCount();
  // A table created while the views are listed must not add a row.
  NotifyObjectCreated(browser_block_.handle(), kKindTable, "ITEMS", 70);
  EXPECT_EQ(browser_.panes().list().RowCount(), rows);
  NotifyObjectCreated(browser_block_.handle(), kKindView, "NEWVIEW", 71);
  ASSERT_EQ(browser_.panes().list().RowCount(), rows + 1);
  // The name arrives as NEWVIEW and is shown as Newview, in row 0.
  EXPECT_EQ(browser_.panes().list().TextOf(0), "Newview");
  // The row's parameter carries the kind and the number 71 from the notification, which later
  // commands on the row can rely on.
  EXPECT_EQ(browser_.panes().list().ParamOf(0), MakeObjectParam(0, kKindView, 71));

  bool mode = session_.folders_upon_categories();
  SendMessageW(child, WM_COMMAND, kCmdFolderMode, 0);
  // Compares with the mode read before, so it holds whichever mode the session started in.
  EXPECT_NE(session_.folders_upon_categories(), mode);

  HWND split = browser_.panes().split().handle();
  // Destroying the child would destroy the panes inside it, so they have to move to the MDI client
  // first, where they wait hidden.
  browser_.Detach(mdi_client);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetParent(split), mdi_client);
  EXPECT_FALSE(IsWindowVisible(split));

  ASSERT_TRUE(browser_.Open(mdi_client, GetSystemMetrics(SM_CYCAPTION)));
  // An equal handle proves that the window was taken back, not created anew.
  EXPECT_EQ(browser_.panes().split().handle(), split);  // the same panes
  EXPECT_EQ(GetParent(split), browser_.handle());
  EXPECT_TRUE(IsWindowVisible(split));
  EXPECT_TRUE(session_.connected());
  // The tree was kept as well, so the item handle from before the detaching is still valid.
  EXPECT_EQ(browser_.panes().tree().ParamOf(server), kOpenServerParam);
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(BrowserWindowTest, TheServerThatTheDvServerValueNamesIsOpenedWithTheBrowser) {
  platform::RegistryKey start;
  ASSERT_TRUE(start.Create(platform::RegistryRoot::kLocalMachine, kDvServerKeyPath));
  ASSERT_TRUE(start.SetString("", server_));
  // The result is kept and asserted only after the value is deleted; a failed opening would
  // otherwise leave it for the next test.
  bool opened = browser_.Open(mdi_client, GetSystemMetrics(SM_CYCAPTION));
  (void)start.DeleteValue("");
  ASSERT_TRUE(opened);
  // Nothing was selected or clicked: opening the browser alone made the connection.
  EXPECT_TRUE(session_.connected());
  EXPECT_EQ(session_.open_server(), server_);
  HTREEITEM server = browser_.panes().tree().FindServerItem(server_);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(browser_.panes().tree().ParamOf(server), kOpenServerParam);
  // The server's item is also selected, and its kind is now that of an open server.
  EXPECT_EQ(browser_.panes().selection_kind(), kKindOpenServer);
  ASSERT_EQ(browser_.panes().list().RowCount(), 1);  // its applications
  EXPECT_EQ(browser_.panes().list().TextOf(0), "Shop");
}

}  // namespace
}  // namespace dv::ole
