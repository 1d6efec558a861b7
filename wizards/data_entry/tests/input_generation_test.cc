// The data entry wizard's generation against a kernel server: the insert template's
// statements run in the kernel with posted values cited as the connector cites them, and
// the role gets the rights the insert needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/data_entry/tests/kernel_checks.h"
#include "wizards/data_entry/input_generation.h"
#include "wizards/data_entry/input_mask.h"

namespace dv {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Generates an input page and runs its insert statement against a real kernel server, so the
// stored records prove the template and not just its wording. SetUp creates the sequence, the
// table and the role, then fills the settings as the wizard would. A test calls GenerateInput,
// cuts a statement out of the resulting text, puts posted values into it and executes it.
// Afterwards it queries the table and reads the rights of the role. A test may change the settings
// before generating, as the failure test does.
class InputGenerationTest : public scratch::ConnectedServerTest {
 protected:
  InputGenerationTest() : ConnectedServerTest("ig", "App", "input.") {}

  void SetUp() override {
    ConnectedServerTest::SetUp();
    CreateInputMaskTable();
    // The sequence has to exist before the table, because the default of id000 refers to it.
    Exec("CREATE SEQUENCE zbozi_seq START WITH 0 INCREMENT BY 1 NOMINVALUE NOMAXVALUE CYCLE "
         "CACHE 20");
    Exec("CREATE TABLE zbozi (nazev CHAR(40), cena INTEGER, vaha REAL, den DATE, ok BOOLEAN, "
         "id000 INTEGER DEFAULT zbozi_seq.NEXTVAL)");
    // GenerateInput is not told about this role. Its number is kept so that the test can read
    // afterwards which rights the role has received.
    ASSERT_EQ(ObjectCreate(connection(), "Web_user", kDvCategoryRole, &role_), 0);
    settings.table_name = "zbozi";
    for (auto [name, type] : {std::pair{"nazev", 7}, {"cena", 4}, {"vaha", 6}, {"den", 11},
                              {"ok", 1}, {"id000", 4}}) {
      settings.columns.emplace_back(name, type, type == 7 ? 40 : 0, type == 7 ? 40 : 0);
      // The key stays among the columns but gets no field, since its value comes from the sequence
      // and not from the form.
      if (std::string(name) != "id000") {
        settings.fields.push_back(NewFormField(settings.columns.back(), settings.fields));
      }
    }
    settings.show_inserted = 1;
    settings.key_column = "id000";
    settings.sequence_name = "zbozi_seq";
    settings.another_record = 1;
  }
  void TearDown() override {
    ReleaseInputMaskTable();
    ConnectedServerTest::TearDown();
  }
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
  }
  int Count(const std::string& sql) { return testing_support::CountRecords(connection(), sql); }
  // The lines of one connector statement, with each %?E% replaced by the posted value
  // inside its quoted literal (quotes doubled), and an absent field by nothing.
  static std::string Statement(const std::string& text, const char* name, const Values& values) {
    // An unknown name leaves from at npos. The search below then finds nothing, and the statement
    // comes out empty.
    size_t from = text.find(std::string("SQLStatement: ") + name);
    std::string sql;
    for (size_t at = text.find("\r\n+ ", from); at != std::string::npos;
         at = text.find("\r\n+ ", at + 2)) {
      // The nearest heading at or before this line must be the one found above. Another heading
      // means that the line already belongs to the next statement.
      if (text.rfind("SQLStatement: ", at) != from) break;
      // The four characters of "\r\n+ " are skipped and the rest is taken up to the next line end.
      // That search starts at at + 2 so that it does not find the line end it is standing on.
      sql += text.substr(at + 4, text.find("\r\n", at + 2) - at - 4) + "\n";
    }
    return testing_support::CiteQuoted(sql, values);
  }

  DvNumber role_ = DV_NO_NUMBER;
  InputSettings settings;
};

TEST_F(InputGenerationTest, PostedValuesAreStoredAsTextOrNull) {
  GeneratedInput input;
  DialogAnswer answer = GenerateInput(connection(), settings, "vstup", "http://w/app", &input);
  ASSERT_TRUE(answer.ok) << answer.message;
  // The page in html carries the address given to GenerateInput, while the template in text keeps
  // a placeholder in its place.
  EXPECT_NE(input.html.find("ACTION=\"http://w/app/`vstup`.htd\""), std::string::npos);
  EXPECT_NE(input.text.find("ACTION=\"<%dv_url%>/`vstup`.htd\""), std::string::npos);
  struct Row {
    Values posted;
    const char* check;  // the stored record matches this condition; null: refused
  };
  // An empty, absent or "NULL" value is stored as NULL, except in the BOOLEAN column, where empty
  // means false and a text such as "dummy" means true. Dates are read day first, so 1/2/2020 is 1
  // February. 31.2.2020 is refused as no real day, while 29/2/2000 passes because 2000 was a leap
  // year.
  const Row rows[] = {
      {{{"nazev", "a\"b';--"}, {"cena", "12"}, {"vaha", "1.5"}, {"den", "31.12.1999"}, {"ok", "dummy"}},
       "nazev=\"a\"\"b';--\" AND cena=12 AND vaha=1.5 AND den=str2date(\"31.12.1999\") AND ok"},
      {{{"nazev", ""}, {"cena", ""}, {"vaha", "NULL"}, {"den", "NULL"}, {"ok", ""}},
       "nazev IS NULL AND cena IS NULL AND vaha IS NULL AND den IS NULL AND NOT ok"},
      {{{"nazev", "<script>x</script>"}, {"den", "1/2/2020"}},
       "nazev=\"<script>x</script>\" AND cena IS NULL AND den=str2date(\"1.2.2020\")"},
      // Texts that are no value of the column's type are refused, never stored as NULL.
      {{{"nazev", "x"}, {"cena", "1);DELETE FROM zbozi;--"}}, nullptr},
      {{{"nazev", "x"}, {"cena", "(SELECT COUNT(*) FROM zbozi)"}}, nullptr},
      {{{"nazev", "x"}, {"den", "31.2.2020"}}, nullptr},
      {{{"nazev", "x"}, {"vaha", "1,5e"}}, nullptr},
      // Numbers as the form's checks accept them.
      // Numbers as the form sends them (the value it read).
      {{{"cena", "-12"}, {"vaha", "0.5"}}, "cena=-12 AND vaha=0.5"},
      {{{"den", "29/2/2000"}}, "den=str2date(\"29.2.2000\")"},
  };
  int stored = 0;
  for (const Row& row : rows) {
    std::string insert = Statement(input.text, "ins_1", row.posted);
    uint32_t result = 0;
    if (row.check == nullptr) {
      // The kernel itself has to refuse the statement. The row is not added to stored, so the
      // total at the end also shows that it left no record behind.
      EXPECT_NE(SqlExecute(connection(), insert.c_str(), &result), 0) << insert;
      continue;
    }
    ASSERT_EQ(SqlExecute(connection(), insert.c_str(), &result), 0) << insert;
    ++stored;
    // Earlier records stay in the table, so a result of exactly one shows that the template's own
    // query finds the record just inserted.
    EXPECT_EQ(Count(Statement(input.text, "record", {})), 1) << row.check;
    // CURRVAL is the key drawn by the insert above, which ties the condition to this record and
    // not to a similar earlier one.
    EXPECT_EQ(Count(std::string("SELECT * FROM zbozi WHERE id000=zbozi_seq.CURRVAL AND ") + row.check),
              1)
        << row.check;
  }
  // Five of the nine rows are accepted, so five records are expected.
  EXPECT_EQ(Count("SELECT * FROM zbozi"), stored);

  DvNumber table = DV_NO_NUMBER, sequence = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), "zbozi", kDvCategoryTable, &table), 0);
  ASSERT_EQ(ObjectFind(connection(), "zbozi_seq", kDvCategorySequence, &sequence), 0);
  uint8_t records[DV_RIGHTS_RECORD] = {}, use[DV_RIGHTS_RECORD] = {};
  ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, table, DV_RIGHTS_ALL_RECORDS,
                            DV_ACCESS_READ, records),
            0);
  // The right to a sequence is read from its own record in table 1, unlike the table's rights
  // above, which are asked for all records at once.
  ASSERT_EQ(PrivilegeAccess(connection(), role_, kDvCategoryRole, 1, sequence, DV_ACCESS_READ, use),
            0);
  // The mask picks out a single right, so other rights in the same byte do not disturb the check.
  EXPECT_EQ(records[0] & DV_RIGHT_INSERT, DV_RIGHT_INSERT);
  EXPECT_EQ(records[1], 0x55);
  EXPECT_EQ(use[0] & DV_RIGHT_USE, DV_RIGHT_USE);
}

TEST_F(InputGenerationTest, FailuresOfConditionsAndRights) {
  // Field 1 is cena. Its condition ends after the operator, so it cannot be parsed and generation
  // stops with the syntax message.
  settings.fields[1].condition = "this +";
  GeneratedInput input;
  EXPECT_EQ(GenerateInput(connection(), settings, "vstup", "http://w/app", &input).message,
            "Syntaktická chyba v podmínce.");
  // The condition is emptied first, otherwise the syntax error would be reported again and the
  // rights would never be reached.
  settings.fields[1].condition.clear();
  // No sequence of this name exists. The message still names the table, because the rights for the
  // insert are reported as one step.
  settings.sequence_name = "zadna";
  EXPECT_EQ(GenerateInput(connection(), settings, "vstup", "http://w/app", &input).message,
            "Nelze nastavit práva k tabulce zbozi!");
}

}  // namespace
}  // namespace dv
