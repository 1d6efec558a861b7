// The browser's panes under Wine on a fixture server, driven as a user drives them: a
// server connected from the panel, an application and its categories and folders chosen
// in the tree and the list, a view handed to a recording served object, a new view
// cancelled, and "No" to the disconnect question.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "oleserver/item_param.h"
#include "oleserver/server_limits.h"
#include "oleserver/ui/browser_panes.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "platform/registry.h"
#include "owner_login_prompts.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

// Every test starts from the same small catalogue, which SetUp creates on the fixture server, and
// from live panes in a real parent window. The helpers send the controls' messages synchronously,
// so rows, buttons and the calls recorded in served_ can be checked as soon as they return. What
// the list shows follows from the item chosen before, so the steps within a test depend on their
// order. This flag is global because the timer callback that sets it cannot reach the fixture.
bool menu_captured = false;

// Stands in for the served object: it keeps what the panes hand over and gives the answer that a
// test sets in edit_answer.
class RecordingServedObject : public ServedObjectSink {
 public:
  void StoreSource(const SourceChoice& choice) override { sources.push_back(choice); }
  int EditNewView() override {
    // Has to be sampled during the call, because the parent is enabled again by the time the click
    // on New view returns.
    browser_enabled_while_editing = IsWindowEnabled(browser) != FALSE;
    return edit_answer;
  }
  void EditEnded(int accepted) override { calls.push_back("27 " + std::to_string(accepted)); }
  void EditCancelled() override { calls.push_back("35"); }
  void ShowEditFailure(int answer) override { calls.push_back("failure " + std::to_string(answer)); }
  void ShowHint(const char*) override {}
  std::vector<SourceChoice> sources;
  std::vector<std::string> calls;
  int edit_answer = 2;
  HWND browser = nullptr;
  // Starts as true, so a test that expects false also proves that EditNewView ran.
  bool browser_enabled_while_editing = true;
};

class BrowserPanesTest : public scratch::ConnectedServerTest {
 protected:
  BrowserPanesTest() : ConnectedServerTest("panes", "Shop") {}

  void SetUp() override {
    ConnectedServerTest::SetUp();
    // The catalogue is the folder Reports, the view Orders outside it, the view Sales inside it,
    // the cursor Late and the table Items.
    DvNumber reports = 0, number = 0;
    ASSERT_EQ(ObjectCreate(connection(), "Reports", kKindFolder, &reports), 0);
    ASSERT_EQ(ObjectCreate(connection(), "Orders", kKindView, &number), 0);
    ASSERT_EQ(ObjectCreate(connection(), "Sales", kKindView, &number), 0);
    uint16_t folder = reports;
    // Puts Sales into Reports. Each ObjectCreate overwrites number, so this has to come before
    // Late is created.
    ASSERT_EQ(AttributeWrite(connection(), 1, number, 4, 0xFFFF, &folder), 0);
    ASSERT_EQ(ObjectCreate(connection(), "Late", kKindCursor, &number), 0);
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), "CREATE TABLE Items (id INTEGER)", &result), 0);
    parent_ = CreateWindowW(L"STATIC", L"Which view use as object source?",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 560, 320, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    // EditNewView asks this window whether it is enabled, so it is set before any test can click
    // New view.
    served_.browser = parent_;
    BrowserSettings settings;
    // Lists folders beside the categories; CategoriesFirstAndThePopupMenu switches this off for
    // itself.
    settings.folders_upon_categories = true;
    ASSERT_TRUE(panes_.Create(parent_, settings, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    ShowWindow(parent_, SW_SHOW);
  }
  void TearDown() override {
    // The windows go first, while the session and its connection still exist. The browser has a
    // connection block of its own, apart from the fixture's, and closes it before the base class
    // tears down.
    DestroyWindow(parent_);
    (void)ConnectionClose(browser_.handle());
    ConnectedServerTest::TearDown();
  }

  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 0; i < panes_.list().RowCount(); ++i) out.push_back(panes_.list().TextOf(i));
    return out;
  }
  // Gives the first row with that text, or -1, which DoubleClick passes on as a click on no row.
  int RowOf(const std::string& text) {
    for (int i = 0; i < panes_.list().RowCount(); ++i) {
      if (panes_.list().TextOf(i) == text) return i;
    }
    return -1;
  }
  // Looks at direct children only, so the parent has to be filled first: a server has no
  // applications in the tree until it is connected.
  HTREEITEM Child(HTREEITEM item, const std::string& text) {
    for (HTREEITEM child : panes_.tree().Children(item)) {
      if (panes_.tree().TextOf(child) == text) return child;
    }
    return nullptr;
  }
  void Select(HTREEITEM item) {
    // TVGN_CARET moves the selection as a click does, and the tree notifies its parent before
    // SendMessage returns, so the list is already refilled.
    SendMessageW(panes_.tree().handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  }
  // A double click on a row, as the list reports it.
  void DoubleClick(int row) {
    NMITEMACTIVATE activate = {};
    activate.hdr = {panes_.list().handle(), static_cast<UINT_PTR>(kIdList), static_cast<UINT>(NM_DBLCLK)};
    activate.iItem = row;
    SendMessageW(panes_.split().handle(), WM_NOTIFY, kIdList, reinterpret_cast<LPARAM>(&activate));
  }
  // BM_CLICK makes the button send its WM_COMMAND, so the command has run when this returns,
  // unlike with a posted click.
  void Click(int button) { SendMessageW(panes_.panel().button(button), BM_CLICK, 0, 0); }
  bool Shown(int button) {
    // IsWindowVisible also needs every ancestor to be visible, which is why SetUp shows the
    // parent.
    return IsWindowVisible(panes_.panel().button(button)) && IsWindowEnabled(panes_.panel().button(button));
  }

  HWND parent_ = nullptr;
  scratch::ConnectionBlock browser_;
  OwnerLoginPrompts prompts_;
  BrowserSession session_{browser_.handle(), prompts_};
  RecordingServedObject served_;
  // Members are built in this order and destroyed in reverse: the session needs the connection
  // block and the prompts, and the panes hold the session and served_.
  BrowserPanes panes_{session_, served_};
};

using Lines = std::vector<std::string>;

TEST_F(BrowserPanesTest, ChoosingAViewAsTheSource) {
  HTREEITEM server = panes_.tree().FindServerItem(server_);
  ASSERT_NE(server, nullptr);
  Select(server);
  EXPECT_EQ(panes_.selection_kind(), kKindServer);
  ASSERT_TRUE(Shown(kCmdConnect));
  Click(kCmdConnect);
  ASSERT_TRUE(session_.connected());
  // Connecting changes the item's parameter from kServerParam to kOpenServerParam; the item itself
  // stays the same.
  EXPECT_EQ(panes_.tree().ParamOf(server), kOpenServerParam);
  HTREEITEM shop = Child(server, "Shop");
  ASSERT_NE(shop, nullptr);

  Select(shop);
  // Orders and Sales are missing here because views are listed under Views, one level down.
  EXPECT_EQ(Rows(), (Lines{"..", "Reports", "Views", "Tables", "Cursors"}));
  DoubleClick(RowOf("Views"));
  // Sales is absent because it lies in Reports.
  EXPECT_EQ(Rows(), (Lines{"..", "Orders"}));
  panes_.list().SelectOnly(RowOf("Orders"));
  EXPECT_EQ(panes_.selection_kind(), kKindView);
  ASSERT_TRUE(Shown(kCmdUseCopy));
  // Paints what is still pending, so that the picture shows the present rows.
  UpdateWindow(parent_);
  EXPECT_TRUE(dvtest::CaptureWindow(parent_, "browser_panes_views"));
  Click(kCmdUseCopy);
  ASSERT_EQ(served_.sources.size(), 1u);
  EXPECT_EQ(served_.sources[0], (SourceChoice{server_, "Shop", "Orders", kKindView, kModeCopy}));

  DoubleClick(RowOf(".."));
  EXPECT_EQ(Rows(), (Lines{"..", "Reports", "Views", "Tables", "Cursors"}));
  DoubleClick(RowOf("Reports"));
  // Reports holds a single view, so Views is the only category it shows.
  EXPECT_EQ(Rows(), (Lines{"..", "Views"}));
  DoubleClick(RowOf("Views"));
  EXPECT_EQ(Rows(), (Lines{"..", "Sales"}));
  DoubleClick(RowOf("Sales"));  // a view's default command: a copy of it
  ASSERT_EQ(served_.sources.size(), 2u);
  EXPECT_EQ(served_.sources[1].object, "Sales");
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST_F(BrowserPanesTest, DefaultViewsOfACursorAndATable) {
  HTREEITEM server = panes_.tree().FindServerItem(server_);
  Select(server);
  Click(kCmdConnect);
  ASSERT_TRUE(session_.connected());
  Select(Child(server, "Shop"));
  struct Case {
    const char* category;
    const char* object;
    int kind, mode;
  };
  // The last number is the mode expected with the source: 2 for the cursor, 1 for the table.
  const Case cases[] = {{"Cursors", "Late", kKindCursor, 2}, {"Tables", "Items", kKindTable, 1}};
  for (const Case& c : cases) {
    // The second round starts in Cursors and needs both steps, to Shop and then to the
    // applications. The first round starts in Shop, so its second step finds no ".." row and RowOf
    // gives -1.
    DoubleClick(RowOf(".."));
    DoubleClick(RowOf(".."));  // the applications: ".." goes no higher
    DoubleClick(RowOf("Shop"));
    DoubleClick(RowOf(c.category));
    panes_.list().SelectOnly(RowOf(c.object));
    ASSERT_TRUE(Shown(kCmdDefaultView)) << c.object;
    // A copy is offered for views, not for cursors or tables.
    EXPECT_FALSE(Shown(kCmdUseCopy));
    Click(kCmdDefaultView);
    ASSERT_FALSE(served_.sources.empty());
    EXPECT_EQ(served_.sources.back(), (SourceChoice{server_, "Shop", c.object, c.kind, c.mode}));
  }
}

TEST_F(BrowserPanesTest, NewViewAnswersAndTheDisconnectQuestion) {
  HTREEITEM server = panes_.tree().FindServerItem(server_);
  Select(server);
  Click(kCmdConnect);
  ASSERT_TRUE(session_.connected());
  Select(Child(server, "Shop"));
  DoubleClick(RowOf("Views"));
  panes_.list().SelectOnly(RowOf("Orders"));

  struct Case {
    int answer;
    Lines calls;
  };
  // Each answer of EditNewView stands beside the calls that must follow it, in order. Only -3
  // leads to two: the failure is shown, then the edit is cancelled.
  const Case cases[] = {
      {2, {}},                       // back to choosing
      {0, {"35"}},                   // cancelled
      {1, {"27 1"}},                 // accepted
      {-3, {"failure -3", "35"}},    // a failure is shown and counts as a cancel
  };
  for (const Case& c : cases) {
    // Only the calls are cleared; sources keeps growing over the rounds, so the check below looks
    // at its last element.
    served_.calls.clear();
    served_.edit_answer = c.answer;
    Click(kCmdNewView);
    EXPECT_FALSE(served_.browser_enabled_while_editing) << c.answer;
    EXPECT_TRUE(IsWindowEnabled(parent_)) << c.answer;  // usable again whatever the answer
    EXPECT_EQ(served_.calls, c.calls) << c.answer;
    EXPECT_EQ(served_.sources.back().mode, kModeNewView);
  }

  // "No" to the question keeps the server connected: the collapse that the tree asks
  // about is refused.
  prompts_.answer = kAnswerNo;
  // Built by hand and sent to the split window, so the reply that the tree would get can be
  // checked directly.
  NMTREEVIEWW collapse = {};
  collapse.hdr = {panes_.tree().handle(), static_cast<UINT_PTR>(kIdTree),
                  static_cast<UINT>(TVN_ITEMEXPANDINGW)};
  collapse.action = TVE_COLLAPSE;
  collapse.itemNew.hItem = server;
  EXPECT_EQ(SendMessageW(panes_.split().handle(), WM_NOTIFY, kIdTree,
                         reinterpret_cast<LPARAM>(&collapse)),
            TRUE);
  EXPECT_TRUE(session_.connected());
  // With this answer the same question lets the disconnection go through.
  prompts_.answer = 1;
  Select(server);
  Click(kCmdDisconnect);
  EXPECT_FALSE(session_.connected());
  // The item survives the disconnection and takes back the parameter of a closed server.
  EXPECT_EQ(panes_.tree().ParamOf(server), kServerParam);
}

// Pumps the thread's messages for up to `ms` milliseconds or until `done` says so.
template <class Done>
bool PumpUntil(DWORD ms, Done done) {
  DWORD start = GetTickCount();
  // The condition is tested before the first pump, so one that already holds returns true without
  // waiting.
  while (!done()) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - start > ms) return false;
    Sleep(10);
  }
  return true;
}

TEST_F(BrowserPanesTest, ARegisteredServerAppearsWhileNoneIsConnected) {
  // A unique name of at most 20 characters, so that it cannot match a server already in the tree.
  std::string name = scratch::UniqueName("w").substr(0, 20);
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine,
                         std::string(kDatabaseKeyPath) + "\\" + name));
  ASSERT_TRUE(key.SetString("Version", "5"));
  key.Close();
  // EXPECT rather than ASSERT, so the key is still deleted below when the server does not appear
  // in time.
  EXPECT_TRUE(PumpUntil(5000, [&] { return panes_.tree().FindServerItem(name) != nullptr; }));
  platform::RegistryKey servers;
  ASSERT_TRUE(servers.Open(platform::RegistryRoot::kLocalMachine, kDatabaseKeyPath, true));
  ASSERT_TRUE(servers.DeleteSubkeyTree(name));
  EXPECT_TRUE(PumpUntil(5000, [&] { return panes_.tree().FindServerItem(name) == nullptr; }));
}

// Captures the open popup menu and closes it (runs inside the menu's own message loop).
void CALLBACK CaptureMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer would fire again otherwise. It belongs to no window, so it is killed by the id
  // passed in.
  KillTimer(nullptr, timer);
  // #32768 is the window class that Windows gives to popup menus.
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (menu != nullptr) menu_captured = dvtest::CaptureWindow(menu, "browser_popup_menu");
  // Ends the menu's loop, which lets the test's SendMessage return.
  EndMenu();
}

TEST_F(BrowserPanesTest, CategoriesFirstAndThePopupMenu) {
  HTREEITEM server = panes_.tree().FindServerItem(server_);
  Select(server);
  Click(kCmdConnect);
  ASSERT_TRUE(session_.connected());
  HTREEITEM shop = Child(server, "Shop");
  // Switched before Shop is expanded and selected, so both tree and list are filled in the other
  // mode.
  session_.set_folders_upon_categories(false);
  SendMessageW(panes_.tree().handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(shop));
  Select(shop);
  // Reports is no longer listed beside the categories; it turns up inside Views, below.
  EXPECT_EQ(Rows(), (Lines{"..", "Views", "Tables", "Cursors"}));
  DoubleClick(RowOf("Views"));
  EXPECT_EQ(Rows(), (Lines{"..", "Reports", "Orders"}));  // the folder holds views
  DoubleClick(RowOf("Reports"));
  EXPECT_EQ(Rows(), (Lines{"..", "Sales"}));
  panes_.list().SelectOnly(RowOf("Sales"));
  UpdateWindow(parent_);
  EXPECT_TRUE(dvtest::CaptureWindow(parent_, "browser_categories_first"));

  // A right click in the list opens the panel's menu for the selected view.
  menu_captured = false;
  // Set before the click, because SendMessage does not return while the menu is open; the menu's
  // own loop dispatches the timer.
  SetTimer(nullptr, 0, 300, CaptureMenu);
  RECT r;
  GetWindowRect(panes_.list().handle(), &r);
  // An NMHDR carries no position, so the mouse itself is put over the list.
  SetCursorPos(r.left + 60, r.top + 40);
  NMHDR right_click = {panes_.list().handle(), static_cast<UINT_PTR>(kIdList),
                       static_cast<UINT>(NM_RCLICK)};
  EXPECT_EQ(SendMessageW(panes_.split().handle(), WM_NOTIFY, kIdList,
                         reinterpret_cast<LPARAM>(&right_click)),
            TRUE);
  EXPECT_TRUE(menu_captured);
  EXPECT_EQ(panes_.selection_kind(), kKindView);
  EXPECT_TRUE(dvtest::WriteGallery());
}

}  // namespace
}  // namespace dv::ole
