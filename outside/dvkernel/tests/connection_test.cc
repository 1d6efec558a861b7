// Servers and connections against the SQLite store: creating and registering servers,
// connecting, refusing, the open server of ServerOpen, the network login path, the
// message log, and names from outside that never reach the registry or a path.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "conformance_fixture.h"
#include "platform/registry.h"
#include "sqlite3.h"

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

namespace dvtest {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void Register(const std::string& name, const std::string& path) {
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine,
                         "SOFTWARE\\Kavrinel\\Dorvane\\Database\\" + name));
  ASSERT_TRUE(key.SetString("Version", "5"));
  ASSERT_TRUE(key.SetString("Path", path));
}

void Unregister(const std::string& name) {
  platform::RegistryKey parent;
  if (parent.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane\\Database",
                  true)) {
    // Cleanup: a key that is not there is gone already.
    (void)parent.DeleteSubkeyTree(name);
  }
}

std::string OperatingSystemAccount() {
#if defined(_WIN32)
  char name[257];
  DWORD size = sizeof(name);
  return GetUserNameA(name, &size) ? name : "";
#else
  struct passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? entry->pw_name : "";
#endif
}

using Connections = KernelTest;

TEST_F(Connections, TheCurrentConnectionIsTheThreadsLastActivatedOne) {
  Block first;
  Block second;
  Connect(first);
  Connect(second);
  ASSERT_EQ(ConnectionActivate(first.handle()), 0);
  EXPECT_EQ(ConnectionCurrentGet(), first.handle());
  ASSERT_EQ(ConnectionActivate(second.handle()), 0);
  EXPECT_EQ(ConnectionCurrentGet(), second.handle());
  void* seen_elsewhere = second.handle();
  std::thread other([&] { seen_elsewhere = ConnectionCurrentGet(); });
  other.join();
  EXPECT_EQ(seen_elsewhere, nullptr);  // each thread has its own
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(second.handle());
  EXPECT_EQ(ConnectionCurrentGet(), nullptr);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(first.handle());
}

TEST_F(Connections, ConnectAndDisconnectFollowTheReturnCodeConventions) {
  Block block;
  Connect(block);
  EXPECT_EQ(ErrorNumberGet(block.handle()), 0);
  EXPECT_EQ(ConnectionActivate(block.handle()), 0);
  EXPECT_EQ(ServerVersionGet(block.handle()), (7u << 16) | 0u);
  EXPECT_EQ(ConnectionParamSet(block.handle(), 1000), 0);
  EXPECT_NE(ConnectionParamSet(block.handle(), -1), 0);
  EXPECT_EQ(ServerDisconnect(block.handle()), 0);
  DvNumber number;
  EXPECT_EQ(ObjectFind(block.handle(), "App", kDvCategoryApplication, &number), 5);
  EXPECT_EQ(ErrorNumberGet(block.handle()), 5);
  // The block stays prepared and connects again.
  EXPECT_EQ(ServerConnect(block.handle(), server_.c_str(), -1), 0);
  EXPECT_EQ(ObjectFind(block.handle(), "app", kDvCategoryApplication, &number), 0);
  EXPECT_EQ(ServerConnect(block.handle(), server_.c_str(), -1), 6);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(block.handle());
}

TEST_F(Connections, UnpreparedBlocksAreRefusedWithoutBeingFollowed) {
  Block never_prepared;
  std::memset(never_prepared.bytes, 0xAB, sizeof(never_prepared.bytes));
  EXPECT_EQ(ServerConnect(never_prepared.handle(), server_.c_str(), -1), 4);
  EXPECT_EQ(ErrorNumberGet(never_prepared.handle()), 4);
  EXPECT_EQ(ServerVersionGet(never_prepared.handle()), 0u);
  EXPECT_EQ(ConnectionInit(nullptr), 2);
}

TEST_F(Connections, NamesFromOutsideAreCheckedBeforeTheRegistry) {
  Block block;
  ASSERT_EQ(ConnectionInit(block.handle()), 0);
  const char* bad[] = {
      "", "..", "a/b", "a\\b", "c:x", "x\ty", "0123456789012345678901234567890123"};
  for (const char* name : bad) {
    EXPECT_EQ(ServerConnect(block.handle(), name, -1), 10) << name;
    EXPECT_EQ(ServerRunningTest(name), 0) << name;
    EXPECT_EQ(ServerCreate(name, NativePath(root_ + "/bad.dvdb").c_str(), 1000), 10) << name;
  }
  EXPECT_EQ(ServerConnect(block.handle(), "nosuchserver", -1), 11);
  EXPECT_EQ(ServerConnect(block.handle(), nullptr, -1), 10);
}

TEST_F(Connections, AFileThatIsNoServerDatabaseIsRefusedAndLeftAlone) {
  std::string text_file = NativePath(root_ + "/notes.txt");
  { std::ofstream(text_file, std::ios::binary) << "just some text, not a database\n"; }
  std::string foreign = NativePath(root_ + "/foreign.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string before_text = ReadFile(text_file);
  std::string before_foreign = ReadFile(foreign);
  Register(server_ + "t", text_file);
  Register(server_ + "f", foreign);
  Block block;
  ASSERT_EQ(ConnectionInit(block.handle()), 0);
  EXPECT_EQ(ServerConnect(block.handle(), (server_ + "t").c_str(), -1), 12);
  char text[255];
  // Without a text the buffer holds "", which is what is shown.
  (void)ErrorTextGet(block.handle(), 12, text, sizeof(text));
  EXPECT_NE(std::string(text).find("not a Dorvane server database"), std::string::npos) << text;
  EXPECT_EQ(ServerConnect(block.handle(), (server_ + "f").c_str(), -1), 12);
  EXPECT_EQ(ServerRunningTest((server_ + "t").c_str()), 0);
  EXPECT_EQ(ServerRunningTest(server_.c_str()), 1);
  EXPECT_EQ(ReadFile(text_file), before_text);
  EXPECT_EQ(ReadFile(foreign), before_foreign);
  Unregister(server_ + "t");
  Unregister(server_ + "f");
}

TEST_F(Connections, ServerCreateRefusesWhatExistsAndChangesNothing) {
  EXPECT_EQ(ServerCreate(server_.c_str(), NativePath(root_ + "/other.dvdb").c_str(), 1000), 15);
  std::ifstream missing(NativePath(root_ + "/other.dvdb"));
  EXPECT_FALSE(missing.good());
  EXPECT_EQ(ServerCreate((server_ + "n").c_str(), path_.c_str(), 1000), 15);
  EXPECT_EQ(ServerRunningTest((server_ + "n").c_str()), 0);
  EXPECT_EQ(ServerCreate((server_ + "r").c_str(), "relative.dvdb", 1000), 2);
  EXPECT_EQ(ServerCreate((server_ + "i").c_str(), NativePath(root_ + "/i.dvdb").c_str(), 10), 2);
}

TEST_F(Connections, TheServerRefusesAClientPastItsLimitWith16) {
  platform::RegistryKey key;
  ASSERT_TRUE(key.Open(platform::RegistryRoot::kLocalMachine,
                       "SOFTWARE\\Kavrinel\\Dorvane\\Database\\" + server_, true));
  ASSERT_TRUE(key.SetDword("Max Clients", 2));  // the owner's connection holds one slot
  Block first;
  Connect(first);
  Block second;
  ASSERT_EQ(ConnectionInit(second.handle()), 0);
  EXPECT_EQ(ServerConnect(second.handle(), server_.c_str(), -1), 16);
  EXPECT_EQ(ErrorNumberGet(second.handle()), 16);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(first.handle());
  EXPECT_EQ(ServerConnect(second.handle(), server_.c_str(), -1), 0);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(second.handle());
}

// A connection ended at the process's end keeps its client slot (and its database) until
// the process ends when it changed nothing; one that committed a change or holds a
// transaction is closed at once, its slot free and its change seen by the next connection.
TEST_F(Connections, AConnectionThatChangedNothingIsLeftToTheProcessEnd) {
  enum class Work { kRead, kCommitChange, kOpenTransaction };
  struct Case {
    const char* title;
    Work work;
    bool slot_free_after;
  };
  const Case cases[] = {
      {"read only", Work::kRead, false},
      {"committed a change", Work::kCommitChange, true},
      {"in a transaction", Work::kOpenTransaction, true},
  };
  platform::RegistryKey key;
  ASSERT_TRUE(key.Open(platform::RegistryRoot::kLocalMachine,
                       "SOFTWARE\\Kavrinel\\Dorvane\\Database\\" + server_, true));
  ASSERT_TRUE(key.SetDword("Max Clients", 2));  // the owner's connection holds one slot
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Block ending;
    ConnectAsOwner(ending);
    std::string name = "Made" + std::to_string(++made);
    if (c.work == Work::kCommitChange) CreateApplication(ending, name.c_str());
    if (c.work == Work::kOpenTransaction) {
      ASSERT_EQ(TransactionStart(ending.handle()), 0);
    }
    ASSERT_EQ(ServerDisconnectAtProcessEnd(ending.handle()), 0);
    DvNumber number;
    EXPECT_EQ(ObjectFind(ending.handle(), "App", kDvCategoryApplication, &number), 5);
    EXPECT_EQ(ServerDisconnectAtProcessEnd(ending.handle()), 5);

    Block next;
    ASSERT_EQ(ConnectionInit(next.handle()), 0);
    EXPECT_EQ(ServerConnect(next.handle(), server_.c_str(), -1), c.slot_free_after ? 0 : 16);
    if (c.slot_free_after) {
      bool found = ObjectFind(next.handle(), name.c_str(), kDvCategoryApplication, &number) == 0;
      EXPECT_EQ(found, c.work == Work::kCommitChange);  // the transaction was rolled back
      // Cleanup: the connection is finished with either way.
      (void)ServerDisconnect(next.handle());
    }
    // The left block connects again: what it left is closed first, its slot free again.
    ASSERT_EQ(ServerConnect(ending.handle(), server_.c_str(), -1), 0);
    ASSERT_EQ(ServerDisconnect(ending.handle()), 0);
    EXPECT_EQ(ServerConnect(next.handle(), server_.c_str(), -1), 0);
    // Cleanup: the connection is finished with either way.
    (void)ServerDisconnect(next.handle());
  }
}

TEST_F(Connections, OpenServerConnectionAndNetworkLogin) {
  std::string account = OperatingSystemAccount();
  ASSERT_FALSE(account.empty());
  Block block;
  ASSERT_EQ(ServerOpen(server_.c_str(), 7), 0);
  ASSERT_EQ(ConnectionOpen(block.handle(), 0), 0);
  EXPECT_EQ(NetworkLogin(block.handle(), "*NETWORK"), 149);
  EXPECT_STREQ(LoginNameGet(block.handle()), "");
  ASSERT_EQ(UserCreate(owner_.handle(), account.c_str(), "", "", "", "", nullptr, nullptr), 0);
  EXPECT_EQ(NetworkLogin(block.handle(), "someone"), 2);
  ASSERT_EQ(NetworkLogin(block.handle(), "*NETWORK"), 0);
  EXPECT_EQ(NameCompare(LoginNameGet(block.handle()), account.c_str()), 0);
  EXPECT_EQ(ApplicationSelect(block.handle(), "APP", 1), 0);
  EXPECT_EQ(LoginReset(block.handle()), 0);
  EXPECT_STREQ(LoginNameGet(block.handle()), "");
  EXPECT_EQ(DefinitionCacheFlush(block.handle(), 0xFFFF, 0), 0);
  EXPECT_EQ(ConnectionClose(block.handle()), 0);
  EXPECT_EQ(ServerOpen("nosuchserver", 7), 11);
}

TEST_F(Connections, MessagesGoToTheServersMessageLog) {
  ASSERT_EQ(ServerMessageSend(owner_.handle(), "DVCGI: timeout termination (index)"), 0);
  std::string long_text(5000, 'x');
  ASSERT_EQ(ServerMessageSend(owner_.handle(), long_text.c_str()), 0);
  EXPECT_EQ(ServerMessageSend(owner_.handle(), nullptr), 2);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(owner_.handle());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT login, text FROM dv_messages ORDER BY id", -1, &statement,
                     nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "_owner");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
               "DVCGI: timeout termination (index)");
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_bytes(statement, 1), 4096);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

}  // namespace
}  // namespace dvtest
