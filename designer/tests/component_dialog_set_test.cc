// Tests of which dialog opens for each new component and each edit mode, and of the query
// designer's path: its modal bracket, its answer, and the text dialog when it declines or
// when the text does not fit its buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/component_dialog_set.h"
#include "designer/connector.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer/sql_statement_dialogs.h"

namespace dv {
namespace {

// Records every dialog opened and answers from its settings.
class FakeDialogs : public ComponentDialogSet {
 public:
  bool Record(const std::string& name) {
    calls.push_back(name);
    return answer;
  }
  bool ShowGetVariableDialog(void*, Connector&, GetVariableComponent&,
                             const std::string& project) override {
    return Record("108 " + project);
  }
  bool ShowDeclareVariableDialog(void*, AssignmentComponent&) override { return Record("183 declare"); }
  bool ShowSetVariableDialog(void*, AssignmentComponent&) override { return Record("183 set"); }
  bool ShowSqlTextDialog(void*, Connector&, SQLStatementComponent& component) override {
    texts_seen.push_back(component.text.value_or("<none>"));
    return Record("110");
  }
  bool ShowProgramDialog(void*, Connector&, ProgramComponent&, bool optional) override {
    return Record(optional ? "109 optional" : "109");
  }
  bool ShowSelectPropertiesDialog(void*, Connector&, SQLStatementComponent&) override {
    return Record("115");
  }
  bool ShowSqlStatementPropertiesDialog(void*, Connector&, SQLStatementComponent&) override {
    return Record("138");
  }
  bool ShowCommentDialog(void*, CommentComponent&) override { return Record("103"); }
  bool ShowTransactionDialog(void*, TransactionComponent&) override { return Record("181"); }
  int DesignQuery(void*, void*, char* buffer, int size) override {
    calls.push_back("query designer");
    texts_seen.push_back(buffer);
    EXPECT_EQ(size, kQueryBufferSize);
    if (designed.empty()) return 0;
    snprintf(buffer, static_cast<size_t>(size), "%s", designed.c_str());
    return 1;
  }
  void EnterModalState(void*, void*) override { calls.push_back("enter"); }
  void LeaveModalState() override { calls.push_back("leave"); }

  bool answer = true;
  std::string designed;  // what the query designer accepts; empty: it declines
  std::vector<std::string> calls;
  std::vector<std::string> texts_seen;
};

TEST(ComponentDialogSetTest, EachNewComponentOpensItsDialog) {
  struct Case {
    int command;
    std::vector<std::string> calls;
    ComponentKind kind;
  } cases[] = {
      {kNewSqlStatement, {"110"}, ComponentKind::kSqlStatement},
      {kNewProgram, {"109 optional"}, ComponentKind::kProgram},
      {kNewGetVariable, {"108 Hlavni"}, ComponentKind::kGetVariable},
      {kNewComment, {"103"}, ComponentKind::kComment},
      {kNewSetVariable, {"183 set"}, ComponentKind::kSetVariable},
      {kNewDeclareVariable, {"183 declare"}, ComponentKind::kDeclareVariable},
      {kNewTransaction, {"181"}, ComponentKind::kTransaction},
  };
  for (const Case& c : cases) {
    for (bool answer : {true, false}) {
      Connector connector;
      FakeDialogs dialogs;
      dialogs.answer = answer;
      std::unique_ptr<ConnectorComponent> made(
          dialogs.CreateComponent(nullptr, connector, c.command, "Hlavni"));
      EXPECT_EQ(dialogs.calls, c.calls) << c.command;
      ASSERT_EQ(made != nullptr, answer) << c.command;
      if (made) {
        EXPECT_EQ(made->Kind(), c.kind);
      }
    }
  }
  Connector connector;
  FakeDialogs dialogs;
  std::unique_ptr<ConnectorComponent> none(dialogs.CreateComponent(nullptr, connector, 4399, ""));
  EXPECT_EQ(none, nullptr);
}

TEST(ComponentDialogSetTest, ANewSelectNeedsItsPropertiesAndItsText) {
  struct Case {
    bool properties;
    std::string designed;
    bool hosted;
    std::vector<std::string> calls;
    OptionalText text;
  } cases[] = {
      {true, "/* nový */ SELECT * FROM t", false,
       {"115", "enter", "query designer", "leave"}, std::string("SELECT * FROM t")},
      // Declining the designer opens the text dialog on the same, still empty component.
      {true, "", false, {"115", "enter", "query designer", "leave", "110"}, std::nullopt},
      // A hosted connector's designer needs no modal bracket.
      {true, "", true, {"115", "query designer", "110"}, std::nullopt},
      {false, "SELECT 1", false, {"115"}, std::nullopt},
  };
  for (const Case& c : cases) {
    Connector connector;
    connector.set_hosted(c.hosted ? 1 : 0);
    FakeDialogs dialogs;
    dialogs.designed = c.designed;
    dialogs.answer = c.properties;
    std::unique_ptr<ConnectorComponent> made(
        dialogs.CreateComponent(nullptr, connector, kNewSelect, ""));
    EXPECT_EQ(dialogs.calls, c.calls);
    ASSERT_EQ(made != nullptr, c.properties);
    if (made) {
      EXPECT_EQ(static_cast<SQLStatementComponent*>(made.get())->text, c.text);
    }
    if (c.properties && c.designed.empty()) {
      EXPECT_EQ(dialogs.texts_seen.back(), "<none>");
    }
  }
}

TEST(ComponentDialogSetTest, EditModesOpenTheirDialogs) {
  struct Case {
    const char* text;
    EditMode mode;
    std::vector<std::string> calls;
  } cases[] = {
      {"SELECT * FROM t", EditMode::kChange, {"enter", "query designer", "leave"}},
      {"UPDATE t SET a=1", EditMode::kChange, {"110"}},
      {"SELECT * FROM t", EditMode::kSqlText, {"110"}},
      {"SELECT * FROM t", EditMode::kSelectProperties, {"115"}},
      {"SELECT * FROM t", EditMode::kSqlProperties, {"115"}},
      {"INSERT INTO t VALUES (1)", EditMode::kSqlProperties, {"138"}},
      {"DELETE FROM t", EditMode::kSelectProperties, {"138"}},
  };
  for (const Case& c : cases) {
    Connector connector;
    FakeDialogs dialogs;
    dialogs.designed = "SELECT a FROM t";
    SQLStatementComponent sql;
    sql.text = c.text;
    EXPECT_EQ(dialogs.EditComponent(nullptr, connector, sql, c.mode, "", false), 1);
    EXPECT_EQ(dialogs.calls, c.calls) << c.text;
  }
  // GetVariable without a project above it opens nothing.
  Connector connector;
  FakeDialogs dialogs;
  GetVariableComponent variable(std::string("a"), std::string("b"));
  EXPECT_EQ(dialogs.EditComponent(nullptr, connector, variable, EditMode::kChange, "", false), 0);
  EXPECT_TRUE(dialogs.calls.empty());
  ProgramComponent program(std::nullopt, std::nullopt);
  EXPECT_EQ(dialogs.EditComponent(nullptr, connector, program, EditMode::kChange, "", true), 1);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"109 optional"});
}

TEST(ComponentDialogSetTest, ALongSelectIsNeverCut) {
  Connector connector;
  FakeDialogs dialogs;
  dialogs.designed = "SELECT 1";
  dialogs.answer = false;
  SQLStatementComponent sql;
  const std::string long_text = "SELECT * FROM t WHERE a IN (" + std::string(kQueryBufferSize, '1') + ")";
  sql.text = long_text;
  EXPECT_EQ(dialogs.EditSelectInQueryDesigner(nullptr, connector, sql), 0);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"110"});  // the text dialog, whole
  EXPECT_EQ(dialogs.texts_seen.back(), long_text);
  EXPECT_EQ(sql.text, long_text);
}

}  // namespace
}  // namespace dv
