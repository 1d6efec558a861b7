// Tests of the connector document: the order of its 26 operations, the lists it hands out,
// variables, expression types, the editing rules around the designer and the text window,
// the SQL statement services and the splice into templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/value_kind.h"
#include "designer/connector.h"
#include "designer/connector_windows.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer/template_splice.h"
#include "designer/variable_references.h"
#include "designer_test_support.h"
#include "platform/registry.h"

namespace dv {
namespace {

// The slot of a virtual operation in its class's table (the Itanium C++ ABI, which the
// project's compilers follow on both targets: a pointer to a virtual member holds 1 + the
// slot's byte offset).
template <class Method>
size_t SlotOf(Method method) {
  struct MemberPointer {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } decoded;
  static_assert(sizeof(Method) == sizeof(decoded));
  std::memcpy(&decoded, &method, sizeof(decoded));
  return (decoded.pointer - 1) / sizeof(void*);
}

TEST(ConnectorDocumentTest, OperationsKeepTheirSlots) {
  EXPECT_EQ(SlotOf(&WwwObjectEditor::DeleteSelf), 0u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetSelf), 1u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetState), 2u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::IsDesignable), 3u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::IsEmpty), 4u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::Load), 5u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::WriteText), 6u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::EditInDesigner), 7u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::EditAsText), 8u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::IsStandAlone), 9u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetStatementNames), 10u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetStatementColumns), 11u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetVariableAliases), 12u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetRegisteredDatabases), 13u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetApplicationPrograms), 14u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::Reserved15), 15u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::SetTemplate), 16u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetProgramVariables), 17u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetTypeOfExpression), 18u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetExpressionErrorPosition), 19u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::RenameVariable), 20u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::RemoveVariable), 21u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::AddFormVariable), 22u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::GetFormVariables), 23u);
  EXPECT_EQ(SlotOf(&WwwObjectEditor::IsModified), 24u);
  EXPECT_EQ(SlotOf(&Connector::Assign), 25u);
  EXPECT_EQ(SlotOf(&Connector::GetState), 2u);  // the overrides take the base's slots
  EXPECT_EQ(SlotOf(&Connector::IsModified), 24u);
}

TEST(ConnectorDocumentTest, DrivenThroughTheInterface) {
  WwwObjectEditor* editor = new Connector();
  EXPECT_EQ(editor->GetSelf(nullptr), editor);
  EXPECT_EQ(editor->GetState(), kConnectorEmpty);
  EXPECT_EQ(editor->IsEmpty(), 1);
  EXPECT_EQ(editor->WriteText(), nullptr);
  std::string form = dvtest::DoubleNul({"Name", "NAME", "city"});
  EXPECT_EQ(editor->Load(nullptr, nullptr, form.c_str(), "obj", "SQLStatement: s\r\n+ SELECT 1\r\n",
                         kLoadConnectorObject),
            1);
  EXPECT_EQ(editor->IsDesignable(), 1);
  EXPECT_EQ(editor->IsStandAlone(), 1);
  EXPECT_EQ(dvtest::TakeList(editor->GetFormVariables()),
            (std::vector<std::string>{"Name", "city"}));
  editor->AddFormVariable("CITY");
  editor->AddFormVariable("street");
  EXPECT_EQ(dvtest::TakeList(editor->GetFormVariables()),
            (std::vector<std::string>{"Name", "city", "street"}));
  EXPECT_EQ(editor->IsModified(), 0);
  editor->SetTemplate(nullptr);
  EXPECT_EQ(editor->IsModified(), 0);
  editor->SetTemplate("next");
  EXPECT_EQ(editor->IsModified(), 1);
  EXPECT_EQ(dvtest::TakeText(editor->WriteText()),
            "Template: `next`.htd\r\nSQLStatement: s\r\n+ SELECT 1\r\n");
  EXPECT_EQ(editor->DeleteSelf(1), editor);
}

TEST(ConnectorDocumentTest, ListsOfStatementsAndAliases) {
  Connector connector;
  EXPECT_EQ(dvtest::TakeList(connector.GetStatementNames()), std::vector<std::string>{});
  connector.Load(nullptr, nullptr, nullptr, nullptr,
                 "SQLStatement: sel\r\n+  select * from t\r\n"
                 "SQLStatement: upd\r\n+ UPDATE t SET a = 1\r\n"
                 "SQLStatement: ins(`d`,`t`)\r\n+ INSERT INTO x VALUES (1)\r\n"
                 "SQLStatement: bare\r\n+ INSERT INTO x VALUES (1)\r\n"
                 "SQLStatement:\r\n+ SELECT 2\r\n"
                 "GetVariable: one:=`a`\r\nGetVariable: two:=`b`\r\n",
                 1);
  EXPECT_EQ(dvtest::TakeList(connector.GetStatementNames()),
            (std::vector<std::string>{"sel", "ins"}));
  EXPECT_EQ(dvtest::TakeList(connector.GetVariableAliases()),
            (std::vector<std::string>{"one", "two"}));
}

TEST(ConnectorDocumentTest, ExpressionTypesForTheEnvironment) {
  Connector connector;
  EXPECT_EQ(connector.GetTypeOfExpression(nullptr, nullptr, "1"), 0);  // empty
  connector.Load(nullptr, nullptr, nullptr, nullptr, "", 1);
  const struct {
    const char* text;
    int code;
    int position;
  } cases[] = {
      {"1 < 2", 2, -1},
      {"1", 3, -1},
      {"1,5", 5, -1},
      {"'a'", 4, -1},
      {"1.1.2000", 6, -1},
      {"10:00", 7, -1},
      {"1.1.2000 10:00", 8, -1},
      {"x.y", 1, -1},
      {"1 +", 0, 3},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(connector.GetTypeOfExpression(nullptr, nullptr, c.text), c.code) << c.text;
    EXPECT_EQ(connector.GetExpressionErrorPosition(nullptr, nullptr, c.text), c.position) << c.text;
  }
  Connector text_only;
  text_only.Load(nullptr, nullptr, nullptr, nullptr, "MaxRecords: 5\r\n", 1);
  EXPECT_EQ(text_only.GetTypeOfExpression(nullptr, nullptr, "garbage ("), 1);
  EXPECT_EQ(text_only.GetExpressionErrorPosition(nullptr, nullptr, "garbage ("), -1);
}

TEST(ConnectorDocumentTest, RenameAndRemoveVariables) {
  Connector connector;
  std::string form = dvtest::DoubleNul({"a", "x", "b"});
  connector.Load(nullptr, nullptr, form.c_str(), nullptr,
                 "SQLStatement: s\r\n+ SELECT %x%, % ?X %, %y% FROM t WHERE q = %x%\r\n"
                 "GetVariable: X:=`v`\r\nSetVariable: x:=%x% + 1\r\n",
                 1);
  connector.RenameVariable("x", "longer_name");
  EXPECT_EQ(
      dvtest::TakeText(connector.WriteText()),
      "SQLStatement: s\r\n+ SELECT %longer_name%, %?longer_name%, %y% FROM t WHERE q = "
      "%longer_name%\r\nGetVariable: longer_name:=`v`\r\nSetVariable: longer_name:=%longer_name% "
      "+ 1\r\n");
  EXPECT_EQ(dvtest::TakeList(connector.GetFormVariables()),
            (std::vector<std::string>{"a", "longer_name", "b"}));
  connector.RemoveVariable("LONGER_NAME", 0);
  EXPECT_EQ(dvtest::TakeText(connector.WriteText()),
            "SQLStatement: s\r\n+ SELECT , %?longer_name%, %y% FROM t WHERE q = \r\n"
            "GetVariable:  :=`v`\r\nSetVariable:  :=%longer_name% + 1\r\n");
  EXPECT_EQ(dvtest::TakeList(connector.GetFormVariables()), (std::vector<std::string>{"a", "b"}));

  Connector text_only;
  text_only.Load(nullptr, nullptr, form.c_str(), nullptr, "Location: %x% + '?' + %?x%\r\n", 1);
  text_only.RenameVariable("x", "z");
  EXPECT_EQ(dvtest::TakeText(text_only.WriteText()), "Location: %z% + '?' + %?z%\r\n");
  EXPECT_EQ(dvtest::TakeList(text_only.GetFormVariables()),
            (std::vector<std::string>{"a", "z", "b"}));
}

TEST(ConnectorDocumentTest, ReferencesAreFoundLineByLine) {
  // "%x" LF "x%" is no reference: dvcgi sees two lines. "% b, %" is none either, so its
  // closing sign opens the next one.
  std::string text = "a %x\nx% b, %x.y% %č%";
  RenameVariableReferences(&text, "x.y", "z");
  EXPECT_EQ(text, "a %x\nx% b, %z% %č%");
  EXPECT_EQ(RemoveVariableReferences(&text, "č"), 1);
  EXPECT_EQ(text, "a %x\nx% b, %z% ");
}

TEST(ConnectorDocumentTest, DesignerEditingRules) {
  dvtest::ScriptedWindows windows;
  dvtest::RecordingPresentation presentation;
  const char* kText = "SQLStatement: s\r\n+ SELECT 1\r\n";
  {
    // OK regenerates the connector text from the model.
    Connector connector;
    connector.Load(nullptr, nullptr, nullptr, nullptr, kText, 1);
    windows.designer_codes = {kWindowOk};
    EXPECT_EQ(connector.EditInDesigner(nullptr, 1, 0), 1);
    EXPECT_EQ(connector.connector_text(), kText);
  }
  {
    // Cancel restores the model, the text and the modified flag of the start.
    Connector connector;
    connector.Load(nullptr, nullptr, nullptr, nullptr, kText, 1);
    windows.designer_codes = {kWindowCancel};
    struct Changer : dvtest::ScriptedWindows {
      int ShowDesigner(Connector& c, void*, int, int) override {
        c.SetTemplate("changed");
        c.components().Clear();
        return kWindowCancel;
      }
    } changer;
    EXPECT_EQ(connector.EditInDesigner(nullptr, 1, 0), 0);
    EXPECT_EQ(connector.IsModified(), 0);
    EXPECT_FALSE(connector.template_name());
    EXPECT_EQ(connector.components().Count(), 1);
  }
  dv::SetWindows(&windows);
  {
    // The text editor button: the text window, then the designer again.
    Connector connector;
    connector.Load(nullptr, nullptr, nullptr, nullptr, kText, 1);
    windows.calls.clear();
    windows.designer_codes = {kDesignerTextButton, kWindowOk};
    windows.text_codes = {kWindowOk};
    windows.text_edits = {"Commit;\r\n"};
    EXPECT_EQ(connector.EditInDesigner(nullptr, 1, 0), 1);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"designer", "text", "designer"}));
    EXPECT_EQ(dvtest::TakeText(connector.WriteText()), "Commit;\r\n");
  }
  {
    // A text that becomes too complex ends in the text window with the message.
    Connector connector;
    connector.Load(nullptr, nullptr, nullptr, nullptr, kText, 1);
    windows.calls.clear();
    presentation.messages.clear();
    windows.designer_codes = {kDesignerTextCommand};
    windows.text_codes = {kWindowOk, kWindowOk};
    windows.text_edits = {"MaxRecords: 1\r\n"};
    EXPECT_EQ(connector.EditInDesigner(nullptr, 1, 0), 1);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"designer", "text", "text"}));
    EXPECT_EQ(connector.GetState(), kConnectorTextOnly);
    ASSERT_EQ(presentation.messages.size(), 1u);
    EXPECT_EQ(presentation.messages[0],
              "Návrhář - informace: Konektor je příliš složitý, lze jej editovat pouze v "
              "textovém režimu.");
    EXPECT_EQ(dvtest::TakeText(connector.WriteText()), "MaxRecords: 1\r\n");
  }
  {
    // The template command keeps the changes; an empty connector cannot be designed.
    Connector connector;
    connector.Load(nullptr, nullptr, nullptr, nullptr, kText, 2);
    windows.designer_codes = {kDesignerTemplateCommand};
    EXPECT_EQ(connector.EditInDesigner(nullptr, 1, 1), kDesignerTemplateCommand);
    Connector empty;
    EXPECT_EQ(empty.EditInDesigner(nullptr, 1, 0), 0);
    EXPECT_EQ(empty.EditAsText(nullptr, 1, 0), 0);
  }
  {
    // Cancelling the text window restores the text.
    Connector connector;
    connector.Load(nullptr, nullptr, nullptr, nullptr, "MaxRecords: 1\r\n", 1);
    windows.text_codes = {kWindowCancel};
    windows.text_edits = {"Commit;\r\n"};
    EXPECT_EQ(connector.EditAsText(nullptr, 1, 0), 0);
    EXPECT_EQ(connector.connector_text(), "MaxRecords: 1\r\n");
    EXPECT_EQ(connector.GetState(), kConnectorTextOnly);
  }
}

TEST(ConnectorDocumentTest, SqlStatementServices) {
  dvtest::FakeCursors cursors;
  dvtest::ScriptedWindows windows;
  cursors.statements["SELECT * FROM t WHERE a = 5 AND b = 'x'\n"].columns = {
      {"a", static_cast<int>(ValueKind::kInteger)}, {"b", static_cast<int>(ValueKind::kString)}};
  cursors.statements["SELECT * FROM `Order Log`"].columns = {
      {"when", static_cast<int>(ValueKind::kTimestamp)}};
  Connector connector;
  connector.Load(nullptr, nullptr, nullptr, nullptr,
                 "SQLStatement: s\r\n+ SELECT * FROM t WHERE a = %a% AND b = '%b%'\r\n"
                 "SQLStatement: i(`D`,`T`)\r\n+ INSERT INTO `Order Log` VALUES (1)\r\n"
                 ";var a=5\r\n",
                 1);
  auto* select = static_cast<SQLStatementComponent*>(connector.components().At(0));
  auto* insert = static_cast<SQLStatementComponent*>(connector.components().At(1));
  std::string table;
  EXPECT_TRUE(insert->GetInsertTable(&table));
  EXPECT_EQ(table, "Order Log");
  // The missing sample value is asked for; cancelling gives nothing.
  EXPECT_FALSE(select->GetTestSql(nullptr, connector));
  EXPECT_EQ(windows.sample_dialogs, 1);
  windows.sample_answers = {{"a", "5"}, {"b", "x"}};
  EXPECT_EQ(dvtest::TakeList(connector.GetStatementColumns(nullptr, "s")),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(connector.IsModified(), 1);  // the typed value went back to the connector
  EXPECT_EQ(connector.sample_values().Count(), 2);
  EXPECT_EQ(select->GetColumnType(nullptr, connector, "b"), 4);
  EXPECT_EQ(select->GetColumnType(nullptr, connector, "zz"), 9);
  EXPECT_EQ(windows.sample_dialogs, 2);  // later lookups find every value
  EXPECT_EQ(dvtest::TakeList(connector.GetStatementColumns(nullptr, "i")),
            (std::vector<std::string>{"when"}));
  EXPECT_EQ(cursors.opened.back(), "SELECT * FROM `Order Log`");
  EXPECT_EQ(connector.GetStatementColumns(nullptr, "S"), nullptr);  // names compare exactly
  EXPECT_EQ(cursors.open_cursors, 0);

  SQLStatementComponent bare;
  bare.text = "INSERT INTO t VALUES (1)";
  EXPECT_FALSE(bare.GetInsertTable(nullptr));  // without the attribute names
  bare.date_attribute = "d";
  bare.time_attribute = "t";
  EXPECT_TRUE(bare.GetInsertTable(&table));
  EXPECT_EQ(table, "t");
  bare.text = "  insert   into\t`x";
  EXPECT_FALSE(bare.GetInsertTable(nullptr));
}

TEST(ConnectorDocumentTest, ApplicationProgramsAndProjectVariables) {
  dvtest::FakeCursors cursors;
  dvtest::RecordingPresentation presentation;
  Connector connector;
  EXPECT_EQ(connector.GetApplicationPrograms(nullptr), nullptr);
  ASSERT_EQ(presentation.messages.size(), 1u);
  EXPECT_EQ(presentation.messages[0].rfind("Návrhář - chyba: Nelze zjistit seznam programů", 0),
            0u);
  cursors
      .statements
          ["SELECT Obj_name FROM OBJTAB WHERE (Category=Chr(4))AND(Apl_UUID="
           "X'000000000000000000000000')AND(DELETED=FALSE)"]
      .rows = {"Billing", "Init"};
  EXPECT_EQ(dvtest::TakeList(connector.GetApplicationPrograms(nullptr)),
            (std::vector<std::string>{"Billing", "Init"}));
  EXPECT_EQ(cursors.open_cursors, 0);
  presentation.projects["proj"] = {"a", "b"};
  EXPECT_EQ(dvtest::TakeList(connector.GetProgramVariables(nullptr, "proj")),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(connector.GetProgramVariables(nullptr, "other"), nullptr);
}

TEST(ConnectorDocumentTest, RegisteredDatabasesCompareTheVersionAsANumber) {
  dvtest::ScratchRoot root("registered_databases");
  dvtest::RecordingPresentation presentation;
  Connector connector;
#if !defined(_WIN32)
  EXPECT_EQ(connector.GetRegisteredDatabases(nullptr), nullptr);  // no key: no message
  EXPECT_TRUE(presentation.messages.empty());
#endif
  const std::string kServers = "SOFTWARE\\Kavrinel\\Dorvane\\Database\\";
  const std::string tag = root.tag();
  const struct {
    std::string name;
    const char* version;
    bool listed;
  } servers[] = {{tag + "old", "4", false},
                 {tag + "seven", "7", true},
                 {tag + "ten", "10", true},
                 {tag + "five", "5", true}};
  for (const auto& server : servers) {
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine, kServers + server.name));
    ASSERT_TRUE(key.SetString("Version", server.version));
  }
  std::vector<std::string> listed = dvtest::TakeList(connector.GetRegisteredDatabases(nullptr));
  for (const auto& server : servers) {
    EXPECT_EQ(std::count(listed.begin(), listed.end(), server.name), server.listed ? 1 : 0)
        << server.name;
  }
  platform::RegistryKey broken;
  ASSERT_TRUE(broken.Create(platform::RegistryRoot::kLocalMachine, kServers + tag + "broken"));
  EXPECT_EQ(connector.GetRegisteredDatabases(nullptr), nullptr);
  ASSERT_EQ(presentation.messages.size(), 1u);
  EXPECT_EQ(presentation.messages[0],
            "Návrhář - chyba: Nelze zjistit seznam registrovaných databází!");
  platform::RegistryKey parent;
  ASSERT_TRUE(parent.Open(platform::RegistryRoot::kLocalMachine,
                          "SOFTWARE\\Kavrinel\\Dorvane\\Database", true));
  // Cleanup: a key that is not there is gone already.
  for (const auto& server : servers) (void)parent.DeleteSubkeyTree(server.name);
  // Cleanup: a key that is not there is gone already.
  (void)parent.DeleteSubkeyTree(tag + "broken");
}

TEST(TemplateSpliceTest, FirstBlockTakesTheConnector) {
  const struct {
    const char* template_text;
    const char* connector;
    const char* expected;
  } cases[] = {
      {"a<%dvc%>old<%/dvc%>b<%dvc%>more<%/dvc%>c", "NEW\r\n", "a<%dvc%>\r\nNEW\r\n<%/dvc%>\r\nbc"},
      {"a<!-- <%dvc%>kept<%/dvc%> --><%dvc%>old<%/dvc%>b", "N\r\n",
       "a<!-- <%dvc%>kept<%/dvc%> --><%dvc%>\r\nN\r\n<%/dvc%>\r\nb"},
      {"a<%dvc%>unclosed", "N\r\n", "a<%dvc%>\r\nN\r\n<%/dvc%>\r\n"},
      {"a<%dvc%>old<%/dvc%>b", nullptr, "ab"},
      {"<html>no block</html>", "N\r\n", "<%dvc%>\r\nN\r\n<%/dvc%>\r\n<html>no block</html>"},
      {"<html>no block</html>", nullptr, "<html>no block</html>"},
      {nullptr, "N", "<%dvc%>\r\nN\r\n<%/dvc%>\r\n"},
      {"", "N", "<%dvc%>\r\nN\r\n<%/dvc%>\r\n"},
  };
  for (const auto& c : cases) {
    OptionalText spliced = SpliceConnectorIntoTemplate(c.template_text, c.connector);
    ASSERT_TRUE(spliced) << (c.template_text ? c.template_text : "(null)");
    EXPECT_EQ(*spliced, c.expected);
  }
  EXPECT_FALSE(SpliceConnectorIntoTemplate(nullptr, nullptr));
  // The spliced template reads back with the connector.
  Connector connector;
  OptionalText spliced = SpliceConnectorIntoTemplate("<p>x</p>", "Template: `a`.htd\r\n");
  ASSERT_EQ(connector.Load(nullptr, nullptr, nullptr, nullptr, spliced->c_str(), 2), 1);
  EXPECT_EQ(*connector.template_name(), "a");
}

}  // namespace
}  // namespace dv
