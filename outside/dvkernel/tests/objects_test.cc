// Objects, applications, definitions and the values of the object table against the
// SQLite store: lookup without regard to case and scoped to the application, creation and
// its refusals, lists and caches, parts of definitions, the header round trip, and deletion.
#include <cstring>
#include <string>
#include <vector>

#include "conformance_fixture.h"
#include "sqlite3.h"

namespace dvtest {
namespace {

using Objects = KernelTest;

std::vector<std::string> Names(const DvObjectEntry* list) {
  std::vector<std::string> names;
  for (; list->number != DV_NO_NUMBER; ++list) names.push_back(list->name);
  return names;
}

TEST_F(Objects, FindIsCaseInsensitiveAndScopedToTheApplication) {
  void* c = owner_.handle();
  DvNumber created = PutWwwObject(owner_, "Přehled", "<html></html>");
  DvNumber found = 0;
  EXPECT_EQ(ObjectFind(c, "PŘEHLED", kDvCategoryWww, &found), 0);
  EXPECT_EQ(found, created);
  EXPECT_EQ(ObjectFind(c, "přehled", kDvCategoryWww, &found), 0);
  EXPECT_EQ(ObjectFind(c, "Prehled", kDvCategoryWww, &found), 30);
  EXPECT_EQ(ObjectFind(c, "Přehled", kDvCategorySetup, &found), 30);  // other category
  CreateApplication(owner_, "Druhá");
  EXPECT_EQ(ObjectFind(c, "Přehled", kDvCategoryWww, &found), 30);
  // The same name in another application is another object.
  DvNumber second = PutWwwObject(owner_, "přehled", "jiný");
  EXPECT_NE(second, created);
  ASSERT_EQ(ApplicationSelect(c, "app", 0), 0);
  EXPECT_EQ(ObjectFind(c, "přehled", kDvCategoryWww, &found), 0);
  EXPECT_EQ(found, created);
  // Another application's object is not reachable by number either.
  uint32_t length = 0;
  EXPECT_EQ(VarLengthGet(c, 1, second, 6, 0xFFFF, &length), 32);
  EXPECT_EQ(DefinitionLoad(c, second, kDvCategoryWww), nullptr);
}

// The statements that find and load objects are kept prepared per connection: each use
// still sees what another connection wrote since, none holds a read transaction between
// uses (a full checkpoint is not held up), and a reconnected block prepares them anew.
TEST_F(Objects, KeptStatementsSeeLaterWritesAndHoldNoReadTransaction) {
  Block other;
  ConnectAsOwner(other);
  void* c = other.handle();
  DvNumber found = 0;
  EXPECT_EQ(ObjectFind(c, "later", kDvCategoryWww, &found), 30);
  DvNumber first = PutWwwObject(owner_, "first", "one");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(ObjectFind(c, "first", kDvCategoryWww, &found), 0) << round;
    EXPECT_EQ(found, first);
    char* text = DefinitionLoad(c, first, kDvCategoryWww);
    ASSERT_NE(text, nullptr);
    KernelFree(text);
  }
  DvNumber later = PutWwwObject(owner_, "later", "two");
  EXPECT_EQ(ObjectFind(c, "later", kDvCategoryWww, &found), 0);
  EXPECT_EQ(found, later);

  // A reader's snapshot would make the truncating checkpoint answer SQLITE_BUSY.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  // A connection that has read nothing does not know the log yet: its checkpoint would do
  // nothing and succeed.
  ASSERT_EQ(sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr),
            SQLITE_OK);
  int frames = -1;
  int copied = -1;
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &copied),
            SQLITE_OK);
  EXPECT_GE(frames, 0);
  sqlite3_close(db);

  ASSERT_EQ(ServerDisconnect(c), 0);
  ConnectAsOwner(other);
  EXPECT_EQ(ObjectFind(other.handle(), "later", kDvCategoryWww, &found), 0);
  EXPECT_EQ(found, later);
}

TEST_F(Objects, CreateRefusesTakenAndInvalidNamesAndChangesNothing) {
  void* c = owner_.handle();
  DvNumber number;
  ASSERT_EQ(ObjectCreate(c, "index", kDvCategoryWww, &number), 0);
  EXPECT_EQ(ObjectCreate(c, "INDEX", kDvCategoryWww, &number), 172);
  EXPECT_EQ(ErrorNumberGet(c), 172);
  std::string over_long(32, 'a');
  const char* bad[] = {"", over_long.c_str(), "a\nb", "a`b", " lead", "trail ", "\xC3\x28"};
  for (const char* name : bad)
    EXPECT_EQ(ObjectCreate(c, name, kDvCategoryWww, &number), 36) << name;
  EXPECT_EQ(ObjectCreate(c, "t", kDvCategoryTable, &number), 40);
  EXPECT_EQ(ObjectCreate(c, "u", kDvCategoryUser, &number), 40);
  DvObjectEntry* list = nullptr;
  ASSERT_EQ(ObjectListGet(c, kDvCategoryWww, 0, &list), 0);
  EXPECT_EQ(Names(list), std::vector<std::string>{"index"});
  KernelFree(list);
  std::string thirty_one = "ěščřžýáíéúůĚŠČŘa";  // 31 bytes of UTF-8
  ASSERT_EQ(thirty_one.size(), 31u);
  EXPECT_EQ(ObjectCreate(c, thirty_one.c_str(), kDvCategoryWww, &number), 0);
}

TEST_F(Objects, ApplicationsAreSelectedAndDescribed) {
  void* c = owner_.handle();
  EXPECT_EQ(ApplicationSelect(c, "Žádná", 0), 150);
  uint8_t uuid[12];
  char application[DV_NAME_BUFFER];
  char server[DV_NAME_BUFFER];
  ASSERT_EQ(ApplicationInfoGet(c, uuid, application, server), 0);
  EXPECT_STREQ(application, "App");
  EXPECT_EQ(server, server_);
  EXPECT_NE(std::vector<uint8_t>(uuid, uuid + 12), std::vector<uint8_t>(12, 0));
  Block fresh;
  Connect(fresh);
  EXPECT_EQ(ApplicationInfoGet(fresh.handle(), uuid, application, server), 8);
  DvNumber number;
  EXPECT_EQ(ObjectFind(fresh.handle(), "x", kDvCategoryWww, &number), 8);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(fresh.handle());
}

TEST_F(Objects, ListsAreSortedAndCachesFollowChanges) {
  void* c = owner_.handle();
  DvNumber number;
  for (const char* name : {"beta", "Alfa", "čaj", "Gama"}) {
    ASSERT_EQ(ObjectCreate(c, name, kDvCategoryWww, &number), 0);
  }
  DvObjectEntry* list = nullptr;
  ASSERT_EQ(ObjectListGet(c, kDvCategoryWww, 0, &list), 0);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Alfa", "beta", "Gama", "čaj"}));
  EXPECT_EQ(KernelOwnerGet(list), kDvOwnerKernel);
  EXPECT_EQ(KernelFree(list), 0);
  const DvObjectEntry* cached = nullptr;
  ASSERT_EQ(ObjectCacheGet(c, kDvCategoryWww, &cached), 0);
  EXPECT_EQ(Names(cached).size(), 4u);
  ASSERT_EQ(ObjectCreate(c, "delta", kDvCategoryWww, &number), 0);
  ASSERT_EQ(ObjectCacheGet(c, kDvCategoryWww, &cached), 0);
  EXPECT_EQ(Names(cached).size(), 5u);
  ASSERT_EQ(ObjectListGet(c, kDvCategoryApplication, 0, &list), 0);
  EXPECT_EQ(Names(list), std::vector<std::string>{"App"});
  KernelFree(list);
}

TEST_F(Objects, DefinitionsAreReadAndWrittenInParts) {
  void* c = owner_.handle();
  DvNumber number;
  ASSERT_EQ(ObjectCreate(c, "_wparams", kDvCategorySetup, &number), 0);
  uint32_t length = 99;
  ASSERT_EQ(VarLengthGet(c, 1, number, 6, 0xFFFF, &length), 0);
  EXPECT_EQ(length, 0u);
  ASSERT_EQ(VarLengthSet(c, 1, number, 6, 0xFFFF, 3), 0);  // zero-filled
  const uint8_t params[3] = {1, 1, 3};
  ASSERT_EQ(VarPartWrite(c, 1, number, 6, 0xFFFF, 0, 3, params), 0);
  uint8_t buffer[8] = {};
  uint32_t read = 0;
  ASSERT_EQ(VarPartRead(c, 1, number, 6, 0xFFFF, 0, 3, buffer, &read), 0);
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::memcmp(buffer, params, 3), 0);
  ASSERT_EQ(VarPartWrite(c, 1, number, 6, 0xFFFF, 5, 2, "xy"), 0);  // a gap of zeros
  ASSERT_EQ(VarPartRead(c, 1, number, 6, 0xFFFF, 2, 8, buffer, &read), 0);
  EXPECT_EQ(read, 5u);
  EXPECT_EQ(std::memcmp(buffer, "\x03\0\0xy", 5), 0);
  ASSERT_EQ(VarPartRead(c, 1, number, 6, 0xFFFF, 100, 8, buffer, &read), 0);
  EXPECT_EQ(read, 0u);
  ASSERT_EQ(VarLengthSet(c, 1, number, 6, 0xFFFF, 1), 0);
  ASSERT_EQ(VarLengthGet(c, 1, number, 6, 0xFFFF, &length), 0);
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(VarPartWrite(c, 1, number, 6, 0xFFFF, 0xFFFFFFF0u, 0x20, "x"), 35);
  EXPECT_EQ(VarLengthGet(c, 1, number, 3, 0xFFFF, &length), 33);
  EXPECT_EQ(VarLengthGet(c, 1, number, 6, 0, &length), 34);
  EXPECT_EQ(VarLengthGet(c, 2, number, 6, 0xFFFF, &length), 31);
  EXPECT_EQ(VarLengthGet(c, 1, 4000, 6, 0xFFFF, &length), 32);
}

TEST_F(Objects, TheHeaderRoundTripAndAttributes) {
  void* c = owner_.handle();
  std::string text = "[Submit]\r\nSubmitName=tlačítko\r\n[DVClist]\r\nOK=`další`\r\n";
  DvNumber number = PutWwwObject(owner_, "výběr", text);
  char* loaded = DefinitionLoad(c, number, kDvCategoryWww);
  ASSERT_NE(loaded, nullptr);
  char header[DV_DEFINITION_HEADER_LENGTH + 1];
  EXPECT_EQ(DefinitionHeaderTest(loaded, header, 0), 1);
  EXPECT_EQ(std::string(loaded + DV_DEFINITION_HEADER_LENGTH), text);
  // Storing again from the header that was read keeps it recognised.
  std::vector<char> again(text.size() + DV_DEFINITION_HEADER_LENGTH + 1);
  ASSERT_EQ(DefinitionHeaderWrite(again.data(), header), 0);
  EXPECT_EQ(std::string(again.data(), 25), std::string(header, 25));  // creation kept
  EXPECT_EQ(KernelFree(loaded), 0);
  EXPECT_EQ(DefinitionLoad(c, number, kDvCategorySetup), nullptr);
  EXPECT_EQ(ErrorNumberGet(c), 38);
  char name[DV_NAME_BUFFER];
  ASSERT_EQ(AttributeRead(c, 1, number, 3, 0xFFFF, name), 0);
  EXPECT_STREQ(name, "výběr");
  uint8_t flags = 0xFF;
  ASSERT_EQ(AttributeRead(c, 1, number, 7, 0xFFFF, &flags), 0);
  EXPECT_EQ(flags, 0);
  uint8_t kind = 2;
  ASSERT_EQ(AttributeWrite(c, 1, number, 7, 0xFFFF, &kind), 0);
  ASSERT_EQ(AttributeRead(c, 1, number, 7, 0xFFFF, &flags), 0);
  EXPECT_EQ(flags & 7, 2);
  uint8_t category = 0;
  ASSERT_EQ(AttributeRead(c, 1, number, 1, 0xFFFF, &category), 0);
  EXPECT_EQ(category, kDvCategoryWww);
  DvTimestamp modified = 0;
  ASSERT_EQ(AttributeRead(c, 1, number, 5, 0xFFFF, &modified), 0);
  EXPECT_EQ(TimestampDateGet(modified), TodayGet());
  EXPECT_EQ(AttributeRead(c, 1, number, 6, 0xFFFF, name), 33);
  EXPECT_EQ(AttributeWrite(c, 1, number, 3, 0xFFFF, "x"), 37);
}

TEST_F(Objects, DeletingObjectsApplicationsAndTables) {
  void* c = owner_.handle();
  DvNumber number = PutWwwObject(owner_, "pryč", "x");
  ASSERT_EQ(RecordDelete(c, 1, number), 0);
  DvNumber found;
  EXPECT_EQ(ObjectFind(c, "pryč", kDvCategoryWww, &found), 30);
  EXPECT_EQ(RecordDelete(c, 1, number), 32);
  DvNumber application;
  ASSERT_EQ(ObjectFind(c, "App", kDvCategoryApplication, &application), 0);
  DvNumber kept;
  ASSERT_EQ(ObjectCreate(c, "zůstane", kDvCategoryRole, &kept), 0);
  EXPECT_EQ(RecordDelete(c, 1, application), 39);
  EXPECT_EQ(ObjectFind(c, "zůstane", kDvCategoryRole, &found), 0);
  // A table (written here as SQL of a later release would) is dropped with its data.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  std::string insert =
      "INSERT INTO dv_tables(number, application, name, name_key, sql_name)"
      " VALUES(7, " +
      std::to_string(application) +
      ", 'Lidé', 'LIDÉ', 't_7');"
      "CREATE TABLE t_7(x); INSERT INTO t_7 VALUES(1);";
  ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(ObjectFind(c, "lidé", kDvCategoryTable, &found), 0);
  EXPECT_EQ(found, 7);
  EXPECT_EQ(RecordDelete(c, 0, 7), 0);
  EXPECT_EQ(ObjectFind(c, "lidé", kDvCategoryTable, &found), 31);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 't_7'", -1, &statement,
                     nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_EQ(RecordDelete(c, 0, 1), 37);  // a system table stays
}

TEST_F(Objects, WritesNeedALogin) {
  Block guest;
  Connect(guest);
  void* c = guest.handle();
  ASSERT_EQ(ApplicationSelect(c, "App", 0), 0);
  DvNumber number = PutWwwObject(owner_, "jen_číst", "text");
  DvNumber created;
  EXPECT_EQ(ObjectCreate(c, "nový", kDvCategoryWww, &created), 7);
  EXPECT_EQ(VarPartWrite(c, 1, number, 6, 0xFFFF, 0, 1, "x"), 7);
  EXPECT_EQ(VarLengthSet(c, 1, number, 6, 0xFFFF, 0), 7);
  EXPECT_EQ(RecordDelete(c, 1, number), 7);
  char* text = DefinitionLoad(c, number, kDvCategoryWww);  // reading needs none
  ASSERT_NE(text, nullptr);
  KernelFree(text);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(c);
}

}  // namespace
}  // namespace dvtest
