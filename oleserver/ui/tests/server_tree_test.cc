// The server tree under Wine on a fixture server: the registered servers at the root,
// refreshed as servers come and go, the open server's applications and an application's
// folders and categories below it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "oleserver/item_param.h"
#include "oleserver/server_limits.h"
#include "oleserver/ui/server_tree.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "platform/registry.h"
#include "owner_login_prompts.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

class ServerTreeTest : public scratch::ConnectedServerTest {
 protected:
  ServerTreeTest() : ConnectedServerTest("tree", "Shop") {}
  void SetUp() override {
    ConnectedServerTest::SetUp();
    parent_ = CreateWindowW(L"STATIC", L"Servers", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 80, 80,
                            260, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    ASSERT_NE(tree_.Create(parent_, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))), nullptr);
    RECT client;
    GetClientRect(parent_, &client);
    MoveWindow(tree_.handle(), 0, 0, client.right, client.bottom, TRUE);
    ShowWindow(parent_, SW_SHOW);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    (void)ConnectionClose(browser_.handle());
    ConnectedServerTest::TearDown();
  }

  std::vector<std::string> Texts(HTREEITEM item) {
    std::vector<std::string> out;
    for (HTREEITEM child : tree_.Children(item)) {
      out.push_back(tree_.TextOf(child) + (tree_.HasPlaceholder(child) ? "+" : ""));
    }
    return out;
  }

  HWND parent_ = nullptr;
  ServerTree tree_;
  scratch::ConnectionBlock browser_;
  OwnerLoginPrompts prompts_;
};

TEST_F(ServerTreeTest, ServersApplicationsAndFolders) {
  std::string remote = scratch::UniqueName("r").substr(0, 20);
  std::string remote_path = std::string(kDatabaseKeyPath) + "\\" + remote;
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine, remote_path));
  ASSERT_TRUE(key.SetString("Version", "5"));
  key.Close();

  tree_.FillServers("");
  HTREEITEM server = tree_.FindServerItem(server_);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(tree_.ParamOf(server), kServerParam);
  EXPECT_EQ(tree_.ImageOf(server), kImageLocalRunning);
  EXPECT_TRUE(tree_.HasPlaceholder(server));
  HTREEITEM gone = tree_.FindServerItem(remote);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(tree_.ImageOf(gone), kImageRemoteServer);

  DvNumber number = 0;
  ASSERT_EQ(ObjectCreate(connection(), "Archiv", kKindApplication, &number), 0);
  DvNumber folder = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "Reports", kKindFolder, &folder), 0);
  BrowserSession session(browser_.handle(), prompts_);
  ASSERT_TRUE(session.ConnectToServer(server_));
  tree_.SetParam(server, kOpenServerParam);
  int selected = -1;
  std::vector<BrowserNode> apps = session.Applications("shop", &selected);
  HTREEITEM shop = tree_.SetChildren(server, apps, selected);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Texts(server), (std::vector<std::string>{"Archiv+", "Shop+"}));
  ASSERT_TRUE(session.OpenApplication("Shop", ParamIndex(tree_.ParamOf(shop))));
  session.set_folders_upon_categories(true);
  tree_.SetChildren(shop, session.ApplicationNode());
  EXPECT_EQ(Texts(shop), (std::vector<std::string>{"Reports", "Views", "Tables", "Cursors"}));
  SendMessageW(tree_.handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(server));
  SendMessageW(tree_.handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(shop));
  UpdateWindow(parent_);
  EXPECT_TRUE(dvtest::CaptureWindow(parent_, "browser_server_tree"));
  EXPECT_TRUE(dvtest::WriteGallery());

  // The remote server's key goes: its item (image 8) goes at the next refresh; the open
  // server keeps its item and children.
  platform::RegistryKey servers;
  ASSERT_TRUE(servers.Open(platform::RegistryRoot::kLocalMachine, kDatabaseKeyPath, true));
  ASSERT_TRUE(servers.DeleteSubkeyTree(remote));
  tree_.FillServers(server_);
  EXPECT_EQ(tree_.FindServerItem(remote), nullptr);
  EXPECT_EQ(tree_.FindServerItem(server_), server);
  EXPECT_EQ(Texts(server).size(), 2u);
}

}  // namespace
}  // namespace dv::ole
