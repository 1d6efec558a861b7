// The data entry wizard's page rules against a kernel server: the table choice and its
// mark, the columns of a newly chosen table with the fields that have none dropped, the
// field order, the look, and the key column of the page after an insert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/data_entry/input_mask.h"
#include "wizards/data_entry/input_pages.h"
#include "wizards/data_entry/tests/kernel_checks.h"

namespace dv {
namespace {

// Drives the rules behind the wizard's pages directly, without any windows: each test fills a
// choice as the page would and calls the function behind its button. The settings object carries
// the result from page to page, from the table name through the columns and fields to the key and
// its sequence. Next to it there is one shared mark, telling that the table has changed, which the
// table page sets and the column listing clears. The kernel server supplies real tables, so column
// types, defaults and newly made keys are the server's own.
class InputPagesTest : public scratch::ConnectedServerTest {
 protected:
  InputPagesTest() : ConnectedServerTest("ip", "App", "pages.") {}
  void SetUp() override {
    ConnectedServerTest::SetUp();
    CreateInputMaskTable();
    // The mark lives outside the settings and outlasts a test, so it is reset here and again in
    // TearDown.
    SetInputTableChanged(false);
    Exec("CREATE SEQUENCE zbozi_seq START WITH 0 INCREMENT BY 1 NOMINVALUE NOMAXVALUE CYCLE "
         "CACHE 20");
    // The columns are chosen for the cases below: mixed case in the names, a BLOB that is not
    // offered, a key fed by the sequence, and pocet, whose default is a plain constant.
    Exec("CREATE TABLE Zbozi (Nazev CHAR(40), cena INTEGER, foto BLOB, den DATE, "
         "id000 INTEGER DEFAULT zbozi_seq.NEXTVAL, pocet INTEGER DEFAULT 0)");
    // Shares nazev with Zbozi in name and type and cena in name alone, and has no key column yet.
    Exec("CREATE TABLE sklad (nazev CHAR(40), cena REAL, misto INTEGER)");
  }
  void TearDown() override {
    ReleaseInputMaskTable();
    SetInputTableChanged(false);
    ConnectedServerTest::TearDown();
  }
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
  }
  static std::string Columns(const InputSettings& s) {
    std::string out;
    for (const WizardColumn& c : s.columns) {
      out += c.name + ":" + std::to_string(c.type) + "/" + std::to_string(c.max_length) + " ";
    }
    return out;
  }
  static std::string Fields(const InputSettings& s) {
    std::string out;
    for (const FWI_selcol& f : s.fields) out += f.name + " ";
    return out;
  }
};

TEST_F(InputPagesTest, TheTablePageAcceptsRefusesAndMarksAChange) {
  struct Row {
    const char* stored;
    bool create_new;
    const char* new_name;
    const char* selected;
    bool designed;  // the designer made the table
    bool mark_before;
    // expected
    const char* message;  // "" when accepted
    int focus;
    bool stay;
    const char* table_after;
    bool mark_after;
  };
  // Names are compared without regard to case: "ZBOZI" is the stored table, which keeps its
  // spelling and is not marked as changed, and "SKLAD" counts as used because "sklad" is listed.
  // When the designer makes no table, the answer is still ok, but stay is true and the stored name
  // does not change.
  const Row rows[] = {
      {"", false, "", "Zbozi", false, false, "", 0, false, "Zbozi", true},
      {"zbozi", false, "", "ZBOZI", false, true, "", 0, false, "zbozi", false},  // same table
      {"zbozi", false, "", "sklad", false, false, "", 0, false, "sklad", true},
      // The mark is cleared at the start of Next, a refused Next included.
      {"zbozi", false, "", "", false, true, "Vyberte tabulku, do které budou ukládány údaje.",
       kInputTableCombo, false, "zbozi", false},
      {"zbozi", true, "", "", true, true, "Zadejte jméno nové tabulky.", kInputNewTableEdit,
       false, "zbozi", false},
      {"", true, "SKLAD", "", true, false, "Jméno nové tabulky je už použito. Zadejte jiné jméno.",
       kInputNewTableEdit, false, "", false},
      {"", true, "nova", "", false, false, "", 0, true, "", false},  // the designer made none
      {"zbozi", true, "nova", "", true, false, "", 0, false, "nova", true},
  };
  for (const Row& row : rows) {
    InputSettings s;
    s.table_name = row.stored;
    SetInputTableChanged(row.mark_before);
    InputTableChoice choice;
    choice.create_new = row.create_new;
    choice.new_name = row.new_name;
    choice.selected = row.selected;
    choice.listed = {"sklad", "Zbozi"};
    std::string designed;
    bool stay = false;
    DialogAnswer answer = InputTablePageNext(
        s, choice,
        [&](const std::string& name) {
          // Stands in for the table designer: it records the name it was given and reports whether
          // a table was made.
          designed = name;
          return row.designed;
        },
        &stay);
    std::string label = std::string(row.stored) + "|" + row.new_name + "|" + row.selected;
    EXPECT_EQ(answer.message, row.message) << label;
    EXPECT_EQ(answer.ok, row.message[0] == '\0') << label;
    EXPECT_EQ(answer.focus, row.focus) << label;
    EXPECT_EQ(stay, row.stay) << label;
    EXPECT_EQ(s.table_name, row.table_after) << label;
    EXPECT_EQ(InputTableChanged(), row.mark_after) << label;
    // For a refused name the designer is not expected to have run, so the recorded name is
    // compared for accepted rows.
    if (row.create_new && answer.ok) {
      EXPECT_EQ(designed, row.new_name) << label;
    }
  }
}

TEST_F(InputPagesTest, ANewTableListsItsColumnsAndDropsFieldsWithoutOne) {
  InputSettings s;
  s.table_name = "Zbozi";
  ASSERT_TRUE(ListInputColumns(connection(), s).ok);
  // Lower-case names; the BLOB column is not listed; string lengths kept.
  EXPECT_EQ(Columns(s), "nazev:7/40 cena:4/0 den:11/0 id000:4/0 pocet:4/0 ");
  // The flags go by position in the listed columns, where foto is missing: nazev, cena, den,
  // id000, pocet. The list has four flags for five columns, and pocet, which has none, counts as
  // unchecked.
  ASSERT_TRUE(InputColumnsPageNext(s, {true, true, false, true}).ok);
  EXPECT_EQ(Fields(s), "nazev cena id000 ");
  s.fields[0].label = "Název zboží";
  // Unchecking drops a field, checking again makes a fresh one at the end.
  ASSERT_TRUE(InputColumnsPageNext(s, {true, false, false, true}).ok);
  ASSERT_TRUE(InputColumnsPageNext(s, {true, true, false, true}).ok);
  EXPECT_EQ(Fields(s), "nazev id000 cena ");
  EXPECT_EQ(s.fields[0].label, "Název zboží");
  // An empty flag list unchecks every column. The page is refused, yet the fields are already
  // gone, so a refusal here does not restore the earlier selection.
  DialogAnswer none = InputColumnsPageNext(s, {});
  EXPECT_EQ(none.message, "Vyberte aspoň jeden sloupec tabulky.");
  EXPECT_TRUE(s.fields.empty());
  // Builds the three fields again, so that the change of table below has something to drop.
  ASSERT_TRUE(InputColumnsPageNext(s, {true, true, false, true}).ok);

  // Another table: the field whose column it has (same name and type) stays with its
  // properties; "cena" (REAL there) and "id000" go.
  s.fields[0].label = "Název";
  s.table_name = "sklad";
  // The table name is changed here without going through InputTablePageNext, so the mark has to be
  // set by hand.
  SetInputTableChanged(true);
  ASSERT_TRUE(ListInputColumns(connection(), s).ok);
  EXPECT_FALSE(InputTableChanged());
  // nazev is CHAR in both tables and keeps its label. cena is INTEGER in one and REAL in the
  // other, so it is treated as a different column.
  EXPECT_EQ(Fields(s), "nazev ");
  EXPECT_EQ(s.fields[0].label, "Název");

  s.table_name = "chybi";
  DialogAnswer missing = ListInputColumns(connection(), s);
  EXPECT_EQ(missing.message, "Databázová tabulka `chybi` neexistuje!");
  EXPECT_EQ(missing.icon, MessageIcon::kError);
}

TEST_F(InputPagesTest, FieldOrderButtonsSwapsAndDrops) {
  struct ButtonRow {
    int focused, count;
    bool up, down, properties;
  };
  // Up needs a row above and down a row below, so a single row allows just its properties. A focus
  // of -1, or one equal to the count, means that no row is chosen and all three buttons are off.
  const ButtonRow buttons[] = {{-1, 3, false, false, false}, {0, 3, false, true, true},
                               {1, 3, true, true, true},     {2, 3, true, false, true},
                               {0, 1, false, false, true},   {3, 3, false, false, false}};
  for (const ButtonRow& b : buttons) {
    FieldOrderButtons got = FieldOrderButtonsFor(b.focused, b.count);
    EXPECT_EQ(got.up, b.up) << b.focused;
    EXPECT_EQ(got.down, b.down) << b.focused;
    EXPECT_EQ(got.properties, b.properties) << b.focused;
  }
  // Each move starts from a fresh a b c d, so one row's result does not depend on the rows before
  // it.
  auto list = [] {
    InputSettings s;
    for (const char* name : {"a", "b", "c", "d"}) {
      s.columns.emplace_back(name, 4, 0, 0);
      s.fields.push_back(NewFormField(s.columns.back(), s.fields));
    }
    return s;
  };
  struct Move {
    bool drop;
    int from, to;  // swap: the step
    int landed;
    const char* order;
  };
  // A swap beyond either end changes nothing and returns the old row, as with d moved down from 3.
  // A drop takes the final position: a dropped from 0 to 2 gives b c a d. A target past the end
  // means the last row, so b dropped at 4 lands on 3.
  const Move moves[] = {
      {false, 1, -1, 0, "b a c d "}, {false, 0, -1, 0, "a b c d "}, {false, 3, 1, 3, "a b c d "},
      {false, 2, 1, 3, "a b d c "},  {true, 0, 2, 2, "b c a d "},   {true, 3, 0, 0, "d a b c "},
      {true, 1, 4, 3, "a c d b "},   {true, 3, 9, 3, "a b c d "},   {true, 2, 2, 2, "a b c d "},
  };
  for (const Move& m : moves) {
    InputSettings s = list();
    // The last argument has two meanings: a target row for a drop, but a step of -1 or 1 for a
    // swap.
    int landed = m.drop ? DropFieldRow(s.fields, m.from, m.to) : SwapFieldRows(s.fields, m.from, m.to);
    EXPECT_EQ(landed, m.landed) << m.drop << m.from << m.to;
    EXPECT_EQ(Fields(s), m.order) << m.drop << m.from << m.to;
  }
  InputSettings s = list();
  // The stored number is the reverse of the flag: false gives layout 1 and true gives layout 0.
  InputLayoutPageNext(s, false, "Objednávka");
  EXPECT_EQ(s.layout, 1);
  EXPECT_EQ(s.title, "Objednávka");
  // An empty title is accepted and replaces the earlier one.
  InputLayoutPageNext(s, true, "");
  EXPECT_EQ(s.layout, 0);
  EXPECT_EQ(s.title, "");
}

TEST_F(InputPagesTest, TheKeyColumnPageFindsOrMakesTheKey) {
  InputSettings s;
  s.table_name = "Zbozi";
  InputKeyChoice existing;
  existing.another_record = true;
  existing.combo_enabled = true;
  // The column is found whatever the case of its name. The sequence name is taken from the
  // column's default in the kernel and comes back in upper case.
  existing.key_column = "Id000";
  ASSERT_TRUE(InputKeyColumnPageFinish(connection(), s, existing).ok);
  EXPECT_EQ(s.show_inserted, 1);
  EXPECT_EQ(s.another_record, 1);
  EXPECT_EQ(s.sequence_name, "ZBOZI_SEQ");

  InputKeyChoice unsuitable = existing;
  // pocet has the default 0 and no sequence behind it, so the key of a new record could not be
  // found afterwards. The refusal also resets show_inserted, which the successful call above had
  // set to 1.
  unsuitable.key_column = "pocet";
  DialogAnswer refused = InputKeyColumnPageFinish(connection(), s, unsuitable);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("pocet"), std::string::npos) << refused.message;
  EXPECT_EQ(s.show_inserted, 0);

  // With neither an existing key nor a new one on offer, the page still finishes, but without
  // showing the inserted record. another_record falls back to 0 with it.
  InputKeyChoice plain;
  plain.combo_enabled = false;
  plain.new_key_enabled = false;
  ASSERT_TRUE(InputKeyColumnPageFinish(connection(), s, plain).ok);
  EXPECT_EQ(s.show_inserted, 0);
  EXPECT_EQ(s.another_record, 0);

  s.table_name = "sklad";
  InputKeyChoice fresh;
  fresh.new_key_enabled = true;
  // Asks for a new key in sklad, which has none. The wizard makes up both names, id000 for the
  // column and sklad_seq000 for the sequence, and stores them in the settings.
  fresh.new_key_checked = true;
  ASSERT_TRUE(InputKeyColumnPageFinish(connection(), s, fresh).ok);
  EXPECT_EQ(s.show_inserted, 1);
  EXPECT_EQ(s.key_column, "id000");
  EXPECT_EQ(s.sequence_name, "sklad_seq000");
  // The settings alone would not prove that the table was altered, so the new column is looked up
  // in the server's own list of columns.
  EXPECT_EQ(testing_support::CountRecords(
                connection(), "SELECT * FROM _iv_table_columns WHERE table_name=\"sklad\" AND "
                              "column_name=\"id000\""),
            1);
}

}  // namespace
}  // namespace dv
