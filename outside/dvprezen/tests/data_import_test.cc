// RunDataImport against a scratch server: the description object, quoted fields and
// separators, kinds of columns, and a bad record that rolls the whole import back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "dvprezen.h"
#include "server_fixture.h"

namespace dvtest {
namespace {

class DataImportTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    Sql("CREATE TABLE stock (item CHAR(40) PRIMARY KEY, qty INTEGER, price MONEY, added DATE)");
  }

  // Writes `csv` to a scratch file and imports it with the description `description`.
  int Import(const std::string& description, const std::string& csv) {
    static int number = 0;
    std::string name = "imp" + std::to_string(++number);
    DvNumber object = PutProgram(name.c_str(), description);
    std::string file = ScratchPath(name + ".csv");
    std::ofstream(file, std::ios::binary) << csv;
    return RunDataImport(connection(), object, file.c_str(), -1, "", -1, -1, -1, 0, 1);
  }

  std::string LastErrorText() {
    char text[512] = {};
    // Without a text the buffer holds "", which is what is shown.
    (void)ErrorTextGet(connection(), ErrorNumberGet(connection()), text, sizeof(text));
    return text;
  }
};

TEST_F(DataImportTest, ImportsQuotedFieldsWithAHeaderLine) {
  ASSERT_NE(Import("table = stock\ncolumns = item, qty, price, added\nheader = yes\n",
                   "item,qty,price,added\r\n"
                   "\"nail, steel\",10,\"1,50\",27.12.1995\r\n"
                   "\"say \"\"hi\"\"\",2,3.25,\r\n"
                   "\"x'); DROP TABLE stock; --\",3,,\r\n"),
            0)
      << LastErrorText();
  EXPECT_EQ(CountRows("stock"), 3);
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE qty = 10"), "nail, steel");
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE qty = 2"), "say \"hi\"");
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE qty = 3"), "x'); DROP TABLE stock; --");
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE price = 1.5"), "nail, steel");
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE price IS NULL"), "x'); DROP TABLE stock; --");
}

TEST_F(DataImportTest, TheSeparatorComesFromTheDescription) {
  ASSERT_NE(
      Import("table = stock\ncolumns = qty, item\nseparator = semicolon\n", "1;a,b\n2;\"c;d\"\n"),
      0)
      << LastErrorText();
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE qty = 1"), "a,b");
  EXPECT_EQ(FirstText("SELECT item FROM stock WHERE qty = 2"), "c;d");
}

TEST_F(DataImportTest, ABadRecordRollsTheWholeImportBack) {
  const struct {
    const char* csv;
    const char* message;  // a part of the kernel's last error text
  } kCases[] = {
      {"a,1\nb,2\nc,three\n", "line 3"},          // not an Integer
      {"a,1\nb,2\nc\n", "line 3: 1 fields"},      // too few fields
      {"a,1\nb,2\n\"c,3\n", "no closing quote"},  // malformed quoting
      {"a,1\nb,2\na,3\n", "line 3"},              // the primary key refuses
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.csv);
    EXPECT_EQ(Import("table = stock\ncolumns = item, qty\n", c.csv), 0);
    EXPECT_NE(ErrorNumberGet(connection()), 0);
    EXPECT_NE(LastErrorText().find(c.message), std::string::npos) << LastErrorText();
    EXPECT_EQ(CountRows("stock"), 0);
  }
}

TEST_F(DataImportTest, InsideTheCallersTransactionTheCallerDecides) {
  const std::string description = "table = stock\ncolumns = item, qty\n";
  ASSERT_EQ(TransactionStart(connection()), 0);
  ASSERT_NE(Import(description, "a,1\nb,2\n"), 0) << LastErrorText();
  EXPECT_EQ(CountRows("stock"), 2);
  ASSERT_EQ(TransactionRollback(connection()), 0);  // the import did not commit it
  EXPECT_EQ(CountRows("stock"), 0);
  // A failing import rolls the caller's transaction back, the caller's own rows with it.
  ASSERT_EQ(TransactionStart(connection()), 0);
  Sql("INSERT INTO stock (item, qty) VALUES ('mine', 9)");
  EXPECT_EQ(Import(description, "a,1\nb,x\n"), 0);
  EXPECT_EQ(CountRows("stock"), 0);
  EXPECT_NE(TransactionCommit(connection()), 0);  // nothing is open any more
}

TEST_F(DataImportTest, DescriptionsAndFilesThatCannotBeUsed) {
  const struct {
    const char* description;
    const char* message;
  } kCases[] = {
      {"table = nosuch\ncolumns = a\n", "does not exist"},
      {"table = stock\ncolumns = item, nosuch\n", "no column nosuch"},
      {"table = stock; DROP TABLE stock\ncolumns = item\n", "not a plain name"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Import(c.description, "a\n"), 0) << c.description;
    EXPECT_NE(LastErrorText().find(c.message), std::string::npos) << LastErrorText();
  }
  DvNumber object = PutProgram("plain", "table = stock\ncolumns = item\n");
  EXPECT_EQ(RunDataImport(connection(), object, ScratchPath("absent.csv").c_str(), -1, "", -1, -1,
                          -1, 0, 1),
            0);
  EXPECT_NE(LastErrorText().find("cannot be read"), std::string::npos);
  EXPECT_EQ(CountRows("stock"), 0);
}

}  // namespace
}  // namespace dvtest
