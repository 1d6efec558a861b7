// dvadmin's sql and grant: a text of several statements runs in order and the last
// SELECT's answer is printed tab-separated; grant gives a web user the rights it then has.
#include <gtest/gtest.h>

#include "dvadmin_fixture.h"
#include "sql_outcome.h"

namespace dvadmin {
namespace {

using DvadminSql = Dvadmin;

TEST_F(DvadminSql, RunsATextAndPrintsTheLastAnswer) {
  SetUpServer();
  Result made = Run({"sql", "$S", "Web",
                     "CREATE TABLE t (id INTEGER, name CHAR(20), d DATE, note TEXT);"
                     "INSERT INTO t VALUES (1, 'Ann', str2date('27.12.1995'), 'a\tb');"
                     "INSERT INTO t (id) VALUES (2)"});
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(made.out, "3 statements run, the last: 1 row inserted\n");
  Result updated = Run({"sql", "$S", "Web", "UPDATE t SET name = 'Bo' WHERE id >= 1"});
  ASSERT_EQ(updated.code, 0) << updated.err;
  EXPECT_EQ(updated.out, "2 rows updated\n");
  Result made_seq = Run({"sql", "$S", "Web", "CREATE SEQUENCE s"});
  ASSERT_EQ(made_seq.code, 0) << made_seq.err;
  EXPECT_EQ(made_seq.out, "sequence created\n");
  Result answer = Run({"sql", "$S", "Web", "SELECT id, name, d, note FROM t ORDER BY id;"});
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(answer.out, "id\tname\td\tnote\n1\tBo\t1995-12-27\ta\\tb\n2\tBo\t\t\n");
  Result failed = Run({"sql", "$S", "Web", "SELECT * FROM nowhere"});
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("unknown table: nowhere"), std::string::npos) << failed.err;
  EXPECT_EQ(Run({"sql", "$S", "Web"}).code, 2);
}

TEST(DvadminSqlOutcome, SaysWhatTheLastStatementDid) {
  struct Case {
    const char* text;
    uint32_t result;
    const char* said;
  };
  const Case cases[] = {
      {"CREATE TABLE t (a INTEGER)", 5, "table created"},
      {"  create   sequence s", 7, "sequence created"},
      {"CREATE INDEX i ON t (a)", 0, "index created"},
      {"DROP TABLE t", 0, "table dropped"},
      {"INSERT INTO t VALUES (1)", 1, "1 row inserted"},
      {"insert into t select * from u", 3, "3 rows inserted"},
      {"DELETE FROM t", 0, "0 rows deleted"},
      {"UPDATE t SET a = 1", 12, "12 rows updated"},
      {"COMMIT", 0, "statement run"},
      // A ";" inside a literal or a comment ends no statement; blank ones do not count.
      {"INSERT INTO t VALUES ('a;b') -- x;y\n", 1, "1 row inserted"},
      {"CREATE TABLE t (a CHAR(3)); INSERT INTO t VALUES ('x'); ", 1,
       "2 statements run, the last: 1 row inserted"},
      {"INSERT INTO t VALUES (1); /* ; */ DELETE FROM t", 1,
       "2 statements run, the last: 1 row deleted"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeSqlOutcome(c.text, c.result), c.said) << c.text;
  }
}

TEST_F(DvadminSql, GrantGivesTheRightsThatTheWebUserThenHas) {
  SetUpServer();
  ASSERT_EQ(Run({"user", "create", "$S", "__web"}).code, 0);
  ASSERT_EQ(Run({"role", "create", "$S", "Web", "Web_user"}).code, 0);
  ASSERT_EQ(Run({"role", "add", "$S", "Web", "Web_user", "__web"}).code, 0);
  ASSERT_EQ(Run({"sql", "$S", "Web", "CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)"}).code,
            0);
  alignas(8) unsigned char block[DV_CONNECTION_BLOCK_SIZE] = {};
  ASSERT_EQ(ConnectionInit(block), 0);
  ASSERT_EQ(ServerConnect(block, server_.c_str(), -1), 0);
  ASSERT_EQ(WebUserLogin(block), 0);
  ASSERT_EQ(ApplicationSelect(block, "Web", 0), 0);
  uint32_t result = 0;
  EXPECT_EQ(SqlExecute(block, "SELECT a FROM t", &result), 64);
  Result granted = Run({"grant", "$S", "Web", "Web_user", "t", "read"});
  ASSERT_EQ(granted.code, 0) << granted.err;
  EXPECT_EQ(granted.out, "granted read on table t to role Web_user\n");
  ASSERT_EQ(SqlExecute(block, "SELECT a FROM t", &result), 0);
  // Cleanup: a cursor that does not close goes with its connection.
  (void)CursorClose(block, static_cast<DvNumber>(result & 0xFFFF));
  EXPECT_EQ(SqlExecute(block, "INSERT INTO t VALUES (2)", &result), 64);
  ASSERT_EQ(Run({"grant", "$S", "Web", "__web", "t", "write"}).code, 0);
  EXPECT_EQ(SqlExecute(block, "INSERT INTO t VALUES (2)", &result), 0);
  EXPECT_EQ(Run({"grant", "$S", "Web", "nobody", "t", "all"}).code, 1);
  EXPECT_EQ(Run({"grant", "$S", "Web", "Web_user", "nothing", "all"}).code, 1);
  EXPECT_EQ(Run({"grant", "$S", "Web", "Web_user", "t", "everything"}).code, 2);
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(block);
}

}  // namespace
}  // namespace dvadmin
