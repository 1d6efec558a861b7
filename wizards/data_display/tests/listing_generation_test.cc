// The listing's generation against a kernel server: its SELECT runs in the kernel with the
// query fields' values cited as the connector cites them, and its rights are granted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/data_entry/tests/kernel_checks.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "wizards/data_display/listing_generation.h"
#include "wizards/data_display/listing_rights.h"

namespace dv {
namespace {

// Each test starts with 25 known people, the web role and settings that list three columns with
// their query fields on. GenerateListing turns the settings into a template, Statement extracts
// its SELECT and fills in a visitor's values, and Count runs the result in the kernel. Record
// counts worked out from the inserted data then show whether the conditions select the right
// people.
class ListingGenerationTest : public scratch::ConnectedServerTest {
 protected:
  ListingGenerationTest() : ConnectedServerTest("lg", "App", "listing.") {}

  void SetUp() override {
    ConnectedServerTest::SetUp();
    Exec("CREATE TABLE lide (jmeno CHAR(40), vek INTEGER, narozen DATE)");
    // Person i is 20 + i years old and born in month 1 + i % 12. Odd numbers are Jana and even
    // ones Petr, except 7, whose name carries markup. That leaves 11 of the 12 odd numbers as
    // Jana.
    for (int i = 0; i < 25; ++i) {
      std::string name = i == 7 ? "A&B #1 <script>x</script>" : (i % 2 ? "Jana " : "Petr ") + std::to_string(i);
      Exec(("INSERT INTO lide VALUES (\"" + name + "\", " + std::to_string(20 + i) + ", str2date(\"1." +
            std::to_string(1 + i % 12) + ".1990\"))").c_str());
    }
    // The role must exist before a listing is generated, because generating also grants it the
    // read rights.
    DvNumber role = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
    settings.source_name = "lide";
    settings.source_kind = kSourceTable;
    settings.paging = 10;
    for (auto [name, type] : {std::pair{"jmeno", 2}, {"vek", 4}, {"narozen", 11}}) {
      settings.columns.emplace_back(name, type, 0, 0);
      settings.display.emplace_back(settings.columns.back(), true);
      settings.display.back().query_field = kQueryFieldOn;
    }
  }
  void Exec(const char* sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql, &result), 0) << sql;
  }
  // The connector's statement of the template, with each %?V% cited as the connector
  // cites a value inside a quoted literal (its quotes doubled).
  static std::string Statement(const std::string& text,
                               const std::vector<std::pair<std::string, std::string>>& values) {
    // The search is limited to the block from the statement's heading to the closing tag, so
    // similar lines elsewhere in the template are not taken in.
    size_t from = text.find("SQLStatement: sel_1");
    size_t to = text.find("<%/dvc%>");
    std::string sql;
    // Each statement line starts with "+ ". The next search begins at + 2, just past the line
    // break that opened the match, so the break ending one line can also open the next. "\r\n+
    // SELECT a\r\n+ FROM b\r\n" gives "SELECT a\nFROM b\n".
    for (size_t at = text.find("\r\n+ ", from); at != std::string::npos && at < to;
         at = text.find("\r\n+ ", at + 2)) {
      sql += text.substr(at + 4, text.find("\r\n", at + 2) - at - 4) + "\n";
    }
    return testing_support::CiteQuoted(sql, values);
  }
  int Count(const std::string& sql) { return testing_support::CountRecords(connection(), sql); }

  OutputSettings settings;
};

TEST_F(ListingGenerationTest, QueryFieldsNarrowInTheKernel) {
  GeneratedListing listing;
  DialogAnswer answer = GenerateListing(connection(), settings, "vypis", "http://w/app", &listing);
  ASSERT_TRUE(answer.ok) << answer.message;
  // The link opens the first page: count=10 comes from the paging, and each query field appears
  // with an empty value.
  EXPECT_NE(listing.html.find("?start=0&count=10&jmeno_q=&vek_q=&narozen_q=\">vstoupit</A>"),
            std::string::npos);
  struct Row {
    const char* name;
    const char* age;
    const char* born;
    int records;
  };
  // Age 30 is person 10 alone. The date 1.1.1990 fits persons 0, 12 and 24, all named Petr. Quotes
  // in a name stay part of the searched text, so those rows find nobody, while an age that is not
  // a number adds no condition and lists all 25.
  const Row rows[] = {
      {"", "", "", 25},
      {"Jana", "", "", 11},
      {"", "30", "", 1},
      {"Petr", "", "1.1.1990", 3},
      {"A&B #1 <script>", "", "", 1},
      {"\"); DELETE FROM lide; --", "", "", 0},
      {"x\" OR \"1\"=\"1", "", "", 0},
      {"", "1);DELETE FROM lide;--", "", 25},  // not a number: no condition
  };
  for (const Row& row : rows) {
    std::string sql = Statement(listing.text, {{"jmeno_q", row.name}, {"vek_q", row.age},
                                               {"narozen_q", row.born}});
    EXPECT_EQ(Count(sql), row.records) << row.name << row.age << row.born << "\n" << sql;
  }
  // All 25 records remain, so the DELETE texts among the values were not run as statements.
  EXPECT_EQ(Count("SELECT * FROM lide"), 25);
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  DvNumber role = DV_NO_NUMBER, table = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), kWebUserRole, kDvCategoryRole, &role), 0);
  ASSERT_EQ(ObjectFind(connection(), "lide", kDvCategoryTable, &table), 0);
  ASSERT_EQ(PrivilegeAccess(connection(), role, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_READ, rights),
            0);
  EXPECT_EQ(rights[1], 0x55);
}

TEST_F(ListingGenerationTest, QuerySources) {
  // The comment line, the lower-case select and the three kinds of line end check that the text is
  // still recognised as a SELECT.
  ASSERT_NE(scratch::StoreObject(connection(), "mladi", kDvCategoryQuery,
                                 "-- the young ones\r\nselect jmeno, vek\rFROM lide\nWHERE vek < 30", false),
            DV_NO_NUMBER);
  ASSERT_NE(scratch::StoreObject(connection(), "nejmladsi", kDvCategoryQuery,
                                 "SELECT * FROM mladi WHERE vek < 22", false),
            DV_NO_NUMBER);
  ASSERT_NE(scratch::StoreObject(connection(), "zmena", kDvCategoryQuery, "UPDATE lide SET vek=1",
                                 false),
            DV_NO_NUMBER);
  settings.source_kind = kSourceQuery;
  // SetUp filled the display with table columns that have query fields. One plain column replaces
  // them, so Statement needs no values.
  settings.display.clear();
  settings.display.emplace_back(WizardColumn("jmeno", 2, 0, 0), false);
  struct Row {
    const char* source;
    const char* message;  // null: generated
    int records;
  };
  // Ages below 30 are persons 0 to 9, which makes 10. The second query reads the first and keeps
  // ages 20 and 21, which makes 2.
  const Row rows[] = {
      {"mladi", nullptr, 10},
      {"nejmladsi", nullptr, 2},
      {"zmena", "Dotaz zmena není SQL příkazem SELECT!", 0},
      {"nic", "Dotaz nic neexistuje!", 0},
  };
  for (const Row& row : rows) {
    settings.source_name = row.source;
    GeneratedListing listing;
    DialogAnswer answer = GenerateListing(connection(), settings, "vypis", "http://w/app", &listing);
    if (row.message != nullptr) {
      EXPECT_EQ(answer.message, row.message);
      // A refused source yields no statement to count.
      continue;
    }
    ASSERT_TRUE(answer.ok) << answer.message;
    EXPECT_EQ(Count(Statement(listing.text, {})), row.records) << row.source;
  }
}

}  // namespace
}  // namespace dv
