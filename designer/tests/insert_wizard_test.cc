// The INSERT wizard's rules: the quote rule and the form-variable references of its values,
// the checks of each page, the Finish steps, and the statement with its new attributes run
// against a real server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/value_kind.h"

#include "designer/connector.h"
#include "designer/insert_statement.h"
#include "designer/insert_wizard_state.h"
#include "designer/sql_statement_component.h"
#include "designer_test_support.h"
#include "kernel_fixture.h"

namespace dv {
namespace {

TEST(InsertWizardValuesTest, QuotesAndReferences) {
  EXPECT_EQ(InsertQuoteOf("String"), '"');
  EXPECT_EQ(InsertQuoteOf("CSIString"), '"');
  EXPECT_EQ(InsertQuoteOf("Text"), '"');
  EXPECT_EQ(InsertQuoteOf("Char"), '\'');
  EXPECT_EQ(InsertQuoteOf("char"), '\0');  // compared exactly
  EXPECT_EQ(InsertQuoteOf("Integer"), '\0');
  EXPECT_STREQ(InsertTypeName(45), "TinyInt");
  EXPECT_STREQ(InsertTypeName(46), "BigInt");
  EXPECT_STREQ(InsertTypeName(23), "unknown");
  EXPECT_STREQ(InsertTypeName(255), "unknown");
  EXPECT_STREQ(InsertTypeName(-1), "unknown");

  struct Case {
    std::string name, type, double_click;
  } clicks[] = {
      {"x", "Char", "'%x%'"},
      {"x", "String", "\"%x%\""},
      {"x", "Integer", ":<x"},
      {"jméno", "Date", ":<jméno"},
      {"abcdefghijklmnopqr", "Integer", ":<abcdefghijklmnopqr"},    // 18 bytes
      {"abcdefghijklmnopqrs", "Integer", "'%abcdefghijklmnopqrs%'"},  // too long for :<
      {"x", "", "%x%"},
  };
  for (const Case& item : clicks) {
    SCOPED_TRACE(item.name + " " + item.type);
    EXPECT_EQ(FormVariableValue(item.name, item.type), item.double_click);
  }

  struct Requote {
    std::string text, type, after;
  } requotes[] = {
      {"%x%", "Char", "'%x%'"},       {"%x%", "Text", "\"%x%\""},  {"%x%", "Integer", ":<x"},
      {"%x%+1", "Integer", "%x%+1"},  {"%x% a", "Char", "'%x% a'"}, {"5", "Char", "5"},
      {"%9x%", "Char", "%9x%"},       {"'%x%'", "Integer", "'%x%'"},
  };
  for (const Requote& item : requotes) {
    SCOPED_TRACE(item.text + " " + item.type);
    EXPECT_EQ(RequoteForRow(item.text, item.type), item.after);
  }
}

// Every typed value of page 134: kept (its first 64 bytes) or refused with the warning,
// leaving the attribute's earlier value.
TEST(InsertWizardValuesTest, TypedValues) {
  const std::string long_value = "'" + std::string(70, 'v') + "'";
  const std::string czech_cut = std::string(63, 'a') + "č";  // 65 bytes: the letter goes whole
  struct Case {
    std::string typed;
    bool accepted;
    std::string stored;
  } cases[] = {
      {"", false, "old"},
      {"   ", false, "old"},
      {"5", true, "5"},
      {"=", true, "="},
      {"[", true, "["},
      {"%", true, "%"},
      {"50 % 3", true, "50 % 3"},
      {"%x%", false, "old"},
      {"1+%x%", false, "old"},
      {"'%x%'", true, "'%x%'"},
      {"\"a\"\"%x%\"", true, "\"a\"\"%x%\""},
      {"'it''s' || %x%", false, "old"},
      {"`%x%`", false, "old"},
      {":<x", true, ":<x"},
      {"'Žluťoučký kůň'", true, "'Žluťoučký kůň'"},
      {long_value, true, long_value.substr(0, 64)},
      {czech_cut, true, std::string(63, 'a')},
  };
  Connector connector;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.typed);
    dvtest::RecordingPresentation presentation;
    InsertWizardState state(connector);
    state.selected().push_back({"a", "old", "Char"});
    bool typed = item.typed.find_first_not_of(' ') != std::string::npos;
    EXPECT_EQ(state.CanSetValue(0, item.typed), typed);
    EXPECT_EQ(state.SetValue(nullptr, 0, item.typed), item.accepted);
    EXPECT_EQ(state.selected()[0].value, item.stored);
    EXPECT_EQ(presentation.messages.size(), item.accepted || !typed ? 0u : 1u);
  }
  InsertWizardState state(connector);
  EXPECT_FALSE(state.CanSetValue(0, "5"));  // no row
  state.selected().push_back({"a", "1", "Char"});
  state.selected().push_back({"b", "", "Integer"});
  dvtest::RecordingPresentation presentation;
  EXPECT_FALSE(state.CheckValues(nullptr));
  EXPECT_EQ(presentation.messages.back(), "Návrhář - chyba: Zadejte hodnoty všech atributů.");
  ASSERT_TRUE(state.SetValue(nullptr, 1, "2"));
  EXPECT_TRUE(state.CheckValues(nullptr));
}

TEST(InsertWizardTableTest, NextOnTheTablePage) {
  const std::vector<std::string> tables = {"Orders2", "orders", "Zboží"};
  struct Case {
    int selected;
    bool create_new;
    std::string typed;
    std::vector<std::string> made;  // the tables after the designer ran
    TablePageResult result;
    std::string table;
    std::string message;
  } cases[] = {
      {1, false, "", {}, TablePageResult::kAccepted, "orders", ""},
      {-1, false, "orders", {}, TablePageResult::kWarning, "",
       "Vyberte tabulku, ve které bude příkaz INSERT vytvářet nový záznam."},
      {-1, true, "", {}, TablePageResult::kWarning, "", "Zadejte jméno nové tabulky."},
      {-1, true, "  ", {}, TablePageResult::kWarning, "", "Zadejte jméno nové tabulky."},
      {-1, true, "ORDERS", {}, TablePageResult::kWarning, "",
       "Jméno nové tabulky je už použito. Zadejte jiné jméno."},
      {-1, true, "zboží", {}, TablePageResult::kWarning, "",
       "Jméno nové tabulky je už použito. Zadejte jiné jméno."},
      {2, true, "nová", {}, TablePageResult::kWarning, "",
       "Jméno nové tabulky je už použito. Zadejte jiné jméno."},
      {-1, true, "Order", {"Order"}, TablePageResult::kAccepted, "Order", ""},  // no prefix
      {-1, true, "nová", {"NOVÁ"}, TablePageResult::kAccepted, "NOVÁ", ""},
      {-1, true, "nová", {"jiná"}, TablePageResult::kNotMade, "", ""},
      {-1, true, std::string(40, 't'), {std::string(31, 't')}, TablePageResult::kAccepted,
       std::string(31, 't'), ""},
  };
  Connector connector;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.typed);
    dvtest::RecordingPresentation presentation;
    InsertWizardState state(connector);
    std::vector<std::string> designed;
    auto designer = [&](const std::string& name) {
      designed.push_back(name);
      std::vector<std::string> after = tables;
      after.insert(after.end(), item.made.begin(), item.made.end());
      return after;
    };
    EXPECT_EQ(state.AcceptTable(nullptr, tables, item.selected, item.create_new, item.typed,
                                designer),
              item.result);
    EXPECT_EQ(state.table(), item.table);
    EXPECT_EQ(designed.size(), item.message.empty() && item.create_new ? 1u : 0u);
    if (item.message.empty()) {
      EXPECT_TRUE(presentation.messages.empty());
    } else {
      ASSERT_EQ(presentation.messages.size(), 1u);
      EXPECT_EQ(presentation.messages[0], "Návrhář - chyba: " + item.message);
    }
  }
  EXPECT_EQ(InsertWizardState::TableIndex(tables, "ORDERS"), 1);
  EXPECT_EQ(InsertWizardState::TableIndex(tables, "Order"), -1);
}

// A state over table t with attributes a (Char), b (Integer), d (Date) and t (Time).
class ReadBackTest : public ::testing::Test {
 protected:
  ReadBackTest() : state(connector) {
    state.set_table("t");
    state.attributes() = {{"a", "", "Char"}, {"b", "", "Integer"}, {"d", "", "Date"},
                          {"tm", "", "Time"}};
    EXPECT_TRUE(state.SelectAttributes(nullptr, {0, 1}));
  }
  Connector connector;
  InsertWizardState state;
  dvtest::RecordingPresentation presentation;
};

TEST_F(ReadBackTest, NewAttributeNames) {
  struct Case {
    std::string name;
    int result;
    std::string message;
  } cases[] = {
      {"", 0, "Název atributu není zadán."},
      {std::string(31, 'n'), 1, ""},
      {std::string(32, 'n'), 0, "Příliš dlouhý název atributu."},
      {"čččččččččččččččč", 0, "Příliš dlouhý název atributu."},  // 16 letters, 32 bytes
      {"čččččččččččččččx", 1, ""},  // 31 bytes
      {"x`y", 0, "Název atributu nesmí obsahovat znak `."},
      {"A", 0, "V tabulce už existuje stejně pojmenovaný atribut.\nZvolte jiný název."},
      {"TM", 0, "V tabulce už existuje stejně pojmenovaný atribut.\nZvolte jiný název."},
      {"datum vložení", 1, ""},
      {"Čas", 1, ""},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    presentation.messages.clear();
    EXPECT_EQ(state.CheckNewAttributeName(nullptr, item.name), item.result);
    if (item.result == 1) {
      EXPECT_TRUE(presentation.messages.empty());
    } else {
      ASSERT_EQ(presentation.messages.size(), 1u);
      EXPECT_EQ(presentation.messages[0], "Návrhář - chyba: " + item.message);
    }
  }
}

TEST_F(ReadBackTest, FinishSteps) {
  EXPECT_EQ(state.DateAttributes(), std::vector<std::string>{"d"});
  EXPECT_EQ(state.TimeAttributes(), std::vector<std::string>{"tm"});
  auto* named = new SQLStatementComponent();
  named->result_name = "taken";
  connector.components().Add(named);
  struct Case {
    ReadBackInput input;
    bool finished;
    ReadBackField clear;
    std::string message;
    std::string date, time;
    bool new_date, new_time;
  } cases[] = {
      {{true, "", 0, "", 0, ""}, false, ReadBackField::kNone,
       "Zadejte pojmenování nově přidaného záznamu.", "", "", false, false},
      {{true, "TAKEN", 0, "", 0, ""}, false, ReadBackField::kRecordName,
       "Nový SQL příkaz nelze takto pojmenovat.", "", "", false, false},
      {{true, "bad name", 0, "", 0, ""}, false, ReadBackField::kRecordName,
       "Nový SQL příkaz nelze takto pojmenovat.", "", "", false, false},
      {{true, "r", -1, "", 0, ""}, false, ReadBackField::kNone, "Vyberte atribut typu Date.", "",
       "", false, false},
      {{true, "r", -1, "nd", -1, ""}, false, ReadBackField::kNone, "Vyberte atribut typu Time.",
       "nd", "", true, false},
      {{true, "r", -1, "B", 0, ""}, false, ReadBackField::kDate,
       "V tabulce už existuje stejně pojmenovaný atribut.\nZvolte jiný název.", "B", "", true,
       false},
      {{true, "r", -1, "nd", -1, "ND"}, false, ReadBackField::kTime,
       "V tabulce už existuje stejně pojmenovaný atribut.\nZvolte jiný název.", "nd", "ND",
       true, true},
      {{true, "r", 0, "", 0, ""}, true, ReadBackField::kNone, "", "d", "tm", false, false},
      // After Back the combos hold the names as typed texts: they are the attributes.
      {{true, "r", -1, "D", -1, "TM"}, true, ReadBackField::kNone, "", "d", "tm", false, false},
      {{true, "r", -1, "vloženo", -1, "čas"}, true, ReadBackField::kNone, "", "vloženo", "čas",
       true, true},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.input.record_name + "/" + item.input.date_text + "/" +
                 item.input.time_text);
    InsertWizardState fresh(connector);
    fresh.attributes() = state.attributes();
    presentation.messages.clear();
    ReadBackField clear = ReadBackField::kNone;
    EXPECT_EQ(fresh.Finish(nullptr, item.input, &clear), item.finished);
    EXPECT_EQ(fresh.finished, item.finished);
    EXPECT_EQ(clear, item.clear);
    if (item.message.empty()) {
      EXPECT_TRUE(presentation.messages.empty());
    } else {
      ASSERT_EQ(presentation.messages.size(), 1u);
      EXPECT_EQ(presentation.messages[0], "Návrhář - chyba: " + item.message);
    }
    EXPECT_EQ(fresh.date_attribute.value_or(""), item.date);
    EXPECT_EQ(fresh.time_attribute.value_or(""), item.time);
    EXPECT_EQ(fresh.new_date, item.new_date);
    EXPECT_EQ(fresh.new_time, item.new_time);
  }
}

// The Finish that stops at the Time attribute after a new Date name, then Finish without
// read-back: the component gets no read-back and no ALTER statement is left to run.
TEST_F(ReadBackTest, FinishThatStopsThenSucceeds) {
  state.selected()[0].value = "'%x%'";
  state.selected()[1].value = "5";
  ReadBackField clear = ReadBackField::kNone;
  EXPECT_FALSE(state.Finish(nullptr, {true, "r", -1, "nd", -1, ""}, &clear));
  EXPECT_TRUE(state.new_date);
  EXPECT_EQ(NewAttributeStatements(state).size(), 2u);
  ASSERT_TRUE(state.Finish(nullptr, {false, "r", -1, "nd", -1, ""}, &clear));
  EXPECT_TRUE(NewAttributeStatements(state).empty());
  SQLStatementComponent component;
  ASSERT_EQ(CompleteInsertWizard(nullptr, state, component), 1);
  EXPECT_EQ(*component.text, "INSERT INTO `t`(`a`,`b`)\nVALUES('%x%',5)");
  EXPECT_FALSE(component.result_name);
  EXPECT_FALSE(component.date_attribute);
  EXPECT_FALSE(component.time_attribute);
}

// Against a real server: the attributes as the kernel lists them, the golden INSERT texts
// (which the kernel runs), and the ALTER sequence committed or rolled back.
class InsertWizardKernelTest : public dvtest::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    connector.set_connection(connection());
    Exec("CREATE TABLE `Kniha` (`Název` STRING(20), `Počet` INTEGER, `Cena` MONEY, "
         "`Popis` TEXT, `Vydáno` DATE, `Vazba` CHAR)");
  }
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
  }
  bool Runs(const std::string& sql) {
    uint32_t result = 0;
    return SqlExecute(connection(), sql.c_str(), &result) == 0;
  }
  std::vector<std::string> Columns() {
    InsertWizardState probe(connector);
    probe.set_table("Kniha");
    EXPECT_TRUE(probe.LoadAttributes(nullptr));
    std::vector<std::string> columns;
    for (const InsertAttribute& attribute : probe.attributes()) {
      columns.push_back(attribute.name + ":" + attribute.type_name);
    }
    return columns;
  }
  // Goes through the pages on Kniha: its first attribute set to `value`, then Finish.
  bool FinishWithReadBack(InsertWizardState* state, const std::string& value,
                          const ReadBackInput& input) {
    state->set_table("Kniha");
    ReadBackField clear;
    return state->LoadAttributes(nullptr) && state->SelectAttributes(nullptr, {0}) &&
           state->SetValue(nullptr, 0, value) && state->Finish(nullptr, input, &clear);
  }
  Connector connector;
  dvtest::RecordingPresentation presentation;
};

TEST_F(InsertWizardKernelTest, GoldenInsertTexts) {
  EXPECT_EQ(Columns(), (std::vector<std::string>{"název:String", "počet:Integer", "cena:Money",
                                                 "popis:Text", "vydáno:Date", "vazba:Char"}));
  struct Case {
    std::vector<int> rows;
    std::vector<std::string> values;
    std::string text;
  } cases[] = {
      {{5, 1},
       {"'%x%'", "5"},
       "INSERT INTO `Kniha`(`vazba`,`počet`)\nVALUES('%x%',5)"},
      {{1, 0, 3},
       {":<pocet", "'Babička'", "\"%popis%\""},
       "INSERT INTO `Kniha`(`počet`,`název`,`popis`)\nVALUES(:<pocet,'Babička',\"%popis%\")"},
      {{4, 2}, {"CURRENT_DATE", "12.5"},
       "INSERT INTO `Kniha`(`vydáno`,`cena`)\nVALUES(CURRENT_DATE,12.5)"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.text);
    InsertWizardState state(connector);
    state.set_table("Kniha");
    ASSERT_TRUE(state.LoadAttributes(nullptr));
    ASSERT_TRUE(state.SelectAttributes(nullptr, item.rows));
    for (size_t i = 0; i < item.values.size(); ++i) {
      ASSERT_TRUE(state.SetValue(nullptr, static_cast<int>(i), item.values[i]));
    }
    ReadBackField clear;
    ASSERT_TRUE(state.Finish(nullptr, {}, &clear));
    SQLStatementComponent component;
    ASSERT_EQ(CompleteInsertWizard(nullptr, state, component), 1);
    EXPECT_EQ(*component.text, item.text);
  }
  // The texts run as dvcgi hands them to the kernel: citations in quotes substituted, the
  // host parameter bound to the form's text, which the kernel converts to the column's kind.
  EXPECT_TRUE(Runs("INSERT INTO `Kniha`(`vydáno`,`cena`)\nVALUES(CURRENT_DATE,12.5)"));
  EXPECT_TRUE(Runs("INSERT INTO `Kniha`(`vazba`,`počet`)\nVALUES('a',5)"));
  char count[] = "7";
  DvSqlParameter parameter = {};
  std::strcpy(parameter.name, "POCET");
  parameter.direction = DV_PARAMETER_IN;
  parameter.kind = static_cast<int32_t>(ValueKind::kString);
  parameter.data = count;
  parameter.size = sizeof(count);
  parameter.length = 1;
  uint32_t result = 0;
  ASSERT_EQ(SqlExecuteParams(connection(),
                             "INSERT INTO `Kniha`(`počet`,`název`,`popis`)\nVALUES(:<pocet,"
                             "'Babička',\"Dědeček\")",
                             &result, &parameter, 1),
            0);
  DvNumber cursor = 0;
  ASSERT_EQ(CursorOpen(connection(),
                       "SELECT * FROM `Kniha` WHERE `Počet` = 7 AND `Popis` = 'Dědeček'", &cursor),
            0);
  uint32_t found = 0;
  ASSERT_EQ(RecordCountGet(connection(), cursor, &found), 0);
  EXPECT_EQ(found, 1u);
  ASSERT_EQ(CursorClose(connection(), cursor), 0);
  EXPECT_TRUE(presentation.messages.empty());

  InsertWizardState missing(connector);
  missing.set_table("Nic");
  EXPECT_FALSE(missing.LoadAttributes(nullptr));
  EXPECT_EQ(presentation.messages.back(),
            "Návrhář - chyba: Databázová tabulka `Nic` neexistuje!");
}

TEST_F(InsertWizardKernelTest, NewAttributesCommitted) {
  InsertWizardState state(connector);
  ASSERT_TRUE(FinishWithReadBack(&state, "'%x%'", {true, "r", 0, "", -1, "Přidáno v"}));
  EXPECT_FALSE(state.new_date);  // the table's own Date attribute
  EXPECT_TRUE(state.new_time);
  EXPECT_EQ(NewAttributeStatements(state),
            (std::vector<std::string>{"ALTER TABLE `Kniha` ADD `Přidáno v` TIME",
                                      "ALTER TABLE `Kniha` ALTER `Přidáno v` SET DEFAULT "
                                      "CURRENT_TIME"}));
  SQLStatementComponent component;
  ASSERT_EQ(CompleteInsertWizard(nullptr, state, component), 1);
  EXPECT_EQ(*component.result_name, "r");
  EXPECT_EQ(*component.date_attribute, "vydáno");
  EXPECT_EQ(*component.time_attribute, "Přidáno v");
  EXPECT_EQ(Columns().back(), "přidáno v:Time");
  // The default fills the new attribute of an inserted record.
  Exec("INSERT INTO `Kniha`(`název`) VALUES('a')");
  DvNumber cursor = 0;
  ASSERT_EQ(CursorOpen(connection(), "SELECT * FROM `Kniha` WHERE `Přidáno v` IS NOT NULL",
                       &cursor),
            0);
  uint32_t count = 0;
  ASSERT_EQ(RecordCountGet(connection(), cursor, &count), 0);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(CursorClose(connection(), cursor), 0);
  EXPECT_TRUE(presentation.messages.empty());
}

TEST_F(InsertWizardKernelTest, FailedAlterRollsEverythingBack) {
  InsertWizardState state(connector);
  ASSERT_TRUE(FinishWithReadBack(&state, "'x'", {true, "r", -1, "den", -1, "hodina"}));
  // Someone adds the Time attribute while the wizard runs: its ADD fails after the Date's.
  Exec("ALTER TABLE `Kniha` ADD `hodina` TIME");
  std::vector<std::string> before = Columns();
  SQLStatementComponent component;
  component.text = "old";
  EXPECT_EQ(CompleteInsertWizard(nullptr, state, component), 0);
  EXPECT_EQ(*component.text, "old");
  EXPECT_FALSE(component.result_name);
  EXPECT_EQ(Columns(), before);  // no `den`
  ASSERT_FALSE(presentation.messages.empty());
  EXPECT_EQ(presentation.messages.back(),
            "Návrhář - chyba: V tabulce Kniha nelze vytvořit nový atribut.\nSQLStatement INSERT "
            "nebude vytvořen.");
  // The connection is usable and outside any transaction afterwards.
  EXPECT_TRUE(Runs("INSERT INTO `Kniha`(`název`) VALUES('b')"));
  EXPECT_NE(TransactionCommit(connection()), 0);

  // A table dropped meanwhile stops the wizard before any change.
  Exec("DROP TABLE `Kniha`");
  presentation.messages.clear();
  EXPECT_EQ(CompleteInsertWizard(nullptr, state, component), 0);
  EXPECT_EQ(*component.text, "old");
  ASSERT_EQ(presentation.messages.size(), 1u);
  EXPECT_EQ(presentation.messages[0],
            "Návrhář - chyba: Tabulka Kniha neexistuje.\nSQLStatement INSERT nebude vytvořen.");
}

}  // namespace
}  // namespace dv
