// Two processes writing one server at once: with the write-ahead log and the busy wait
// both succeed and nothing is lost; a writer that holds its transaction longer than the
// other's wait gives that one a clear busy error, and the other succeeds afterwards.
#include <gtest/gtest.h>

#include "sql_fixture.h"

namespace dvtest {
namespace {

using Concurrency = SqlTest;

TEST_F(Concurrency, TwoProcessesWritingAtOnceBothSucceed) {
  Exec("CREATE TABLE w (who INTEGER)");
  const int kEach = 150;
  std::string arguments = server_ + " App insert w " + std::to_string(kEach);
  HelperProcess first("dvkernel_sql_helper", arguments);
  HelperProcess second("dvkernel_sql_helper", arguments);
  // This process writes too, while the helpers run.
  for (int i = 0; i < kEach; ++i) Exec("INSERT INTO w (who) VALUES (0)");
  std::string done = "done " + std::to_string(kEach) + " failed 0";
  EXPECT_EQ(first.ReadLine(), done);
  EXPECT_EQ(second.ReadLine(), done);
  EXPECT_EQ(Records("SELECT COUNT(*) FROM w"), std::vector<std::string>{std::to_string(3 * kEach)});
}

TEST_F(Concurrency, AWriterPastTheWaitGetsABusyErrorAndNothingIsLost) {
  Exec("CREATE TABLE w (who INTEGER)");
  HelperProcess holder("dvkernel_sql_helper", server_ + " App hold w");
  ASSERT_EQ(holder.ReadLine(), "holding");
  void* c = owner_.handle();
  ASSERT_EQ(ConnectionParamSet(c, 200), 0);
  uint32_t result = 0;
  EXPECT_EQ(SqlExecute(c, "INSERT INTO w (who) VALUES (0)", &result), 128);
  EXPECT_EQ(ErrorDetailGet(c), 1005);
  EXPECT_NE(Message(c).find("another connection is writing"), std::string::npos) << Message(c);
  EXPECT_EQ(TransactionStart(c), 128);
  // Readers are not held up by the writer.
  EXPECT_EQ(Records("SELECT COUNT(*) FROM w"), std::vector<std::string>{"0"});
  // The holder's transaction ends with its process: its record goes, ours comes in.
  holder.Kill();
  Exec("INSERT INTO w (who) VALUES (0)");
  EXPECT_EQ(Records("SELECT COUNT(*) FROM w"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace dvtest
