// dvadmin's sql and grant: a text of several statements runs in order and the last
// SELECT's answer is printed tab-separated; grant gives a web user the rights it then has.
#include <gtest/gtest.h>

#include "dvadmin_fixture.h"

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
  EXPECT_EQ(made.out, "done: 1\n");
  Result answer = Run({"sql", "$S", "Web", "SELECT id, name, d, note FROM t ORDER BY id;"});
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(answer.out, "id\tname\td\tnote\n1\tAnn\t1995-12-27\ta\\tb\n2\t\t\t\n");
  Result failed = Run({"sql", "$S", "Web", "SELECT * FROM nowhere"});
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("unknown table: nowhere"), std::string::npos) << failed.err;
  EXPECT_EQ(Run({"sql", "$S", "Web"}).code, 2);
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
