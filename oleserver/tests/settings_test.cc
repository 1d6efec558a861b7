// The settings of DVOLE417 from the registry and DORVANE.INI, bad values among them, and
// the server list that the browser's tree shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "oleserver/browser_settings.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_list.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

namespace dv::ole {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

// The fixture tests write real registry values and INI entries, then read them back through
// ReadRegisteredServers, ReadStartServer, ReadBrowserSettings and ReadFrameSize. The registry may
// be shared with other tests, so server names begin with a unique base_ and results are looked up
// by name, not by position or count. Server() records every key it makes, and TearDown deletes
// those. The refresh of the tree's items is tested on plain vectors without the registry.
class OleSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Prepare answers an empty text on success; a failure text stops the setup and is printed.
    ASSERT_EQ(scratch_.Prepare("ole"), "");
    // Short names of this test's own, so that servers of other tests (under Wine the
    // registry is shared) are told apart.
    base_ = scratch::UniqueName("o").substr(0, 16);
    // Under Wine the Windows directory, and so DORVANE.INI, outlives the run.
    ASSERT_TRUE(platform::ProfileDeleteSection(kIniFile, "MainWindow"));
  }
  // Googletest calls this even after a fatal failure in SetUp, so each key is opened conditionally
  // and failed deletions are ignored.
  void TearDown() override {
    (void)platform::ProfileDeleteSection(kIniFile, "MainWindow");
    RegistryKey database;
    if (database.Open(RegistryRoot::kLocalMachine, kDatabaseKeyPath, true)) {
      // Only this test's own servers are removed; the database key may hold those of others.
      for (const std::string& name : created_) (void)database.DeleteSubkeyTree(name);
    }
    RegistryKey settings;
    if (settings.Open(RegistryRoot::kLocalMachine, kSettingsKeyPath, true)) {
      (void)settings.DeleteSubkeyTree(kControlPanelKey);
    }
    RegistryKey classes;
    if (classes.Open(RegistryRoot::kLocalMachine, "SOFTWARE\\Classes\\CLSID", true)) {
      (void)classes.DeleteSubkeyTree("{7D1A4C85-3E2B-4F60-A9D7-5C81B2E0F4A3}");
    }
  }

  RegistryKey Server(const std::string& name) {
    // Noted before the key is created, so TearDown also covers a test that fails halfway.
    created_.push_back(name);
    RegistryKey key;
    EXPECT_TRUE(key.Create(RegistryRoot::kLocalMachine, std::string(kDatabaseKeyPath) + "\\" + name));
    return key;
  }

  void SetDvServer(const std::string& value) {
    RegistryKey key;
    // A failed ASSERT here leaves only this helper; the calling test runs on, marked as failed.
    ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, kDvServerKeyPath));
    ASSERT_TRUE(key.SetString("", value));
  }

  // The comparison is exact, including case. The pointer refers into `servers` and is valid only
  // while that vector is unchanged; null means not listed.
  const RegisteredServer* Find(const std::vector<RegisteredServer>& servers,
                               const std::string& name) {
    for (const RegisteredServer& s : servers) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  scratch::ScratchServer scratch_;
  std::string base_;
  std::vector<std::string> created_;
};

TEST_F(OleSettingsTest, ServersListedWithTheirReach) {
  std::string local = base_ + "L", remote = base_ + "R", named = base_ + "N", wall = base_ + "F",
              wall_text = base_ + "T", old = base_ + "V", typed = base_ + "D",
              unversioned = base_ + "U", path_typed = base_ + "P";
  // 31 characters is the longest name listed: a base of 16 gets 15 "x" here, and 16 "y" below make
  // the 32 that are left out.
  std::string longest = base_ + std::string(31 - base_.size(), 'x');
  std::string too_long = base_ + std::string(32 - base_.size(), 'y');
  // Gives a server the Version text "5" that the listed ones have, and returns the key so that the
  // caller can add one more value.
  auto versioned = [&](const std::string& name) {
    RegistryKey key = Server(name);
    EXPECT_TRUE(key.SetString("Version", "5"));
    return key;
  };
  EXPECT_TRUE(versioned(local).SetString("Path", "/x/y.db"));
  versioned(remote);
  EXPECT_TRUE(versioned(named).SetString("ConnectionName", "lan"));
  EXPECT_TRUE(versioned(wall).SetDword("Through Firewall", 1));
  EXPECT_TRUE(versioned(wall_text).SetString("Through Firewall", "1"));  // wrong type
  EXPECT_TRUE(versioned(path_typed).SetDword("Path", 1));  // wrong type: no path
  EXPECT_TRUE(Server(old).SetString("Version", "4"));
  // The right number in the wrong type: Version must be text, so this server is not listed.
  EXPECT_TRUE(Server(typed).SetDword("Version", 5));
  Server(unversioned);
  versioned(longest);
  versioned(too_long);

  std::vector<RegisteredServer> servers = ReadRegisteredServers();
  struct Case {
    std::string name;
    bool listed;
    bool local = false, connection_name = false, firewall = false;
    int image = 0;
  };
  // A Path as text makes a server local; a connection name or a nonzero firewall number makes a
  // remote one reached. Values of the wrong type count as absent, so wall_text and path_typed look
  // like the plain remote server. The unlisted rows leave out the rest because it is not compared.
  const Case cases[] = {
      {local, true, true, false, false, kImageLocalServer},
      {remote, true, false, false, false, kImageRemoteServer},
      {named, true, false, true, false, kImageRemoteReached},
      {wall, true, false, false, true, kImageRemoteReached},
      {wall_text, true, false, false, false, kImageRemoteServer},
      {path_typed, true, false, false, false, kImageRemoteServer},
      {longest, true, false, false, false, kImageRemoteServer},
      {old, false},
      {typed, false},
      {unversioned, false},
      {too_long, false},
  };
  for (const Case& c : cases) {
    const RegisteredServer* server = Find(servers, c.name);
    ASSERT_EQ(server != nullptr, c.listed) << c.name;
    // An expected absence is finished here; the checks below need a server to look at.
    if (server == nullptr) continue;
    EXPECT_EQ(server->local, c.local) << c.name;
    EXPECT_EQ(server->connection_name, c.connection_name) << c.name;
    EXPECT_EQ(server->firewall, c.firewall) << c.name;
    EXPECT_EQ(ServerImage(*server, false, false), c.image) << c.name;
  }
  // The second argument marks a running server, the third the open one. The open mark outranks the
  // reach: `named` changes from kImageRemoteReached to kImageOpenRemote.
  EXPECT_EQ(ServerImage(*Find(servers, local), true, false), kImageLocalRunning);
  EXPECT_EQ(ServerImage(*Find(servers, remote), false, true), kImageOpenRemote);
  EXPECT_EQ(ServerImage(*Find(servers, named), false, true), kImageOpenRemote);

  // The server the browser opens first.
  EXPECT_FALSE(ReadStartServer(servers).has_value());
  SetDvServer(base_ + "r");  // the kernel's names compare without regard to case
  // The answer has the listed spelling, ending in "R", and not the "r" that was written.
  EXPECT_EQ(ReadStartServer(servers).value_or(""), remote);
  // This server has a key but was not listed because of its version, so it cannot be the start
  // server either.
  SetDvServer(old);
  EXPECT_FALSE(ReadStartServer(servers).has_value());
  // 61 characters is longer than any listed name can be.
  SetDvServer(std::string(61, 'z'));
  EXPECT_FALSE(ReadStartServer(servers).has_value());
  RegistryKey key;
  ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine, kDvServerKeyPath));
  // A number where the name's text is expected gives no start server.
  ASSERT_TRUE(key.SetDword("", 7));
  EXPECT_FALSE(ReadStartServer(servers).has_value());
}

TEST(ServerItemsTest, RefreshKeepsAddsAndDropsItems) {
  std::vector<RegisteredServer> servers = {
      {"Local", true, false, false}, {"Remote", false, false, false}, {"Near", false, true, false}};
  auto running = [](const std::string& name) { return name == "Local"; };
  // Starting from no items, every server is new and has its last field true. The result is ordered
  // by name: "Near" comes before "Remote" although it was given after it.
  std::vector<ServerItem> first = RefreshServerItems({}, servers, "", running);
  EXPECT_EQ(first, (std::vector<ServerItem>{{"Local", kImageLocalRunning, true},
                                            {"Near", kImageRemoteReached, true},
                                            {"Remote", kImageRemoteServer, true}}));
  // Every server's key removed: items of images 2 and 8 go, 6, 4 and 10 stay.
  std::vector<ServerItem> items = {{"a", kImageLocalServer, false},
                                   {"b", kImageLocalRunning, false},
                                   {"c", kImageRemoteReached, false},
                                   {"d", kImageRemoteServer, false},
                                   {"e", kImageOpenRemote, false}};
  // "b" keeps its running image although `running` answers false for it: without a registered
  // server the image is not worked out again.
  EXPECT_EQ(RefreshServerItems(items, {}, "e", running),
            (std::vector<ServerItem>{{"b", kImageLocalRunning, false},
                                     {"c", kImageRemoteReached, false},
                                     {"e", kImageOpenRemote, false}}));
  // A local server that stopped takes its new image; the open remote server is added as 10.
  std::vector<ServerItem> refreshed =
      RefreshServerItems(first, servers, "remote2", [](const std::string&) { return false; });
  // The item was already in `first`, so its new-item field is now false even though the image
  // changed.
  EXPECT_EQ(refreshed[0], (ServerItem{"Local", kImageLocalServer, false}));
  std::vector<RegisteredServer> more = servers;
  more.push_back({"Remote2", false, false, false});
  // The open server's name matches without regard to case: "remote2" finds "Remote2".
  refreshed = RefreshServerItems(first, more, "remote2", running);
  // Fatal, because the next line reads the fourth element.
  ASSERT_EQ(refreshed.size(), 4u);
  EXPECT_EQ(refreshed[3], (ServerItem{"Remote2", kImageOpenRemote, true}));
}

TEST_F(OleSettingsTest, BrowserAndFrameSizesWithDefaultsForBadValues) {
  // Read before the test creates the key, so these are the defaults that the bad values below must
  // fall back to.
  BrowserSettings defaults = ReadBrowserSettings(20);
  EXPECT_EQ(defaults.browser_width, 540);
  EXPECT_EQ(defaults.browser_height, 354);
  EXPECT_EQ(defaults.list_width, 150);
  EXPECT_EQ(defaults.list_name_width, 150);
  EXPECT_EQ(defaults.list_time_width, 120);
  EXPECT_EQ(defaults.tree_width, 150);
  EXPECT_FALSE(defaults.folders_upon_categories);
  FrameSize frame = ReadFrameSize();
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);

  RegistryKey key;
  ASSERT_TRUE(key.Create(RegistryRoot::kLocalMachine,
                         std::string(kSettingsKeyPath) + "\\" + kControlPanelKey));
  ASSERT_TRUE(key.SetDword("BrowserWidth", 700));
  ASSERT_TRUE(key.SetDword("BrowserHeight", 0));            // not positive: default
  ASSERT_TRUE(key.SetDword("ListWidth", 210));
  ASSERT_TRUE(key.SetDword("ListTimeWidth", 0xFFFFFFFFu));  // -1: default
  ASSERT_TRUE(key.SetString("TreeWidth", "300"));           // wrong type: default
  // 2 reads as true, so the flag is not limited to 1.
  ASSERT_TRUE(key.SetDword("FoldersUponCats", 2));
  BrowserSettings read = ReadBrowserSettings(20);
  EXPECT_EQ(read.browser_width, 700);
  EXPECT_EQ(read.browser_height, 354);
  EXPECT_EQ(read.list_width, 210);
  EXPECT_EQ(read.list_name_width, 210);  // follows the list width
  EXPECT_EQ(read.list_time_width, 120);
  EXPECT_EQ(read.tree_width, 150);
  EXPECT_TRUE(read.folders_upon_categories);
  ASSERT_TRUE(key.SetDword("ListNameWidth", 90));
  // Once it has a value of its own, the name column stops following the list width of 210.
  EXPECT_EQ(ReadBrowserSettings(20).list_name_width, 90);

  struct IniCase {
    const char* x;
    const char* y;
    int width, height;
  };
  // Leading digits are enough ("1024x" gives 1024); zero, negative, empty and non-numeric text
  // give the default of that side.
  const IniCase cases[] = {
      {"800", "600", 800, 600}, {"0", "-5", 640, 480}, {"abc", "", 640, 480}, {"1024x", "700", 1024, 700},
  };
  for (const IniCase& c : cases) {
    // Both entries are rewritten for each row, so nothing of the row before is left when the size
    // is read.
    ASSERT_TRUE(platform::ProfileWriteString(kIniFile, "MainWindow", "XSIZE", c.x));
    ASSERT_TRUE(platform::ProfileWriteString(kIniFile, "MainWindow", "YSIZE", c.y));
    FrameSize size = ReadFrameSize();
    EXPECT_EQ(size.width, c.width) << c.x;
    EXPECT_EQ(size.height, c.height) << c.y;
  }
}

}  // namespace
}  // namespace dv::ole
