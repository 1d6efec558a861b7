// The designers' rules against a scratch server: the names they take, the CREATE TABLE
// built and run, the SELECT built from chosen columns, the check of a typed text, and a
// query stored that the kernel then opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_names.h"
#include "dvviewed.h"
#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "query_design.h"
#include "table_design.h"

namespace dv::viewed {
namespace {

class DesignsTest : public scratch::ConnectedServerTest {
 protected:
  DesignsTest() : ConnectedServerTest("vw", "Knihovna") {}

  bool TableExists(const std::string& name) {
    DvNumber number = 0;
    return ObjectFind(connection(), name.c_str(), kDvCategoryTable, &number) == 0;
  }
  // The names and kinds of a table's columns, as "name:kind".
  std::vector<std::string> Columns(const std::string& table);
};

std::vector<std::string>* seen = nullptr;
int DV_STDCALL Record(const char* name, uint8_t kind, uint8_t, uint16_t length) {
  seen->push_back(std::string(name) + ":" + std::to_string(kind) +
                  (length > 0 ? "(" + std::to_string(length) + ")" : ""));
  return 1;
}

std::vector<std::string> DesignsTest::Columns(const std::string& table) {
  std::vector<std::string> columns;
  DvNumber number = 0;
  if (ObjectFind(connection(), table.c_str(), kDvCategoryTable, &number) != 0) return columns;
  seen = &columns;
  EXPECT_NE(AttributesEnumerate(connection(), number, Record), 0);
  seen = nullptr;
  return columns;
}

TEST(DesignNamesTest, WhatTheCatalogueTakes) {
  struct Case {
    std::string name;
    bool valid;
  } cases[] = {
      {"Kniha", true},         {"Výpůjčky čtenářů", true},   {"a=b[%]\"'", true},
      {"", false},             {" ", false},                 {" a", false},
      {"a ", false},           {"a`b", false},               {"a\tb", false},
      {"a\nb", false},         {std::string(31, 'x'), true}, {std::string(32, 'x'), false},
      {"\xC3", false},         {"\xFF" "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDesignName(c.name), c.valid) << c.name;
}

TEST_F(DesignsTest, TableDesignRefusesBadColumnsAndCreatesThroughTheKernel) {
  TableDesign design("Výpůjčka");
  struct Case {
    const char* name;
    const char* type;
    int length;
    TableDesignCheck check;
  } columns[] = {
      {"id", "INTEGER", 0, TableDesignCheck::kOk},
      {"Čtenář", "char", 40, TableDesignCheck::kOk},
      {"ID", "SMALLINT", 0, TableDesignCheck::kDuplicateColumn},
      {"", "INTEGER", 0, TableDesignCheck::kBadColumnName},
      {"a`b", "INTEGER", 0, TableDesignCheck::kBadColumnName},
      {"x", "VARCHAR", 0, TableDesignCheck::kUnknownType},
      {"x", "CHAR", 0, TableDesignCheck::kBadLength},
      {"x", "CHAR", kCharLengthMax + 1, TableDesignCheck::kBadLength},
      {"vraceno", "DATE", 0, TableDesignCheck::kOk},
      {"cas", "TIME", 7, TableDesignCheck::kOk},  // a length only CHAR takes is dropped
  };
  for (const Case& c : columns) {
    EXPECT_EQ(design.AddColumn(c.name, c.type, c.length), c.check) << c.name << " " << c.type;
  }
  EXPECT_EQ(design.CreateText(),
            "CREATE TABLE `Výpůjčka` (`id` INTEGER, `Čtenář` CHAR(40), `vraceno` DATE, `cas` TIME)");
  ASSERT_EQ(design.Create(connection()), TableDesignCheck::kOk);
  EXPECT_EQ(Columns("výpůjčka"),
            (std::vector<std::string>{"id:4", "Čtenář:7(40)", "vraceno:11", "cas:12"}));
  // The same name again, a bad name, no columns: refused, the database unchanged.
  EXPECT_EQ(design.Create(connection()), TableDesignCheck::kTableExists);
  TableDesign quoted("x` (a INTEGER); DROP TABLE `Výpůjčka");
  quoted.AddColumn("a", "INTEGER", 0);
  EXPECT_EQ(quoted.Create(connection()), TableDesignCheck::kBadTableName);
  TableDesign empty("Prazdna");
  EXPECT_EQ(empty.Create(connection()), TableDesignCheck::kNoColumns);
  EXPECT_FALSE(TableExists("Prazdna"));
  EXPECT_TRUE(TableExists("Výpůjčka"));
  for (TableDesignCheck check : {TableDesignCheck::kTableExists, TableDesignCheck::kBadLength}) {
    EXPECT_STRNE(TableDesign::Message(check), "");
  }
}

TEST_F(DesignsTest, QueryDesignBuildsChecksAndStores) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection(),
                       "CREATE TABLE Kniha (nazev CHAR(60), rok INTEGER); "
                       "CREATE TABLE Autor (jmeno CHAR(40))",
                       &result),
            0);
  QueryDesign design("");
  EXPECT_EQ(design.BuildSelect(), "");
  ASSERT_TRUE(design.AddTable(connection(), "kniha"));
  EXPECT_FALSE(design.AddTable(connection(), "KNIHA"));  // listed already
  EXPECT_FALSE(design.AddTable(connection(), "Chybi"));
  ASSERT_EQ(design.tables()[0].columns, (std::vector<std::string>{"nazev", "rok"}));
  EXPECT_EQ(design.BuildSelect(), "SELECT * FROM `kniha`");
  ASSERT_TRUE(design.AddTable(connection(), "Autor"));
  design.ChooseColumn(0, 1, true);
  design.ChooseColumn(1, 0, true);
  design.ChooseColumn(7, 0, true);  // no such table: nothing
  EXPECT_EQ(design.BuildSelect(), "SELECT `kniha`.`rok`, `Autor`.`jmeno` FROM `kniha`, `Autor`");

  struct Case {
    std::string text;
    int buffer;
    QueryDesignCheck check;
  } cases[] = {
      {"SELECT nazev FROM Kniha", 100, QueryDesignCheck::kOk},
      {"\r\n select * from Kniha", 0, QueryDesignCheck::kOk},
      {"-- knihy\r\n/* vsechny */ SELECT * FROM Kniha", 0, QueryDesignCheck::kOk},
      {"-- jen komentar", 0, QueryDesignCheck::kNotASelect},
      {"/* DELETE */ DELETE FROM Kniha", 0, QueryDesignCheck::kNotASelect},
      {"", 100, QueryDesignCheck::kEmptyText},
      {"   ", 100, QueryDesignCheck::kEmptyText},
      {"DELETE FROM Kniha", 100, QueryDesignCheck::kNotASelect},
      {"SELECT nic FROM Chybi", 100, QueryDesignCheck::kKernelRefused},
      {"SELECT nazev FROM Kniha", 23, QueryDesignCheck::kTooLong},
  };
  for (const Case& c : cases) {
    design.text = c.text;
    EXPECT_EQ(design.Check(connection(), c.buffer), c.check) << c.text;
  }

  design.text = "SELECT nazev FROM Kniha WHERE rok > 1900";
  ASSERT_EQ(design.StoreAs(connection(), "Nove knihy"), QueryDesignCheck::kOk);
  EXPECT_EQ(design.StoreAs(connection(), "NOVE KNIHY"), QueryDesignCheck::kQueryExists);
  EXPECT_EQ(design.StoreAs(connection(), "a`b"), QueryDesignCheck::kBadName);
  design.text = "SELECT x FROM Chybi";
  EXPECT_EQ(design.StoreAs(connection(), "Spatny"), QueryDesignCheck::kKernelRefused);
  DvNumber query = 0;
  EXPECT_NE(ObjectFind(connection(), "Spatny", kDvCategoryQuery, &query), 0);
  // The stored query opens as the kernel reads queries.
  ASSERT_EQ(ObjectFind(connection(), "Nove knihy", kDvCategoryQuery, &query), 0);
  ASSERT_EQ(SqlExecute(connection(), "INSERT INTO Kniha VALUES ('R.U.R.', 1920)", &result), 0);
  DvNumber cursor = 0;
  ASSERT_EQ(QueryCursorOpen(connection(), query, &cursor), 0);
  uint32_t count = 0;
  ASSERT_EQ(RecordCountGet(connection(), cursor, &count), 0);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(CursorClose(connection(), cursor), 0);
}

#ifndef _WIN32
// Without windows no designer can be shown: nothing is accepted and the buffer is kept.
TEST_F(DesignsTest, WithoutWindowsTheExportsAcceptNothing) {
  char buffer[64] = "SELECT 1";
  EXPECT_EQ(DesignQuery(connection(), -1, nullptr, nullptr, buffer, sizeof(buffer), 0), 0);
  EXPECT_STREQ(buffer, "SELECT 1");
  EXPECT_EQ(DesignQuery(connection(), -1, "Novy", nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(DesignTable(connection(), -1, "Nova", nullptr, nullptr, 0, 0), 0);
  // Only new objects, on a connection.
  EXPECT_EQ(DesignQuery(connection(), 5, nullptr, nullptr, buffer, sizeof(buffer), 0), 0);
  EXPECT_EQ(DesignTable(nullptr, -1, "Nova", nullptr, nullptr, 0, 0), 0);
  EXPECT_FALSE(TableExists("Nova"));
}
#endif

}  // namespace
}  // namespace dv::viewed
