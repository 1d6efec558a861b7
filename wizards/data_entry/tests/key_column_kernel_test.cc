// The key column step against a kernel server: the column and its sequence are made in one
// transaction, existing key columns are found through their defaults, and names that hold
// quotes or backquotes never break the catalogue queries or reach DDL.
#include <gtest/gtest.h>

#include <string>

#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/data_entry/key_column.h"
#include "wizards/data_entry/tests/kernel_checks.h"

namespace dv {
namespace {

class KeyColumnKernelTest : public scratch::ConnectedServerTest {
 protected:
  KeyColumnKernelTest() : ConnectedServerTest("kc", "App", "keycolumn.") {}
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
  }
  bool Exists(const std::string& name, int category) {
    DvNumber number = DV_NO_NUMBER;
    return ObjectFind(connection(), name.c_str(), category, &number) == 0;
  }
};

TEST_F(KeyColumnKernelTest, NewColumnAndSequence) {
  Exec("CREATE TABLE zbozi (nazev CHAR(20), id000 INTEGER)");
  Exec("INSERT INTO zbozi VALUES (\"a\", 5); INSERT INTO zbozi VALUES (\"b\", 6)");
  Exec("CREATE SEQUENCE zbozi_seq000");
  std::string column, sequence;
  DialogAnswer answer = CreateKeyColumn(connection(), "zbozi", &column, &sequence);
  ASSERT_TRUE(answer.ok) << answer.message;
  EXPECT_EQ(column, "id001");
  EXPECT_EQ(sequence, "zbozi_seq001");
  EXPECT_TRUE(Exists("zbozi_seq001", kDvCategorySequence));
  Exec("INSERT INTO zbozi (nazev) VALUES (\"c\")");
  EXPECT_EQ(testing_support::CountRecords(
                connection(), "SELECT * FROM zbozi WHERE id001=zbozi_seq001.CURRVAL AND nazev=\"c\""),
            1);
  std::string found;
  answer = FindKeySequence(connection(), "zbozi", "id001", &found);
  ASSERT_TRUE(answer.ok) << answer.message;
  EXPECT_EQ(found, "ZBOZI_SEQ001");
  EXPECT_EQ(FindKeySequence(connection(), "zbozi", "id000", &found).message,
            "Sloupec id000 není vhodný k identifikaci nově vloženého záznamu.");
  EXPECT_EQ(FindKeySequence(connection(), "zbozi", "x\")OR(\"1\"=\"1", &found).message,
            "Nelze zjistit vlastnosti sloupce x\")OR(\"1\"=\"1 v tabulce zbozi.");
}

TEST_F(KeyColumnKernelTest, RefusalsLeaveNothing) {
  std::string column, sequence;
  EXPECT_EQ(CreateKeyColumn(connection(), "nic", &column, &sequence).message,
            "Tabulka nic neexistuje!");
  EXPECT_EQ(CreateKeyColumn(connection(), "a`b", &column, &sequence).message,
            "Jméno tabulky nebo sloupce nesmí obsahovat zpětný apostrof.");
  EXPECT_FALSE(Exists("nic_seq000", kDvCategorySequence));
  // A second run on the same table adds the next column and sequence.
  Exec("CREATE TABLE t (a INTEGER)");
  ASSERT_TRUE(CreateKeyColumn(connection(), "t", &column, &sequence).ok);
  ASSERT_TRUE(CreateKeyColumn(connection(), "t", &column, &sequence).ok);
  EXPECT_EQ(column, "id001");
  EXPECT_EQ(sequence, "t_seq001");
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

TEST_F(KeyColumnKernelTest, KeyColumnCandidatesAreIntegerColumnsFilledFromASequence) {
  Exec("CREATE SEQUENCE obj_seq");
  Exec("CREATE TABLE objednavky (CISLO INTEGER DEFAULT obj_seq.NEXTVAL, jmeno CHAR(20), "
       "pocet INTEGER, kod SMALLINT DEFAULT obj_seq.NEXTVAL, Radek INTEGER DEFAULT `obj_seq`.NEXTVAL)");
  std::vector<std::string> names;
  std::string problem;
  ASSERT_TRUE(ListKeyColumnCandidates(connection(), "objednavky", &names, &problem)) << problem;
  EXPECT_EQ(names, (std::vector<std::string>{"Cislo", "Radek"}));
  // A quote in the name stays inside its constant: no table, no candidates.
  ASSERT_TRUE(ListKeyColumnCandidates(connection(), "x\")OR(\"1\"=\"1", &names, &problem));
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace dv
