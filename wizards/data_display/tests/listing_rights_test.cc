// The role's read rights on listing sources, against a kernel server: tables, queries over
// queries, queries that read each other, and queries the kernel cannot analyse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "wizards/data_display/listing_rights.h"

namespace dv {
namespace {

// Every test starts with a role without rights and three tables, builds queries over them and
// grants the role read access to one source. ReadBits then shows which tables the grant reached,
// including those that must stay untouched. Problems come back in two ways: a failed answer for a
// missing source, and warnings beside a successful answer for queries that cannot be followed to
// the end.
class ListingRightsTest : public scratch::ConnectedServerTest {
 protected:
  ListingRightsTest() : ConnectedServerTest("lr", "App", "listing.") {}

  void SetUp() override {
    ConnectedServerTest::SetUp();
    // All three tables are made by one call with several statements.
    Exec("CREATE TABLE t1 (a INTEGER, b CHAR(10)); CREATE TABLE t2 (c INTEGER); "
         "CREATE TABLE t3 (d INTEGER)");
    ASSERT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role_), 0);
  }
  void Exec(const char* sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql, &result), 0) << sql;
  }
  DvNumber Query(const char* name, const std::string& text) {
    return scratch::StoreObject(connection(), name, kDvCategoryQuery, text, false);
  }
  DvNumber Table(const char* name) {
    DvNumber number = DV_NO_NUMBER;
    EXPECT_EQ(ObjectFind(connection(), name, kDvCategoryTable, &number), 0) << name;
    return number;
  }
  // Byte 1 of the role's rights on the table's records and on the table as an object.
  std::pair<int, int> ReadBits(const char* table) {
    uint8_t records[DV_RIGHTS_RECORD] = {}, object[DV_RIGHTS_RECORD] = {};
    DvNumber number = Table(table);
    // The table's own number with DV_RIGHTS_ALL_RECORDS addresses its records. The call below
    // passes 0 as the table and this number as the record, which addresses the table as an object.
    EXPECT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, number, DV_RIGHTS_ALL_RECORDS,
                              DV_ACCESS_READ, records),
              0);
    EXPECT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, 0, number, DV_ACCESS_READ,
                              object),
              0);
    return {records[1], object[1]};
  }

  DvNumber role_ = DV_NO_NUMBER;
};

TEST_F(ListingRightsTest, TablesAndQueriesOverQueries) {
  // The rights set beforehand must survive the grant: 0xA0 joined with the read bits 0x55 gives
  // 0xF5. A grant that simply wrote its own bits would leave 0x55.
  uint8_t before[DV_RIGHTS_RECORD] = {};
  before[0] = DV_RIGHT_INSERT;
  before[1] = 0xA0;  // a write right kept beside the new read rights
  ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, Table("t1"), DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_WRITE, before),
            0);
  std::vector<std::string> warnings;
  // The upper-case name must find the table created as t1.
  ASSERT_TRUE(GrantListingSource(connection(), "T1", false, &warnings).ok);
  EXPECT_EQ(ReadBits("t1"), (std::pair<int, int>{0xF5, 0x55}));
  EXPECT_EQ(ReadBits("t2"), (std::pair<int, int>{0, 0}));

  ASSERT_NE(Query("q_low", "SELECT * FROM t2"), DV_NO_NUMBER);
  // The role should reach t3 directly and t2 through q_low, so both tables need rights after one
  // grant on q_high.
  ASSERT_NE(Query("q_high", "SELECT * FROM q_low, t3"), DV_NO_NUMBER);
  ASSERT_TRUE(GrantListingSource(connection(), "q_high", true, &warnings).ok);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(ReadBits("t2"), (std::pair<int, int>{0x55, 0x55}));
  EXPECT_EQ(ReadBits("t3"), (std::pair<int, int>{0x55, 0x55}));

  // The flag that tells a query from a table also picks the wording, "dotazu" or "tabulce".
  DialogAnswer missing = GrantListingSource(connection(), "nothing", true, &warnings);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.message, "Nelze nastavit práva k dotazu nothing!");
  EXPECT_EQ(GrantListingSource(connection(), "nothing", false, &warnings).message,
            "Nelze nastavit práva k tabulce nothing!");
}

TEST_F(ListingRightsTest, QueriesThatReadEachOtherAreVisitedOnce) {
  // The loop is closed in two steps, because q_b needs q_a to exist first. So q_a starts out over
  // t1 and gets its final text afterwards.
  DvNumber first = Query("q_a", "SELECT * FROM t1");
  DvNumber second = Query("q_b", "SELECT * FROM q_a, t2");
  ASSERT_NE(first, DV_NO_NUMBER);
  ASSERT_NE(second, DV_NO_NUMBER);
  // Now q_a reads q_b back (the kernel lists the names of a text's FROM clauses).
  const char text[] = "SELECT * FROM q_b, t3";
  // sizeof(text) counts the terminating zero, so the shorter old text cannot show through behind
  // the new one.
  ASSERT_EQ(VarPartWrite(connection(), 1, first, 6, 0xFFFF, 0, sizeof(text), text), 0);
  ListingRights rights(connection(), role_);
  // The walk goes from q_a to q_b and meets q_a again. It ends there because a visited query is
  // not entered twice, and t2 and t3 still get their rights.
  ASSERT_TRUE(rights.GrantQueryRead("q_a"));
  EXPECT_EQ(ReadBits("t2"), (std::pair<int, int>{0x55, 0x55}));
  EXPECT_EQ(ReadBits("t3"), (std::pair<int, int>{0x55, 0x55}));
  // The replaced text of q_a was the one that read t1, so t1 must get nothing.
  EXPECT_EQ(ReadBits("t1"), (std::pair<int, int>{0, 0}));
}

TEST_F(ListingRightsTest, TooComplexOrTooDeepQueriesWarnAndSucceed) {
  std::string many = "SELECT * FROM t1";
  // With t1 in front, the query names one source more than DV_QUERY_SOURCES_MAX.
  for (int i = 0; i < DV_QUERY_SOURCES_MAX; ++i) {
    std::string name = "w" + std::to_string(i);
    Exec(("CREATE TABLE " + name + " (x INTEGER)").c_str());
    many += ", " + name;
  }
  ASSERT_NE(Query("q_many", many), DV_NO_NUMBER);
  std::vector<std::string> warnings;
  ASSERT_TRUE(GrantListingSource(connection(), "q_many", true, &warnings).ok);
  ASSERT_EQ(warnings.size(), 1u);
  // Position 0 means that the warning begins with this text, whatever follows it.
  EXPECT_EQ(warnings[0].find("Nelze nastavit práva roli Web_user číst záznamy z tabulek, do kterých "
                             "vede dotaz Q_many,"),
            0u)
      << warnings[0];
  // Even the first source gets no rights, so such a query is not granted in part.
  EXPECT_EQ(ReadBits("t1"), (std::pair<int, int>{0, 0}));

  // A chain deeper than the limit grants what lies within it and warns once.
  std::string below = "t2";
  // d0 reads t2 and each later query reads the one before it, which makes kMaxQueryDepth + 2
  // queries. Starting from the last, t2 lies beyond the limit.
  for (int i = 0; i <= kMaxQueryDepth + 1; ++i) {
    std::string name = "d" + std::to_string(i);
    ASSERT_NE(Query(name.c_str(), "SELECT * FROM " + below), DV_NO_NUMBER);
    below = name;
  }
  ListingRights rights(connection(), role_);
  ASSERT_TRUE(rights.GrantQueryRead(below));
  EXPECT_EQ(rights.warnings().size(), 1u);
  EXPECT_EQ(ReadBits("t2"), (std::pair<int, int>{0, 0}));
}

}  // namespace
}  // namespace dv
