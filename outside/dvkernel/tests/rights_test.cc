// Rights on every statement of a login but the owner's: reading, inserting, changing and
// deleting records of a table, down to columns, through a user's and a role's rights; the
// use of sequences; writing rights; and the rights errors the web user gets.
#include <gtest/gtest.h>

#include <cstring>

#include "sql_fixture.h"

namespace dvtest {
namespace {

class Rights : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    Exec("CREATE TABLE people (id INTEGER, name CHAR(20), salary MONEY)");
    Exec("INSERT INTO people VALUES (1, 'Ann', 1000); INSERT INTO people VALUES (2, 'Bob', 2000)");
    ASSERT_EQ(ObjectFind(owner_.handle(), "people", kDvCategoryTable, &table_), 0);
    ConnectWebUser(web_);
    ASSERT_EQ(ObjectFind(owner_.handle(), "__web", kDvCategoryUser, &web_user_), 0);
  }
  void TearDown() override {
    // Cleanup: the connection is finished with either way.
    (void)ServerDisconnect(web_.handle());
    SqlTest::TearDown();
  }

  // Sets the rights of `subject` on the records of `table_`.
  void Grant(DvNumber subject, int category, uint8_t flags, uint8_t columns) {
    uint8_t rights[DV_RIGHTS_RECORD];
    std::memset(rights, columns, sizeof(rights));
    rights[0] = flags;
    ASSERT_EQ(PrivilegeAccess(owner_.handle(), subject, category, table_, DV_RIGHTS_ALL_RECORDS,
                              DV_ACCESS_WRITE, rights),
              0)
        << Message(owner_.handle());
  }

  void* web() { return web_.handle(); }

  Block web_;
  DvNumber table_ = 0;
  DvNumber web_user_ = 0;
};

TEST_F(Rights, ReadingWithoutRightsIsRefusedAndAGrantAllowsIt) {
  EXPECT_EQ(ExecError(web(), "SELECT * FROM people"), 64);
  EXPECT_NE(Message(web()).find("people"), std::string::npos) << Message(web());
  EXPECT_EQ(ExecError(web(), "SELECT COUNT(*) FROM people"), 64);
  Grant(web_user_, kDvCategoryUser, 0, 0x55);
  EXPECT_EQ(Query(web(), "SELECT name FROM people ORDER BY id").records,
            (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(Rights, ColumnRightsLimitReads) {
  // Columns 1 (id) and 2 (name) readable, 3 (salary) not: byte 1 holds columns 0 to 3.
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  rights[1] = 0x04 | 0x10;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, table_,
                            DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE, rights),
            0);
  EXPECT_EQ(Query(web(), "SELECT * FROM people ORDER BY id").records,
            (std::vector<std::string>{"1|Ann|", "2|Bob|"}));
  // A condition on a column without the right sees NONE: nothing is told through it.
  EXPECT_EQ(Query(web(), "SELECT COUNT(*) FROM people WHERE salary > 1500").records,
            std::vector<std::string>{"0"});
}

TEST_F(Rights, InsertUpdateAndDeleteNeedTheirRights) {
  Grant(web_user_, kDvCategoryUser, 0, 0x55);
  EXPECT_EQ(ExecError(web(), "INSERT INTO people (id, name) VALUES (3, 'Cid')"), 64);
  EXPECT_EQ(ExecError(web(), "UPDATE people SET name = 'X' WHERE id = 1"), 64);
  EXPECT_EQ(ExecError(web(), "DELETE FROM people WHERE id = 1"), 64);
  Grant(web_user_, kDvCategoryUser, DV_RIGHT_INSERT, 0x55);
  Exec(web(), "INSERT INTO people (id, name) VALUES (3, 'Cid')");
  EXPECT_EQ(ExecError(web(), "UPDATE people SET name = 'X' WHERE id = 1"), 64);
  // Writing the name only: the pairs of columns 1 and 2 with their write bits.
  uint8_t rights[DV_RIGHTS_RECORD];
  std::memset(rights, 0x55, sizeof(rights));
  rights[0] = DV_RIGHT_INSERT;
  rights[1] = 0x55 | 0x20;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, table_,
                            DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE, rights),
            0);
  Exec(web(), "UPDATE people SET name = 'X' WHERE id = 1");
  EXPECT_EQ(ExecError(web(), "UPDATE people SET salary = 1 WHERE id = 1"), 64);
  EXPECT_EQ(ExecError(web(), "DELETE FROM people WHERE id = 1"), 64);
  rights[0] |= DV_RIGHT_DELETE;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, table_,
                            DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE, rights),
            0);
  Exec(web(), "DELETE FROM people WHERE id = 1");
  EXPECT_EQ(Records("SELECT id, name FROM people ORDER BY id"),
            (std::vector<std::string>{"2|Bob", "3|Cid"}));
}

TEST_F(Rights, ARolesRightsReachItsMembers) {
  DvNumber role;
  ASSERT_EQ(ObjectCreate(owner_.handle(), "Web_user", kDvCategoryRole, &role), 0);
  Grant(role, kDvCategoryRole, DV_RIGHT_INSERT, 0x55);
  EXPECT_EQ(ExecError(web(), "SELECT * FROM people"), 64);
  uint8_t member = 1;
  ASSERT_EQ(RoleMembershipAccess(owner_.handle(), web_user_, role, DV_ACCESS_WRITE, &member), 0);
  // Rights are cached per connection until they are flushed.
  ASSERT_EQ(PrivilegeCacheFlush(web(), -1), 0);
  EXPECT_EQ(Query(web(), "SELECT COUNT(*) FROM people").records, std::vector<std::string>{"2"});
  Exec(web(), "INSERT INTO people (id) VALUES (9)");
  uint8_t read[DV_RIGHTS_RECORD];
  ASSERT_EQ(PrivilegeAccess(web(), role, kDvCategoryRole, table_, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_READ, read),
            0);
  EXPECT_EQ(read[0], DV_RIGHT_INSERT);
  EXPECT_EQ(read[64], 0x55);
}

TEST_F(Rights, OnlyTheOwnerWritesRightsAndChangesDefinitions) {
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  EXPECT_EQ(PrivilegeAccess(web(), web_user_, kDvCategoryUser, table_, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_WRITE, rights),
            64);
  EXPECT_EQ(ExecError(web(), "CREATE TABLE mine (a INTEGER)"), 64);
  EXPECT_EQ(ExecError(web(), "DROP TABLE people"), 64);
  EXPECT_EQ(ExecError(web(), "CREATE SEQUENCE s"), 64);
  // Targets and subjects must exist.
  EXPECT_EQ(PrivilegeAccess(owner_.handle(), 999, kDvCategoryUser, table_, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_WRITE, rights),
            149);
  EXPECT_EQ(PrivilegeAccess(owner_.handle(), 999, kDvCategoryRole, table_, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_WRITE, rights),
            151);
  EXPECT_EQ(
      PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, 0, 999, DV_ACCESS_WRITE, rights),
      31);
  EXPECT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, table_, 5, DV_ACCESS_WRITE,
                            rights),
            2);
}

TEST_F(Rights, RightsOnObjectsAreKeptAndSequencesNeedTheRightToUse) {
  Exec("CREATE SEQUENCE ids");
  Exec("CREATE TABLE auto (id INTEGER DEFAULT ids.NEXTVAL, t CHAR(5))");
  DvNumber sequence;
  DvNumber autotable;
  ASSERT_EQ(ObjectFind(owner_.handle(), "ids", kDvCategorySequence, &sequence), 0);
  ASSERT_EQ(ObjectFind(owner_.handle(), "auto", kDvCategoryTable, &autotable), 0);
  uint8_t rights[DV_RIGHTS_RECORD];
  std::memset(rights, 0x55, sizeof(rights));
  rights[0] = DV_RIGHT_INSERT;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, autotable,
                            DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE, rights),
            0);
  // The default takes its value with the table's insert right...
  Exec(web(), "INSERT INTO auto (t) VALUES ('a')");
  // ...a sequence named in the statement needs the right to use it.
  EXPECT_EQ(ExecError(web(), "SELECT ids.CURRVAL"), 64);
  EXPECT_EQ(ExecError(web(), "INSERT INTO auto (id, t) VALUES (ids.NEXTVAL, 'b')"), 64);
  rights[0] = DV_RIGHT_USE;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, 1, sequence,
                            DV_ACCESS_WRITE, rights),
            0);
  EXPECT_EQ(Query(web(), "SELECT ids.CURRVAL").records, std::vector<std::string>{"1"});
  // Rights on the table as an object are kept and read back.
  rights[0] = 0;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, 0, autotable,
                            DV_ACCESS_WRITE, rights),
            0);
  uint8_t back[DV_RIGHTS_RECORD] = {};
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, 0, autotable,
                            DV_ACCESS_READ, back),
            0);
  EXPECT_EQ(std::memcmp(back, rights, sizeof(back)), 0);
  // Dropping the table drops the rights on it.
  Exec("DROP TABLE auto");
  Exec("CREATE TABLE auto (x INTEGER)");
  DvNumber again;
  ASSERT_EQ(ObjectFind(owner_.handle(), "auto", kDvCategoryTable, &again), 0);
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, again,
                            DV_RIGHTS_ALL_RECORDS, DV_ACCESS_READ, back),
            0);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[1], 0);
}

TEST_F(Rights, CascadesFollowFromTheParentsChange) {
  Exec("CREATE TABLE par (id INTEGER, PRIMARY KEY (id))");
  Exec("CREATE TABLE kid (pid INTEGER, FOREIGN KEY (pid) REFERENCES par(id) ON DELETE CASCADE)");
  Exec("INSERT INTO par VALUES (1); INSERT INTO kid VALUES (1)");
  DvNumber parent;
  ASSERT_EQ(ObjectFind(owner_.handle(), "par", kDvCategoryTable, &parent), 0);
  uint8_t rights[DV_RIGHTS_RECORD];
  std::memset(rights, 0x55, sizeof(rights));
  rights[0] = DV_RIGHT_DELETE;
  ASSERT_EQ(PrivilegeAccess(owner_.handle(), web_user_, kDvCategoryUser, parent,
                            DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE, rights),
            0);
  Exec(web(), "DELETE FROM par WHERE id = 1");
  EXPECT_EQ(Records("SELECT COUNT(*) FROM kid"), std::vector<std::string>{"0"});
  EXPECT_EQ(ExecError(web(), "SELECT * FROM kid"), 64);
}

TEST_F(Rights, TheCatalogueViewsAreReadByEveryLogin) {
  EXPECT_EQ(Query(web(),
                  "SELECT column_name FROM _iv_table_columns WHERE table_name = 'people'"
                  " ORDER BY position")
                .records,
            (std::vector<std::string>{"id", "name", "salary"}));
  EXPECT_FALSE(Query(web(), "SELECT Obj_name FROM OBJTAB WHERE Category = Chr(7)").records.empty());
}

}  // namespace
}  // namespace dvtest
