// Tests of the rules behind the component dialogs, the connector parameters dialog and the
// sample values dialog: the checks of OK, the names chosen from lists, and that a refused
// or cancelled dialog leaves the component as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/letters.h"
#include "designer/component_dialog_rules.h"
#include "designer/connector.h"
#include "designer/connector_parameters_dialog.h"
#include "designer/sql_statement_dialogs.h"
#include "designer_test_support.h"

namespace dv {
namespace {

using dvtest::DoubleNul;

SQLStatementComponent* AddStatement(Connector& connector, const char* name, const char* text) {
  auto* sql = new SQLStatementComponent();
  if (name != nullptr) sql->result_name = name;
  sql->text = text;
  connector.components().Add(sql);
  return sql;
}

TEST(NameChoiceTest, ExactMatchWithoutCaseAndStoredNamesKept) {
  struct Case {
    std::vector<std::string> entries;
    OptionalText stored;
    int selected;
    size_t count;
  } cases[] = {
      // ‘sel_1’ never picks ‘sel_10’, which a prefix match would.
      {{"sel_10", "sel_1"}, "SEL_1", 1, 2},
      {{"Dotaz", "Dotazy"}, "dotaz", 0, 2},
      // A stored name the list lacks is added and selected, so that OK keeps it.
      {{"a", "b"}, "gone", 2, 3},
      {{"a"}, std::nullopt, -1, 1},
      {{"a"}, "", -1, 1},
      {{}, "Šablona", 0, 1},
  };
  for (const Case& c : cases) {
    NameChoice choice(c.entries);
    choice.SelectStored(c.stored);
    EXPECT_EQ(choice.selected(), c.selected) << c.stored.value_or("<null>");
    EXPECT_EQ(choice.entries().size(), c.count);
    if (c.selected >= 0) {
      EXPECT_TRUE(EqualNoCase(*choice.Selected(), *c.stored));
    }
  }
}

TEST(GetVariableDialogTest, OkNeedsAVariableAndAnAliasName) {
  struct Case {
    const char* alias;
    bool ok;
  } cases[] = {{"a_1", true},  {"1a", true},   {"žluť", true}, {"a-b", false}, {"ab!", false},
               {"", false},    {" ", false},   {"a b", false}, {"=", false},   {"[", false},
               {"%x%", false}, {"\"", false},  {"`a`", false}};
  GetVariableComponent component(std::string("old"), std::string("Pocet"));
  for (const Case& c : cases) {
    GetVariableDialog dialog(DoubleNul({"Jmeno", "POCET", "pocet2"}).c_str(), component);
    // The names are shown lower-cased, the stored one found whatever its case.
    EXPECT_EQ(dialog.variables().entries(), (std::vector<std::string>{"jmeno", "pocet", "pocet2"}));
    EXPECT_EQ(dialog.variables().selected(), 1);
    dialog.alias = c.alias;
    EXPECT_EQ(dialog.OkEnabled(), c.ok) << c.alias;
    GetVariableComponent edited = component;
    EXPECT_EQ(dialog.Apply(edited), c.ok);
    EXPECT_EQ(*edited.template_variable, c.ok ? c.alias : "old");
    EXPECT_EQ(*edited.project_variable, c.ok ? "pocet" : "Pocet");
  }
  // Without a selected variable OK stays disabled whatever the alias.
  GetVariableComponent fresh{OptionalText(), OptionalText()};
  GetVariableDialog dialog(DoubleNul({"jmeno"}).c_str(), fresh);
  dialog.alias = "a_1";
  EXPECT_FALSE(dialog.OkEnabled());
  // A list that could not be had is an empty list.
  GetVariableDialog empty(nullptr, fresh);
  EXPECT_EQ(empty.variables().Count(), 0);
}

TEST(VariableDialogTest, NameFirstThenValueAndOnlyIdentifiers) {
  struct Case {
    const char* name;
    const char* value;
    DialogCheck check;
  } cases[] = {
      {"x", "1", DialogCheck::kOk},
      {"počet_2", "%a% + 1", DialogCheck::kOk},
      {"", "1", DialogCheck::kAskName},  // a value but no name asks for the name first
      {"", "", DialogCheck::kAskName},
      {"  ", "1", DialogCheck::kAskName},
      {"2x", "1", DialogCheck::kAskName},
      {"a=b", "1", DialogCheck::kAskName},
      {"a[1]", "1", DialogCheck::kAskName},
      {"%a%", "1", DialogCheck::kAskName},
      {"\"a\"", "1", DialogCheck::kAskName},
      {"`a`", "1", DialogCheck::kAskName},
      {"a b", "1", DialogCheck::kAskName},
      {"x", "", DialogCheck::kAskValue},
      {"x", "   ", DialogCheck::kAskValue},
      {"x", "1\r\nSQLStatement: y", DialogCheck::kAskValue},
  };
  for (const Case& c : cases) {
    AssignmentComponent component(ComponentKind::kSetVariable, std::string("old"),
                                  std::string("0"));
    VariableDialog dialog(VariableDialog::kSetMode, component);
    EXPECT_EQ(dialog.Caption(), "Vlastnosti komponenty SetVariable");
    dialog.name = c.name;
    dialog.value = c.value;
    EXPECT_EQ(dialog.Check(), c.check) << c.name << "|" << c.value;
    bool ok = c.check == DialogCheck::kOk;
    EXPECT_EQ(dialog.Apply(component), ok);
    EXPECT_EQ(*component.name, ok ? c.name : "old");
    EXPECT_EQ(*component.value, ok ? c.value : "0");
  }
  AssignmentComponent declared(ComponentKind::kDeclareVariable, OptionalText(), OptionalText());
  EXPECT_EQ(VariableDialog(VariableDialog::kDeclareMode, declared).Caption(),
            "Vlastnosti komponenty DeclareVariable");
}

TEST(ProgramDialogTest, ProjectChoiceAndBodyLinesThatWouldEndTheBlock) {
  const std::string programs = DoubleNul({"Hlavni", "Pomocny"});
  struct ProjectCase {
    OptionalText project;
    bool optional;
    std::vector<std::string> entries;
    int selected;
    OptionalText stored;
  } project_cases[] = {
      {std::string("pomocny"), false, {"Hlavni", "Pomocny"}, 1, std::string("Pomocny")},
      {std::nullopt, true, {"Hlavni", "Pomocny", kNoProjectEntry}, 2, std::nullopt},
      {std::nullopt, false, {"Hlavni", "Pomocny"}, -1, std::nullopt},
      // A project the application no longer lists is kept.
      {std::string("Zruseny"), true, {"Hlavni", "Pomocny", kNoProjectEntry, "Zruseny"}, 3,
       std::string("Zruseny")},
  };
  for (const ProjectCase& c : project_cases) {
    ProgramComponent component(c.project, std::string("a := 1;"));
    ProgramDialog dialog(programs.c_str(), component, c.optional);
    EXPECT_EQ(dialog.projects().entries(), c.entries);
    EXPECT_EQ(dialog.projects().selected(), c.selected);
    ASSERT_TRUE(dialog.Apply(component));
    EXPECT_EQ(component.project, c.stored);
  }

  struct BodyCase {
    const char* body;
    int line;
  } body_cases[] = {
      {"a := 1;\r\nb := 2;", 0},
      {"  end;", 0},  // indented: the readers look at the first column only
      {"x := 1;\r\nend;", 2},
      {"END", 1},
      {"a;\nb;\rEndProgram;", 3},
      {"endif x", 0},  // a longer word ends nothing
      {"End x", 1},
      {"", 0},
  };
  for (const BodyCase& c : body_cases) {
    ProgramComponent component(std::string("Hlavni"), std::string("old"));
    ProgramDialog dialog(programs.c_str(), component, false);
    dialog.body = c.body;
    EXPECT_EQ(dialog.EndingLine(), c.line) << c.body;
    EXPECT_EQ(dialog.Apply(component), c.line == 0);
    EXPECT_EQ(*component.body, c.line == 0 ? c.body : "old");
  }
  EXPECT_NE(ProgramDialog::EndingLineMessage(2).find("2"), std::string::npos);
  // The body is shown with CR LF line ends.
  ProgramComponent lf(std::nullopt, std::string("a;\nb;\r\nc;"));
  EXPECT_EQ(ProgramDialog(programs.c_str(), lf, true).body, "a;\r\nb;\r\nc;");
}

TEST(TransactionDialogTest, KindIsTheIndexPlusOne) {
  TransactionComponent fresh(0);
  TransactionDialog dialog(fresh);
  EXPECT_EQ(dialog.selected, -1);
  EXPECT_EQ(dialog.Check(), DialogCheck::kAskSelection);
  EXPECT_FALSE(dialog.Apply(fresh));
  EXPECT_EQ(fresh.operation, 0);
  for (int kind = 1; kind <= 3; ++kind) {
    TransactionComponent component(kind);
    TransactionDialog edit(component);
    EXPECT_EQ(edit.selected, kind - 1);
    edit.selected = 3 - kind;
    ASSERT_TRUE(edit.Apply(component));
    EXPECT_EQ(component.operation, 4 - kind);
  }
}

TEST(SelectPropertiesDialogTest, RangeControlsAndOkState) {
  struct Case {
    OptionalText start, count;
    SelectPropertiesDialog::Range range;
    bool this_record;
  } opening[] = {
      {std::nullopt, std::nullopt, SelectPropertiesDialog::Range::kAll, true},
      {std::string("5"), std::nullopt, SelectPropertiesDialog::Range::kSome, true},
      {std::string("%od%"), std::string("10"), SelectPropertiesDialog::Range::kSome, false},
  };
  for (const Case& c : opening) {
    SQLStatementComponent component;
    component.result_name = "s";
    component.range_start = c.start;
    component.range_count = c.count;
    SelectPropertiesDialog dialog(component);
    EXPECT_EQ(dialog.range, c.range);
    EXPECT_EQ(dialog.this_record_only, c.this_record);
    EXPECT_EQ(dialog.first, c.start.value_or(""));
    EXPECT_EQ(dialog.count, c.count.value_or(""));
  }
  SQLStatementComponent component;
  SelectPropertiesDialog dialog(component);
  EXPECT_FALSE(dialog.OkEnabled());  // no name
  dialog.name = "s";
  EXPECT_TRUE(dialog.OkEnabled());
  EXPECT_FALSE(dialog.RangeEnabled());
  dialog.range = SelectPropertiesDialog::Range::kSome;
  EXPECT_TRUE(dialog.RangeEnabled());
  EXPECT_FALSE(dialog.CountEnabled());
  EXPECT_FALSE(dialog.OkEnabled());  // no first record
  dialog.first = "1";
  EXPECT_TRUE(dialog.OkEnabled());
  dialog.this_record_only = false;
  EXPECT_TRUE(dialog.CountEnabled());
  EXPECT_FALSE(dialog.OkEnabled());  // no count
  dialog.count = "20";
  EXPECT_TRUE(dialog.OkEnabled());
}

TEST(SelectPropertiesDialogTest, NamesAndTheStoredRange) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"sel_1", true},  // its own name, confirmed unchanged
      {"SEL_1", true},  {"sel_3", true},  {"Výběr", true},  {"sel_2", false},
      {"SEL_2", false}, {"a b", false},   {"a=b", false},   {"a[1]", false},
      {"%a%", false},   {"\"a\"", false}, {"`a`", false},   {" ", false},
  };
  for (const Case& c : cases) {
    Connector connector;
    SQLStatementComponent* edited = AddStatement(connector, "sel_1", "SELECT * FROM t");
    AddStatement(connector, "sel_2", "SELECT * FROM u");
    SelectPropertiesDialog dialog(*edited);
    dialog.name = c.name;
    dialog.range = SelectPropertiesDialog::Range::kSome;
    dialog.first = "%od%";
    dialog.this_record_only = false;
    dialog.count = "10";
    StatementDialogCheck check = dialog.Apply(connector, *edited);
    EXPECT_EQ(check == StatementDialogCheck::kOk, c.accepted) << c.name;
    EXPECT_EQ(*edited->result_name, c.accepted ? c.name : "sel_1");
    EXPECT_EQ(edited->range_start, c.accepted ? OptionalText("%od%") : std::nullopt);
    if (!c.accepted) {
      EXPECT_EQ(dialog.name, "");  // the field is emptied
    }
  }
  // "pouze tento záznam" stores the first record alone; "všechny" no range at all.
  Connector connector;
  SQLStatementComponent* sql = AddStatement(connector, "s", "SELECT 1");
  sql->range_start = "1";
  sql->range_count = "2";
  SelectPropertiesDialog one(*sql);
  one.this_record_only = true;
  ASSERT_EQ(one.Apply(connector, *sql), StatementDialogCheck::kOk);
  EXPECT_EQ(sql->range_start, OptionalText("1"));
  EXPECT_EQ(sql->range_count, std::nullopt);
  SelectPropertiesDialog all(*sql);
  all.range = SelectPropertiesDialog::Range::kAll;
  ASSERT_EQ(all.Apply(connector, *sql), StatementDialogCheck::kOk);
  EXPECT_EQ(sql->range_start, std::nullopt);
}

TEST(SqlStatementPropertiesDialogTest, ReadBackOfAnInsert) {
  const std::vector<std::pair<std::string, int>> attributes = {
      {"Jmeno", 7}, {"Datum", 11}, {"Zapsano", 11}, {"Cas", 12}};
  struct Case {
    const char* text;
    bool shown;
  } kinds[] = {
      {"UPDATE t SET a=1", false},
      {"insert  into `Kniha` (a) values (1)", true},
      {"INSERT INTO Kniha VALUES (1)", true},
      {"DELETE FROM t", false},
  };
  for (const Case& c : kinds) {
    Connector connector;
    SQLStatementComponent* sql = AddStatement(connector, nullptr, c.text);
    SqlStatementPropertiesDialog dialog(*sql);
    EXPECT_EQ(dialog.ReadBackShown(), c.shown) << c.text;
    if (c.shown) {
      EXPECT_EQ(dialog.insert_table(), "Kniha");
    }
    dialog.SetAttributes(attributes);
    dialog.name = "vlozeno";
    StatementDialogCheck check = dialog.Apply(connector, *sql);
    // An INSERT needs both attributes chosen; any other statement stores the name alone.
    EXPECT_EQ(check, c.shown ? StatementDialogCheck::kAskDate : StatementDialogCheck::kOk);
    EXPECT_EQ(sql->result_name, c.shown ? std::nullopt : OptionalText("vlozeno"));
  }

  Connector connector;
  SQLStatementComponent* sql = AddStatement(connector, nullptr, "INSERT INTO Kniha VALUES (1)");
  AddStatement(connector, "jiny", "SELECT 1");
  sql->date_attribute = "ZAPSANO";
  SqlStatementPropertiesDialog dialog(*sql);
  dialog.SetAttributes(attributes);
  EXPECT_EQ(dialog.dates().entries(), (std::vector<std::string>{"datum", "zapsano"}));
  EXPECT_EQ(dialog.dates().selected(), 1);
  EXPECT_EQ(dialog.times().selected(), -1);
  EXPECT_EQ(dialog.Apply(connector, *sql), StatementDialogCheck::kAskTime);
  dialog.times().Select(0);
  dialog.name = "JINY";
  EXPECT_EQ(dialog.Apply(connector, *sql), StatementDialogCheck::kNameRejected);
  EXPECT_EQ(dialog.name, "");
  EXPECT_EQ(sql->time_attribute, std::nullopt);
  ASSERT_EQ(dialog.Apply(connector, *sql), StatementDialogCheck::kOk);  // empty: no name
  EXPECT_EQ(sql->result_name, std::nullopt);
  EXPECT_EQ(sql->date_attribute, OptionalText("zapsano"));
  EXPECT_EQ(sql->time_attribute, OptionalText("cas"));

  // A table without Date attributes: the dialog cannot be confirmed.
  SQLStatementComponent* bare = AddStatement(connector, nullptr, "INSERT INTO t VALUES (1)");
  SqlStatementPropertiesDialog no_dates(*bare);
  no_dates.SetAttributes({{"a", 4}, {"c", 12}});
  no_dates.times().Select(0);
  EXPECT_EQ(no_dates.Apply(connector, *bare), StatementDialogCheck::kAskDate);
}

TEST(QueryDesignerTextTest, NeverCutsAndDropsOnlyWhatPrecedesALeadingSelect) {
  struct Case {
    const char* accepted;
    const char* stored;
  } cases[] = {
      {"SELECT a FROM t", "SELECT a FROM t"},
      {"  \r\n\tselect a FROM t", "select a FROM t"},
      {"-- seznam\r\n/* knih */ SELECT * FROM k", "SELECT * FROM k"},
      // The word inside a text is no leading SELECT: nothing is cut.
      {"UPDATE t SET a='SELECT'", "UPDATE t SET a='SELECT'"},
      {"/* open SELECT a", "/* open SELECT a"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QueryDesignerResult(c.accepted), c.stored) << c.accepted;

  EXPECT_EQ(QueryDesignerInput(std::nullopt), std::string());
  std::string longest(kQueryBufferSize - 1, 'x');
  EXPECT_EQ(QueryDesignerInput(longest), longest);
  EXPECT_EQ(QueryDesignerInput(longest + "y"), std::nullopt);  // the text dialog opens
}

TEST(ConnectorParametersDialogTest, OfferedVariablesStopAtAQuestionMark) {
  struct Case {
    std::vector<std::pair<std::string, uint32_t>> required;
    std::vector<std::string> offered;
  } cases[] = {
      {{}, {"jmeno", "Mesto", "psc"}},
      {{{"MESTO", 2}}, {"jmeno", "psc"}},
      {{{"psc", 1}}, {"jmeno", "Mesto"}},
      // A required value beginning with "?" ends the comparison: nothing past it is offered.
      {{{"jmeno", 1}, {"?x", 1}}, {}},
      {{{"?x", 1}, {"psc", 1}}, {}},
  };
  for (const Case& c : cases) {
    Connector connector;
    connector.SetFormVariables(DoubleNul({"jmeno", "Mesto", "psc"}).c_str());
    for (const auto& [name, count] : c.required) {
      connector.required_values().Add(new RequiredValueEntry(name, count));
    }
    ConnectorParametersDialog dialog(connector, nullptr, nullptr);
    EXPECT_EQ(dialog.offered().entries(), c.offered);
    EXPECT_EQ(dialog.rows().size(), c.required.size());
  }
}

TEST(ConnectorParametersDialogTest, CountsAndRequiredNames) {
  struct CountCase {
    const char* text;
    std::optional<uint32_t> count;
  } counts[] = {
      {"1", 1u},           {" 12 ", 12u},      {"9999", kRequiredCountMax},
      {"10000", std::nullopt}, {"0", std::nullopt}, {"-5", std::nullopt},
      {"abc", std::nullopt},   {"2x", std::nullopt}, {"", std::nullopt},
      {"  ", std::nullopt},    {"4294967301", std::nullopt}, {"+3", std::nullopt},
  };
  for (const CountCase& c : counts) EXPECT_EQ(ParseRequiredCount(c.text), c.count) << c.text;

  struct NameCase {
    const char* name;
    bool valid;
  } names[] = {{"jmeno", true},  {"adresa.mesto", true}, {"Žák_1", true}, {"", false},
               {" ", false},     {"a b", false},         {".a", false},   {"a.", false},
               {"a..b", false},  {"a=b", false},         {"a[1]", false}, {"%a%", false},
               {"\"a\"", false}, {"`a`", false},         {"?a", false}};
  for (const NameCase& c : names) EXPECT_EQ(IsRequiredValueName(c.name), c.valid) << c.name;
}

TEST(ConnectorParametersDialogTest, AddDeleteAndEditKeepTheListSound) {
  Connector connector;
  connector.SetFormVariables(DoubleNul({"jmeno", "mesto"}).c_str());
  ConnectorParametersDialog dialog(connector, nullptr, nullptr);
  dialog.SelectOffered(0);
  EXPECT_EQ(dialog.name_text, "jmeno");
  EXPECT_EQ(dialog.count_text, "1");
  dialog.count_text = "abc";
  EXPECT_FALSE(dialog.AddEnabled());
  EXPECT_FALSE(dialog.Add());
  dialog.count_text = "2";
  ASSERT_TRUE(dialog.Add());
  EXPECT_EQ(dialog.offered().entries(), std::vector<std::string>{"mesto"});
  EXPECT_EQ(dialog.name_text, "mesto");
  EXPECT_EQ(dialog.count_text, "1");
  EXPECT_FALSE(dialog.NothingOffered());
  ASSERT_TRUE(dialog.Add());
  EXPECT_TRUE(dialog.NothingOffered());  // OK becomes the default, the list the focus
  EXPECT_EQ(dialog.count_text, "");

  // The in-place edit keeps the cell for anything but a whole count in range.
  for (const char* bad : {"abc", "-5", "0", "", "99999"}) {
    EXPECT_FALSE(dialog.EditCount(0, bad)) << bad;
    EXPECT_EQ(dialog.rows()[0].count, 2u);
  }
  EXPECT_TRUE(dialog.EditCount(0, "7"));
  EXPECT_FALSE(dialog.EditCount(5, "7"));

  // Delete offers the name again with its count, ready to be added again.
  ASSERT_TRUE(dialog.DeleteRow(0));
  EXPECT_EQ(dialog.rows().size(), 1u);
  EXPECT_EQ(dialog.name_text, "jmeno");
  EXPECT_EQ(dialog.count_text, "7");
  EXPECT_EQ(*dialog.offered().Selected(), "jmeno");
  EXPECT_FALSE(dialog.DeleteRow(3));
  // A typed name that is no form variable may be required too, if it is a dotted name.
  dialog.name_text = "adresa.psc";
  dialog.count_text = "1";
  ASSERT_TRUE(dialog.Add());

  dialog.Apply(connector);
  ASSERT_EQ(connector.required_values().Count(), 2);
  EXPECT_EQ(connector.required_values().At(0)->name, "mesto");
  EXPECT_EQ(connector.required_values().At(0)->count, 1u);
  EXPECT_EQ(connector.required_values().At(1)->name, "adresa.psc");
}

TEST(ConnectorParametersDialogTest, TemplatesAndProgramOnOk) {
  const std::string objects = DoubleNul({"odpoved_2", "odpoved", "chyba"});
  const std::string programs = DoubleNul({"Hlavni"});
  struct Case {
    bool stand_alone;
    OptionalText stored_template, stored_error, stored_program;
    int template_choice;  // -2 leaves the opening selection
    int error_choice;
    int program_choice;
    OptionalText template_name, error_template, run_program;
  } cases[] = {
      // Opening selects the stored names by exact match; OK keeps them.
      {true, std::string("ODPOVED"), std::string("chyba"), std::string("hlavni"), -2, -2, -2,
       std::string("odpoved"), std::string("chyba"), std::string("Hlavni")},
      // No selection never stores an empty template name; the error template becomes none.
      {true, std::string("odpoved"), std::string("chyba"), std::nullopt, -1, -1, -1,
       std::string("odpoved"), std::nullopt, std::nullopt},
      // An embedded connector keeps its template whatever the (disabled) box shows.
      {false, std::string("vlastni"), std::nullopt, std::nullopt, 0, 2, 0,
       std::string("vlastni"), std::string("chyba"), std::string("Hlavni")},
      // A stored template the application lacks is offered and kept.
      {true, std::string("smazana"), std::nullopt, std::nullopt, -2, -2, 1,
       std::string("smazana"), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Connector connector;
    connector.set_stand_alone(c.stand_alone ? 1 : 0);
    connector.template_name() = c.stored_template;
    connector.error_template() = c.stored_error;
    connector.run_program() = c.stored_program;
    ConnectorParametersDialog dialog(connector, objects.c_str(), programs.c_str());
    EXPECT_EQ(dialog.template_enabled(), c.stand_alone);
    EXPECT_EQ(dialog.programs().entries().back(), kNoProgramEntry);
    if (c.template_choice != -2) dialog.templates().Select(c.template_choice);
    if (c.error_choice != -2) dialog.error_templates().Select(c.error_choice);
    if (c.program_choice != -2) dialog.programs().Select(c.program_choice);
    dialog.Apply(connector);
    EXPECT_EQ(connector.template_name(), c.template_name);
    EXPECT_EQ(connector.error_template(), c.error_template);
    EXPECT_EQ(connector.run_program(), c.run_program);
  }
}

TEST(SampleValuesDialogTest, ValuesStayWholeAndCancelKeepsThem) {
  SampleValueArray values;
  const std::string long_value(600, 'v');
  values.Add(new SampleValue(std::string("dlouha"), long_value));
  values.Add(new SampleValue(std::string("kratka"), std::string("1")));
  values.Add(new SampleValue(std::string("chybi"), std::nullopt));
  SampleValuesDialog dialog(values);
  ASSERT_EQ(dialog.rows().size(), 3u);
  EXPECT_FALSE(dialog.EditValue(1, ""));  // no empty sample value
  EXPECT_FALSE(dialog.EditValue(9, "x"));
  EXPECT_TRUE(dialog.EditValue(2, "Žluťoučký \"kůň\" = [%x%]"));
  // Cancelling is not applying: the array keeps every earlier value.
  EXPECT_EQ(values.At(2)->value, std::nullopt);
  ASSERT_TRUE(dialog.Apply(values));
  ASSERT_EQ(values.Count(), 3);
  EXPECT_EQ(*values.At(0)->value, long_value);  // never cut to the field's 255
  EXPECT_EQ(*values.At(1)->value, "1");
  EXPECT_EQ(*values.At(2)->value, "Žluťoučký \"kůň\" = [%x%]");
  EXPECT_EQ(*values.At(2)->name, "chybi");
}

TEST(CommentAndSqlTextTest, FieldShowsCrLf) {
  EXPECT_EQ(TextForEditField(std::string("a\nb\r\nc\n")), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(TextForEditField(std::nullopt), "");
}

}  // namespace
}  // namespace dv
