// Tests of the designer's rules: the ordering rule for delete, up, down, drop and insert
// as one table, the selection and buttons, the drag target while the list scrolls, the
// close decision, the columns and the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/connector.h"
#include "designer/designer_commands.h"
#include "designer/designer_model.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"

namespace dv {
namespace {

// Builds a connector from a layout: one letter per row, P a Program with a project, p a
// Program without one, G a GetVariable, C a comment, S an SQL statement. Each component
// carries its letter and original row ("P0", "G1") so that the order can be read back.
void Fill(Connector& connector, const std::string& layout) {
  for (size_t i = 0; i < layout.size(); ++i) {
    std::string tag = std::string(1, layout[i]) + std::to_string(i);
    ConnectorComponent* component = nullptr;
    switch (layout[i]) {
      case 'P': component = new ProgramComponent(tag, tag); break;
      case 'p': component = new ProgramComponent(std::nullopt, tag); break;
      case 'G': component = new GetVariableComponent(tag, std::string("v")); break;
      case 'C': component = new CommentComponent(tag); break;
      default: {
        auto* sql = new SQLStatementComponent();
        sql->result_name = tag;
        component = sql;
      }
    }
    connector.components().Add(component);
  }
}

// The tags of the rows in their order, separated by blanks.
std::string Order(const Connector& connector) {
  std::string out;
  for (int i = 0; i < connector.components().Count(); ++i) {
    const ConnectorComponent* c = connector.components().At(i);
    std::string tag;
    switch (c->Kind()) {
      case ComponentKind::kProgram: tag = *static_cast<const ProgramComponent*>(c)->body; break;
      case ComponentKind::kGetVariable:
        tag = *static_cast<const GetVariableComponent*>(c)->template_variable;
        break;
      case ComponentKind::kComment: tag = *static_cast<const CommentComponent*>(c)->text; break;
      default: tag = *static_cast<const SQLStatementComponent*>(c)->result_name;
    }
    if (!out.empty()) out += ' ';
    out += tag;
  }
  return out;
}

enum class Op { kDelete, kUp, kDown, kDrop, kInsertGetVariable };

struct RuleCase {
  const char* layout;
  Op op;
  int row;
  int target;           // drops only
  const char* refusal;  // null: allowed
  const char* order;    // the order afterwards (unchanged on refusal)
};

const RuleCase kRuleCases[] = {
    // Delete: a Program with a project that a GetVariable needs stays...
    {"PG", Op::kDelete, 0, 0, kProgramDeleteRefused, "P0 G1"},
    {"PCG", Op::kDelete, 0, 0, kProgramDeleteRefused, "P0 C1 G2"},
    // ...unless another one stands above it or between it and the GetVariable.
    {"PPG", Op::kDelete, 1, 0, nullptr, "P0 G2"},
    {"PPG", Op::kDelete, 0, 0, nullptr, "P1 G2"},
    {"PpG", Op::kDelete, 0, 0, kProgramDeleteRefused, "P0 p1 G2"},
    {"PC", Op::kDelete, 0, 0, nullptr, "C1"},
    {"pG", Op::kDelete, 0, 0, nullptr, "G1"},
    {"PG", Op::kDelete, 1, 0, nullptr, "P0"},
    // Up: a GetVariable needs a Program with a project two rows up.
    {"PCG", Op::kUp, 2, 0, nullptr, "P0 G2 C1"},
    {"PG", Op::kUp, 1, 0, kGetVariableUpRefused, "P0 G1"},
    {"pPG", Op::kUp, 2, 0, kGetVariableUpRefused, "p0 P1 G2"},
    {"CP", Op::kUp, 1, 0, nullptr, "P1 C0"},
    // Down: a Program may not pass a GetVariable without a Program with a project above.
    {"PG", Op::kDown, 0, 0, kProgramDownRefused, "P0 G1"},
    {"pG", Op::kDown, 0, 0, kProgramDownRefused, "p0 G1"},
    {"PPG", Op::kDown, 1, 0, nullptr, "P0 G2 P1"},
    {"PCG", Op::kDown, 0, 0, nullptr, "C1 P0 G2"},
    {"GC", Op::kDown, 0, 0, nullptr, "C1 G0"},
    // Drop: onto itself moves nothing.
    {"PCG", Op::kDrop, 1, 1, "", "P0 C1 G2"},
    // A GetVariable needs a Program with a project above the target.
    {"CPG", Op::kDrop, 2, 0, "", "C0 P1 G2"},
    {"CPG", Op::kDrop, 2, 1, "", "C0 P1 G2"},
    {"PCG", Op::kDrop, 2, 1, nullptr, "P0 G2 C1"},
    {"GPC", Op::kDrop, 0, 2, nullptr, "P1 C2 G0"},
    // A Program with a project may not go down past the GetVariable that needs it...
    {"PCGC", Op::kDrop, 0, 3, "", "P0 C1 G2 C3"},
    {"PCGC", Op::kDrop, 0, 2, "", "P0 C1 G2 C3"},
    {"PCPGC", Op::kDrop, 0, 4, nullptr, "C1 P2 G3 C4 P0"},
    // ...unless another Program with a project stands above it (as Down and Delete allow).
    {"PPGC", Op::kDrop, 1, 3, nullptr, "P0 G2 C3 P1"},
    {"pPG", Op::kDrop, 1, 2, "", "p0 P1 G2"},
    {"PC", Op::kDrop, 0, 1, nullptr, "C1 P0"},
    {"CCP", Op::kDrop, 2, 0, nullptr, "P2 C0 C1"},
    // Insert: a new GetVariable needs a Program with a project above the insertion index.
    {"", Op::kInsertGetVariable, 0, 0, kGetVariableInsertRefused, ""},
    {"CP", Op::kInsertGetVariable, 1, 0, kGetVariableInsertRefused, "C0 P1"},
    {"CP", Op::kInsertGetVariable, 2, 0, nullptr, "C0 P1 new"},
    {"pC", Op::kInsertGetVariable, 2, 0, kGetVariableInsertRefused, "p0 C1"},
};

TEST(DesignerModelTest, OrderingRuleTable) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(std::string(c.layout) + " op " + std::to_string(static_cast<int>(c.op)) +
                 " row " + std::to_string(c.row) + " target " + std::to_string(c.target));
    Connector connector;
    Fill(connector, c.layout);
    DesignerModel model(connector);
    const char* refusal = nullptr;
    bool done = false;
    switch (c.op) {
      case Op::kDelete: done = model.Delete(c.row, &refusal) >= 0; break;
      case Op::kUp: done = model.MoveUp(c.row, &refusal) >= 0; break;
      case Op::kDown: done = model.MoveDown(c.row, &refusal) >= 0; break;
      case Op::kDrop:
        done = model.DropAllowed(c.row, c.target);
        EXPECT_EQ(model.Drop(c.row, c.target), done ? c.target : c.row);
        if (!done) refusal = "";
        break;
      case Op::kInsertGetVariable:
        refusal = model.InsertRefusal(static_cast<int>(ComponentKind::kGetVariable), c.row);
        if (refusal == nullptr) {
          done = model.Insert(new GetVariableComponent(std::string("new"), std::nullopt),
                              c.row) == c.row;
        }
        break;
    }
    if (c.refusal == nullptr) {
      EXPECT_TRUE(done);
      EXPECT_EQ(refusal, nullptr);
    } else {
      EXPECT_FALSE(done);
      ASSERT_NE(refusal, nullptr);
      EXPECT_STREQ(refusal, c.refusal);
    }
    EXPECT_EQ(Order(connector), c.order);
    // Every change marks the connector; a refusal leaves it as it was.
    EXPECT_EQ(connector.IsModified(), c.refusal == nullptr ? 1 : 0);
  }
}

TEST(DesignerModelTest, DeleteSelectsTheRowAtTheSameIndex) {
  struct Case {
    const char* layout;
    int row;
    int selected;
  } cases[] = {{"CCC", 1, 1}, {"CCC", 2, 1}, {"CCC", 0, 0}, {"C", 0, -1}};
  for (const Case& c : cases) {
    Connector connector;
    Fill(connector, c.layout);
    DesignerModel model(connector);
    const char* refusal = nullptr;
    EXPECT_EQ(model.Delete(c.row, &refusal), c.selected) << c.layout << " " << c.row;
  }
  Connector empty;
  DesignerModel model(empty);
  const char* refusal = "x";
  EXPECT_EQ(model.Delete(0, &refusal), -1);
  EXPECT_EQ(refusal, nullptr);
  EXPECT_EQ(model.MoveUp(0, &refusal), -1);
  EXPECT_EQ(model.MoveDown(0, &refusal), -1);
  EXPECT_EQ(empty.IsModified(), 0);
}

TEST(DesignerModelTest, NearestProjectProgramAndOptionalProject) {
  Connector connector;
  Fill(connector, "CPpPGpCG");
  DesignerModel model(connector);
  const int nearest[] = {-1, -1, 1, 1, 3, 3, 3, 3, 3};
  for (int row = 0; row <= 8; ++row) {
    EXPECT_EQ(model.NearestProjectProgramAbove(row), nearest[row]) << row;
  }
  EXPECT_EQ(model.ProjectOf(3), "P3");
  EXPECT_EQ(model.ProjectOf(2), "");

  // A Program may lose its project when another stands above it, or when going down a
  // Program with a project comes before any GetVariable, or neither comes.
  struct Case {
    const char* layout;
    int row;
    bool optional;
  } cases[] = {{"pG", 0, false}, {"ppG", 0, false}, {"pPG", 0, true}, {"pC", 0, true},
               {"PpG", 1, true}, {"p", 0, true},   {"pCG", 0, false}};
  for (const Case& c : cases) {
    Connector other;
    Fill(other, c.layout);
    EXPECT_EQ(DesignerModel(other).ProgramProjectOptional(c.row), c.optional) << c.layout;
  }
}

TEST(DesignerModelTest, InsertionIndexAndButtons) {
  Connector connector;
  DesignerModel model(connector);
  // An empty connector: every button but Create is off, new components go to the end.
  EXPECT_EQ(model.Buttons(-1), ComponentButtons{});
  EXPECT_EQ(model.Buttons(0), ComponentButtons{});
  EXPECT_EQ(model.InsertionIndex(-1), 0);

  Fill(connector, "CCC");
  EXPECT_EQ(model.InsertionIndex(-1), 3);
  EXPECT_EQ(model.InsertionIndex(0), 1);
  EXPECT_EQ(model.InsertionIndex(2), 3);
  EXPECT_EQ(model.Buttons(0), (ComponentButtons{true, true, false, true}));
  EXPECT_EQ(model.Buttons(1), (ComponentButtons{true, true, true, true}));
  EXPECT_EQ(model.Buttons(2), (ComponentButtons{true, true, true, false}));
  EXPECT_EQ(model.Buttons(-1), ComponentButtons{});

  Connector one;
  Fill(one, "S");
  EXPECT_EQ(DesignerModel(one).Buttons(0), (ComponentButtons{true, true, false, false}));
}

TEST(DesignerModelTest, DragTargetStaysInsideTheList) {
  // 5000 rows, 20 per page, rows 16 pixels high below a 2-pixel top, client bottom 322.
  struct Case {
    DragGeometry geometry;
    DragTarget expected;
  } cases[] = {
      // Inside the page: the row under the pointer, none below the last row.
      {{5000, 100, 20, 50, 2, 322, 103}, {103, 0}},
      {{3, 0, 20, 200, 2, 322, -1}, {-1, 0}},
      {{3, 0, 20, -40, 2, 322, 0}, {0, 0}},  // all rows fit: never scrolls
      // Above the top row the list scrolls up one row, below it scrolls down.
      {{5000, 100, 20, 0, 2, 322, -1}, {99, -1}},
      {{5000, 100, 20, 322, 2, 322, -1}, {121, 1}},
      // At either end the target stays a row of the list.
      {{5000, 0, 20, -5, 2, 322, -1}, {0, -1}},
      {{5000, 4980, 20, 400, 2, 322, -1}, {4999, 1}},
      {{0, 0, 20, 50, 2, 322, -1}, {-1, 0}},
  };
  for (const Case& c : cases) {
    DragTarget target = DesignerModel::TrackDrag(c.geometry);
    EXPECT_EQ(target.row, c.expected.row) << c.geometry.y << " top " << c.geometry.top_index;
    EXPECT_EQ(target.scroll, c.expected.scroll) << c.geometry.y;
  }
}

TEST(DesignerModelTest, CloseColumnsAndTitle) {
  Connector connector;
  DesignerModel model(connector);
  EXPECT_EQ(model.Close(), CloseDecision::kDiscard);
  EXPECT_EQ(model.Title("Návrhář dynamických HTML stránek"),
            "Návrhář dynamických HTML stránek - [beze jména]");
  connector.name() = "Objednavka";
  EXPECT_EQ(model.Title("N"), "N - [Objednavka]");
  connector.SetModified();
  EXPECT_EQ(model.Close(), CloseDecision::kAsk);
  EXPECT_EQ(CloseAnswerEndCode(6), 1);  // Yes: save
  EXPECT_EQ(CloseAnswerEndCode(7), 2);  // No: discard
  EXPECT_EQ(CloseAnswerEndCode(2), 0);  // Cancel: stay open

  EXPECT_EQ(DesignerModel::Columns(300).type_width, 100);
  EXPECT_EQ(DesignerModel::Columns(300).content_width, 200);
  EXPECT_EQ(DesignerModel::Columns(301).type_width, 100);
  EXPECT_EQ(DesignerModel::Columns(301).content_width, 200);
  EXPECT_EQ(DesignerModel::Columns(-4).content_width, 0);
}

TEST(DesignerCommandsTest, NewComponentCommandsAndTheirTexts) {
  struct Case {
    int command;
    ComponentKind kind;
    const char* done;
  } cases[] = {
      {kCommandNewSelect, ComponentKind::kSqlStatement, "Nová komponenta SELECT byla vytvořena."},
      {kCommandNewInsert, ComponentKind::kSqlStatement, "Nová komponenta INSERT byla vytvořena."},
      {kCommandNewGetVariable, ComponentKind::kGetVariable,
       "Nová komponenta GetVariable byla vytvořena."},
      {kCommandNewTransaction, ComponentKind::kTransaction,
       "Nová komponenta \"řízení transakce\" byla vytvořena."},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(IsNewComponentCommand(c.command));
    EXPECT_EQ(NewComponentKind(c.command), static_cast<int>(c.kind));
    EXPECT_STREQ(StatusOf(c.command).done, c.done);
  }
  // Commands that make nothing, and the texts of a change.
  EXPECT_FALSE(IsNewComponentCommand(kCommandChange));
  EXPECT_FALSE(IsNewComponentCommand(kCommandCreate));
  EXPECT_STREQ(StatusOf(kCommandChange).running, "Upravte vybranou komponentu.");
  EXPECT_EQ(StatusOf(kCommandOk).running, nullptr);
  EXPECT_EQ(StatusOf(kCommandOk).done, nullptr);
}

}  // namespace
}  // namespace dv
