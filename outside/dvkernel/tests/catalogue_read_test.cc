// Catalogue reads: one read transaction across a connection's reads. The reads inside see
// the state of the first; repeated finds and loads answer as the first did, scoped to the
// selected application; every write and every SQL text ends the read first and runs as
// without it, even when another connection's commit has made the read's snapshot stale;
// a transaction is left alone; the end and the disconnects leave no read lock behind.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sql_fixture.h"
#include "sqlite3.h"

namespace dvtest {
namespace {

class CatalogueReads : public SqlTest {
 protected:
  // True when a truncating checkpoint completes: no connection holds a read snapshot of
  // an older state of the log.
  bool CheckpointCompletes() {
    sqlite3* db = nullptr;
    if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) {
      sqlite3_close(db);
      return false;
    }
    // A connection that has read nothing does not know the log yet.
    sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    int frames = -1;
    int copied = -1;
    int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames,
                                           &copied);
    sqlite3_close(db);
    return result == SQLITE_OK && frames >= 0;
  }

  // The messages of the server's log with `text`, read from the file.
  int CountMessages(const char* text) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open(path_.c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM dv_messages WHERE text = ?1", -1,
                             &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, text, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int(statement, 0);
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
  }

  // Another connection commits a change: a read snapshot taken before is stale after it.
  void CommitElsewhere() {
    std::string name = "stale" + std::to_string(++commits_);
    PutWwwObject(owner_, name.c_str(), "x");
  }

  bool Finds(void* c, const char* name, int category) {
    DvNumber number = 0;
    return ObjectFind(c, name, category, &number) == 0;
  }

  DvNumber Find(void* c, const char* name, int category) {
    DvNumber number = DV_NO_NUMBER;
    EXPECT_EQ(ObjectFind(c, name, category, &number), 0) << name;
    return number;
  }

 private:
  int commits_ = 0;
};

TEST_F(CatalogueReads, ReadsInsideSeeTheStateOfTheFirstAndTheEndReleasesIt) {
  Block reader;
  ConnectAsOwner(reader);
  void* c = reader.handle();
  DvNumber first = PutWwwObject(owner_, "first", "one");

  ASSERT_EQ(CatalogueReadStart(c), 0);
  EXPECT_EQ(Find(c, "first", kDvCategoryWww), first);
  DvNumber later = PutWwwObject(owner_, "later", "two");
  EXPECT_FALSE(Finds(c, "later", kDvCategoryWww));
  char* text = DefinitionLoad(c, first, kDvCategoryWww);
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::strstr(text, "one"), nullptr);
  KernelFree(text);
  EXPECT_FALSE(CheckpointCompletes());

  EXPECT_EQ(CatalogueReadEnd(c), 0);
  EXPECT_TRUE(CheckpointCompletes());
  EXPECT_EQ(Find(c, "later", kDvCategoryWww), later);
  // None is open: the end does nothing.
  EXPECT_EQ(CatalogueReadEnd(c), 0);
  // A second start while one is open keeps the first's state; one end ends it.
  ASSERT_EQ(CatalogueReadStart(c), 0);
  EXPECT_EQ(Find(c, "later", kDvCategoryWww), later);
  ASSERT_EQ(CatalogueReadStart(c), 0);
  CommitElsewhere();
  EXPECT_FALSE(Finds(c, "stale1", kDvCategoryWww));
  EXPECT_EQ(CatalogueReadEnd(c), 0);
  EXPECT_TRUE(Finds(c, "stale1", kDvCategoryWww));
}

TEST_F(CatalogueReads, RepeatedFindsAndLoadsAnswerAsTheFirstInTheSelectedApplication) {
  DvNumber here = PutWwwObject(owner_, "Přehled", "<p>here</p>");
  uint8_t flags = 5;
  ASSERT_EQ(AttributeWrite(owner_.handle(), 1, here, kDvObjColFlags, DV_NO_NUMBER, &flags), 0);
  CreateApplication(owner_, "Druhá");
  DvNumber there = PutWwwObject(owner_, "přehled", "<p>there</p>");
  Block reader;
  ConnectAsOwner(reader);
  void* c = reader.handle();

  ASSERT_EQ(CatalogueReadStart(c), 0);
  for (const char* name : {"Přehled", "PŘEHLED", "přehled"}) {
    EXPECT_EQ(Find(c, name, kDvCategoryWww), here) << name;
  }
  // A name that is not there is looked for each time and reported each time.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(Finds(c, "chybí", kDvCategoryWww));
    EXPECT_EQ(ErrorNumberGet(c), 30);
  }
  for (int round = 0; round < 2; ++round) {
    uint8_t read = 0;
    ASSERT_EQ(AttributeRead(c, 1, here, kDvObjColFlags, DV_NO_NUMBER, &read), 0);
    EXPECT_EQ(read, 5);
    char name[DV_NAME_BUFFER] = {};
    ASSERT_EQ(AttributeRead(c, 1, here, kDvObjColName, DV_NO_NUMBER, name), 0);
    EXPECT_STREQ(name, "Přehled");
    char* text = DefinitionLoad(c, here, kDvCategoryWww);
    ASSERT_NE(text, nullptr) << round;
    EXPECT_NE(std::strstr(text, "here"), nullptr);
    KernelFree(text);
  }
  EXPECT_EQ(DefinitionLoad(c, here, kDvCategorySetup), nullptr);  // wrong category
  EXPECT_EQ(ErrorNumberGet(c), 38);

  // Another application: the same name is its own object, and the first one's row, loaded
  // already, is out of reach.
  ASSERT_EQ(ApplicationSelect(c, "Druhá", 0), 0);
  EXPECT_EQ(Find(c, "Přehled", kDvCategoryWww), there);
  EXPECT_EQ(DefinitionLoad(c, here, kDvCategoryWww), nullptr);
  EXPECT_EQ(ErrorNumberGet(c), 32);
  ASSERT_EQ(ApplicationSelect(c, "App", 0), 0);
  EXPECT_EQ(Find(c, "PŘEHLED", kDvCategoryWww), here);
  EXPECT_EQ(CatalogueReadEnd(c), 0);
}

// Each write runs on a connection whose read snapshot another connection's commit has made
// stale: inside the read it would fail (a stale snapshot cannot write) or stay uncommitted.
TEST_F(CatalogueReads, EveryWriteEndsTheReadAndCommitsAsWithoutIt) {
  Exec("CREATE TABLE items (id INTEGER PRIMARY KEY, label STRING(20))");
  Exec("CREATE SEQUENCE counter");
  DvNumber target = PutWwwObject(owner_, "target", "definition");
  DvNumber doomed = PutWwwObject(owner_, "doomed", "gone soon");
  DvNumber role = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(owner_.handle(), "Reader", kDvCategoryRole, &role), 0);
  DvNumber user = DV_NO_NUMBER;
  ASSERT_EQ(UserCreate(owner_.handle(), "member", "", "", "", "", nullptr, &user), 0);
  DvNumber items = Find(owner_.handle(), "items", kDvCategoryTable);
  void* other = owner_.handle();

  struct Case {
    const char* title;
    std::function<DvResult(void*)> write;
    std::function<bool()> committed;  // seen by the other connection at once
  };
  uint8_t rights[DV_RIGHTS_RECORD] = {DV_RIGHT_INSERT, 0x55};
  const std::vector<Case> cases = {
      {"ObjectCreate",
       [](void* c) {
         DvNumber made;
         return ObjectCreate(c, "made", kDvCategoryWww, &made);
       },
       [&] { return Finds(other, "made", kDvCategoryWww); }},
      {"VarLengthSet", [&](void* c) { return VarLengthSet(c, 1, target, 6, DV_NO_NUMBER, 3); },
       [&] {
         uint32_t length = 0;
         return VarLengthGet(other, 1, target, 6, DV_NO_NUMBER, &length) == 0 && length == 3;
       }},
      {"VarPartWrite",
       [&](void* c) { return VarPartWrite(c, 1, target, 6, DV_NO_NUMBER, 3, 4, "more"); },
       [&] {
         uint32_t length = 0;
         return VarLengthGet(other, 1, target, 6, DV_NO_NUMBER, &length) == 0 && length == 7;
       }},
      {"AttributeWrite",
       [&](void* c) {
         uint8_t flags = 3;
         return AttributeWrite(c, 1, target, kDvObjColFlags, DV_NO_NUMBER, &flags);
       },
       [&] {
         uint8_t flags = 0;
         return AttributeRead(other, 1, target, kDvObjColFlags, DV_NO_NUMBER, &flags) == 0 &&
                flags == 3;
       }},
      {"RecordDelete", [&](void* c) { return RecordDelete(c, 1, doomed); },
       [&] { return !Finds(other, "doomed", kDvCategoryWww); }},
      {"UserCreate",
       [](void* c) { return UserCreate(c, "newcomer", "", "", "", "", nullptr, nullptr); },
       [&] { return Finds(other, "newcomer", kDvCategoryUser); }},
      {"RoleMembershipAccess",
       [&](void* c) {
         uint8_t member = 1;
         return RoleMembershipAccess(c, user, role, DV_ACCESS_WRITE, &member);
       },
       [&] {
         uint8_t member = 0;
         return RoleMembershipAccess(other, user, role, DV_ACCESS_READ, &member) == 0 &&
                member == 1;
       }},
      {"PrivilegeAccess",
       [&](void* c) {
         return PrivilegeAccess(c, role, kDvCategoryRole, items, DV_NO_NUMBER, DV_ACCESS_WRITE,
                                rights);
       },
       [&] {
         uint8_t read[DV_RIGHTS_RECORD] = {};
         return PrivilegeAccess(other, role, kDvCategoryRole, items, DV_NO_NUMBER,
                                DV_ACCESS_READ, read) == 0 &&
                std::memcmp(read, rights, sizeof read) == 0;
       }},
      {"ServerMessageSend", [](void* c) { return ServerMessageSend(c, "written inside"); },
       [&] { return CountMessages("written inside") == 1; }},
      {"SqlExecute INSERT",
       [](void* c) {
         uint32_t result = 0;
         return SqlExecute(c, "INSERT INTO items (id, label) VALUES (1, 'one')", &result);
       },
       [&] { return Records("SELECT label FROM items WHERE id = 1") ==
                    std::vector<std::string>{"one"}; }},
      {"TransactionStart, INSERT, TransactionCommit",
       [](void* c) {
         uint32_t result = 0;
         if (DvResult error = TransactionStart(c)) return error;
         if (DvResult error = SqlExecute(c, "INSERT INTO items (id) VALUES (2)", &result)) {
           return error;
         }
         return TransactionCommit(c);
       },
       [&] { return Records("SELECT id FROM items WHERE id = 2") ==
                    std::vector<std::string>{"2"}; }},
      {"CREATE TABLE",
       [](void* c) {
         uint32_t result = 0;
         return SqlExecute(c, "CREATE TABLE later_table (id INTEGER)", &result);
       },
       [&] { return Finds(other, "later_table", kDvCategoryTable); }},
      {"CREATE SEQUENCE",
       [](void* c) {
         uint32_t result = 0;
         return SqlExecute(c, "CREATE SEQUENCE later_sequence", &result);
       },
       [&] { return Finds(other, "later_sequence", kDvCategorySequence); }},
      {"NEXTVAL",
       [](void* c) {
         uint32_t result = 0;
         return SqlExecute(c, "INSERT INTO items (id) VALUES (counter.NEXTVAL + 10)", &result);
       },
       [&] { return Records("SELECT id FROM items WHERE id = 11") ==
                    std::vector<std::string>{"11"}; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.title);
    Block writer;
    ConnectAsOwner(writer);
    void* c = writer.handle();
    ASSERT_EQ(CatalogueReadStart(c), 0);
    EXPECT_EQ(Find(c, "target", kDvCategoryWww), target);  // the snapshot is taken
    CommitElsewhere();
    EXPECT_EQ(test.write(c), 0) << Message(c);
    EXPECT_TRUE(test.committed());
    EXPECT_TRUE(CheckpointCompletes());
    EXPECT_EQ(ServerDisconnect(c), 0);
  }
}

TEST_F(CatalogueReads, SqlSeesTheStateOfNowAndEndsTheRead) {
  Exec("CREATE TABLE items (id INTEGER PRIMARY KEY)");
  Block reader;
  ConnectAsOwner(reader);
  void* c = reader.handle();
  ASSERT_EQ(CatalogueReadStart(c), 0);
  EXPECT_TRUE(Finds(c, "items", kDvCategoryTable));
  Exec("INSERT INTO items (id) VALUES (7)");
  EXPECT_EQ(Query(c, "SELECT id FROM items").records, std::vector<std::string>{"7"});
  EXPECT_TRUE(CheckpointCompletes());
  EXPECT_EQ(CatalogueReadEnd(c), 0);
}

TEST_F(CatalogueReads, ATransactionIsLeftAsItIsByTheCallersReadAndATextsOwn) {
  Exec("CREATE TABLE items (id INTEGER PRIMARY KEY)");
  void* c = owner_.handle();
  ASSERT_EQ(TransactionStart(c), 0);
  Exec("INSERT INTO items (id) VALUES (1)");
  ASSERT_EQ(CatalogueReadStart(c), 0);
  EXPECT_TRUE(Finds(c, "items", kDvCategoryTable));
  ASSERT_EQ(CatalogueReadEnd(c), 0);
  // Still open, and still undecided: the rollback takes the record away.
  ASSERT_EQ(TransactionRollback(c), 0);
  EXPECT_EQ(Records("SELECT COUNT(*) FROM items"), std::vector<std::string>{"0"});
  EXPECT_EQ(TransactionCommit(c), 65);

  // A text reads in a read transaction of its own: one that starts a transaction after its
  // reads leaves that transaction open for the caller to decide.
  Exec("SELECT COUNT(*) FROM items; START TRANSACTION; INSERT INTO items (id) VALUES (2)");
  ASSERT_EQ(TransactionRollback(c), 0);
  EXPECT_EQ(Records("SELECT COUNT(*) FROM items"), std::vector<std::string>{"0"});
}

TEST_F(CatalogueReads, StartAndEndLeaveTheLastErrorAndRefuseBlocksWithoutAConnection) {
  Block unprepared;
  EXPECT_EQ(CatalogueReadStart(unprepared.handle()), 4);
  EXPECT_EQ(CatalogueReadEnd(unprepared.handle()), 4);
  Block unconnected;
  ASSERT_EQ(ConnectionInit(unconnected.handle()), 0);
  EXPECT_EQ(CatalogueReadStart(unconnected.handle()), 5);
  EXPECT_EQ(CatalogueReadEnd(unconnected.handle()), 5);

  void* c = owner_.handle();
  ASSERT_EQ(CatalogueReadStart(c), 0);
  EXPECT_FALSE(Finds(c, "nothing", kDvCategoryWww));
  EXPECT_EQ(CatalogueReadEnd(c), 0);
  EXPECT_EQ(ErrorNumberGet(c), 30);
  ASSERT_EQ(CatalogueReadStart(c), 0);
  EXPECT_EQ(ErrorNumberGet(c), 30);
  EXPECT_EQ(CatalogueReadEnd(c), 0);
}

// A read left open by its caller does not outlive the connection's end in either form.
TEST_F(CatalogueReads, TheDisconnectsEndAReadLeftOpen) {
  for (bool at_process_end : {false, true}) {
    SCOPED_TRACE(at_process_end ? "ServerDisconnectAtProcessEnd" : "ServerDisconnect");
    Block reader;
    ConnectAsOwner(reader);
    void* c = reader.handle();
    ASSERT_EQ(CatalogueReadStart(c), 0);
    EXPECT_TRUE(Finds(c, "App", kDvCategoryApplication));
    CommitElsewhere();
    ASSERT_EQ(at_process_end ? ServerDisconnectAtProcessEnd(c) : ServerDisconnect(c), 0);
    EXPECT_TRUE(CheckpointCompletes());
    // Cleanup: a connection left to the process's end is closed when the block connects.
    if (at_process_end) {
      ASSERT_EQ(ServerConnect(c, server_.c_str(), -1), 0);
      ASSERT_EQ(ServerDisconnect(c), 0);
    }
  }
}

}  // namespace
}  // namespace dvtest
