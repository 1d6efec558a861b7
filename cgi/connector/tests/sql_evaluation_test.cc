// SQL evaluation against a real server: binding and release of host parameters, cursor
// SELECTs with paging, several commands in one statement, the read-back after a named
// INSERT, and #ifexists parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cgi/connector/sql_evaluator.h"
#include "cgi/connector/sql_parameters.h"
#include "cgi/connector/sql_pieces.h"
#include "cgi/connector/tests/sql_test_support.h"
#include "cgi/values/select_result.h"
#include "dvkernel.h"

namespace dv {
namespace {

using test::AddText;
using test::Describe;

class ConnectorSql : public test::SqlServerTest {
 protected:
  // Runs a statement of one text piece.
  int Run(const char* text, SqlStatementShape shape = {}, int32_t record_limit = -1) {
    SqlPieceArray pieces;
    AddText(&pieces, text, 7);
    shape.pieces = &pieces;
    shape.line = 7;
    SqlEvaluator evaluator(&diag_.log, &diag_.errors, connection(), nullptr);
    return evaluator.ExecuteSql(&answers_, &variables_, shape, record_limit);
  }

  SelectResult* Answer(int index) {
    SqlStatementResult* answer = answers_.At(index);
    if (answer == nullptr || answer->Kind() != 1) return nullptr;
    return static_cast<SelectResult*>(answer);
  }

  // The ids of the records an answer holds, "5 6 7".
  std::string Ids(SelectResult* answer) {
    std::string ids;
    for (uint32_t i = 0; answer != nullptr && i < answer->GetRowCount(); ++i) {
      if (!ids.empty()) ids += " ";
      ids += Describe(answer->GetValue(i, "id")).substr(8);  // after "Integer:"
    }
    return ids;
  }
};

TEST_F(ConnectorSql, BindingPinsTheValuesAndTheReleaseUnpinsThem) {
  Variable* name = SetTextVariable("name", "n3");
  SetIntegerVariable("id", 3);
  char text[] = "SELECT * FROM t WHERE name = :<NAME OR name = :name OR id = :Id";
  SqlParameterArray parameters;
  ASSERT_EQ(ScanSqlParameters(text, &parameters, &diag_.errors), 3);
  ASSERT_EQ(BindSqlParameters(&variables_, &diag_.errors, 4, &parameters), 1);
  EXPECT_EQ(name->value().state(), 2);  // pinned once per parameter
  int32_t kind = parameters.At(2).kind;
  uint32_t length = parameters.At(0).length;
  uint32_t size = parameters.At(0).size;
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(size, name->value().capacity() + 1);
  ReleaseSqlParameters(&variables_, &parameters);
  EXPECT_EQ(name->value().state(), 0);
  EXPECT_EQ(error_code(), 0);
}

TEST_F(ConnectorSql, AFailingBindUnpinsWhatItPinned) {
  const struct {
    const char* text;
    int error;
  } cases[] = {
      {"SELECT * FROM t WHERE a = :a AND b = :missing", 96},
      {"SELECT * FROM t WHERE a = :a AND b = :empty", 108},
  };
  for (const auto& c : cases) {
    diag_.errors.Clear();
    Variable* a = SetTextVariable("a", "x");
    variables_.FindOrAdd(nullptr, "empty", 0, false);
    std::string text = c.text;
    SqlParameterArray parameters;
    ASSERT_EQ(ScanSqlParameters(text.data(), &parameters, &diag_.errors), 2);
    EXPECT_EQ(BindSqlParameters(&variables_, &diag_.errors, 9, &parameters), 0);
    EXPECT_EQ(error_code(), c.error) << c.text;
    EXPECT_EQ(diag_.errors.line(), 9);
    EXPECT_EQ(a->value().state(), 0) << c.text;  // unpinned again
  }
}

TEST_F(ConnectorSql, ParametersReachTheKernelAndOutputsComeBack) {
  MakeNumbered("t", 10);
  SetIntegerVariable("wanted", 4);
  Variable* out = SetTextVariable("found", std::string(30, '-'));
  ASSERT_EQ(Run("SELECT name INTO :>found FROM t WHERE id = :<wanted"), 1) << Lines();
  ASSERT_EQ(answers_.Count(), 1);
  EXPECT_EQ(answers_.At(0)->Kind(), 0);  // no cursor: the kernel wrote the output
  EXPECT_EQ(answers_.At(0)->result_code(), 1);
  EXPECT_EQ(Describe(out), "String:n4");
  EXPECT_EQ(out->value().length(), 2u);
  EXPECT_EQ(out->value().state(), 0);

  ASSERT_EQ(Run("SELECT * FROM t WHERE id = :wanted OR id = :wanted + 1"), 1) << Lines();
  EXPECT_EQ(Ids(Answer(1)), "4 5");
}

TEST_F(ConnectorSql, ALongParameterNameIsCutInTheTextTheKernelReceives) {
  MakeNumbered("t", 3);
  SetIntegerVariable("abcdefghijklmnopqr", 2);
  ASSERT_EQ(Run("SELECT * FROM t WHERE id = :abcdefghijklmnopqrstuv"), 1) << Lines();
  EXPECT_EQ(Ids(Answer(0)), "2");
  EXPECT_STREQ(answers_.At(0)->statement(), "SELECT * FROM t WHERE id = :abcdefghijklmnopqr");
}

TEST_F(ConnectorSql, PagingReadsFromTheOffsetUpToTheLimits) {
  MakeNumbered("t", 100);
  const struct {
    uint32_t offset;
    uint32_t count;
    int32_t limit;
    const char* ids;  // first and last id read, or ""
    uint32_t rows;
  } cases[] = {
      {5, 20, 10, "5..9", 5},  // the limit bounds the record index
      {5, 20, -1, "5..24", 20},
      {0, 0xFFFFFFFFu, -1, "0..99", 100},
      {95, 0xFFFFFFFFu, -1, "95..99", 5},  // offset + count does not wrap around
      {0xFFFFFFF0u, 0xFFFFFFFFu, -1, "", 0},
      {120, 5, -1, "", 0},
      {5, 20, 0, "", 0},
  };
  for (const auto& c : cases) {
    answers_.DeleteAll();
    SqlStatementShape shape;
    shape.name = "Orders";
    shape.offset = c.offset;
    shape.count = c.count;
    ASSERT_EQ(Run("SELECT * FROM t ORDER BY id", shape, c.limit), 1) << Lines();
    SelectResult* answer = Answer(0);
    ASSERT_NE(answer, nullptr);
    EXPECT_STREQ(answer->name(), "Orders");
    EXPECT_EQ(answer->total_count(), 100u);
    EXPECT_EQ(answer->offset(), c.offset);
    ASSERT_EQ(answer->GetRowCount(), c.rows) << c.offset << "+" << c.count << " " << c.limit;
    std::string range;
    if (c.rows > 0) {
      range = Describe(answer->GetValue(0, "id")).substr(8) + ".." +
              Describe(answer->GetValue(c.rows - 1, "ID")).substr(8);
    }
    EXPECT_EQ(range, c.ids);
  }
}

TEST_F(ConnectorSql, EveryCursorIsClosedAfterItsAnswerIsRead) {
  MakeNumbered("t", 2);
  // More SELECTs than a connection may hold cursors open at once.
  for (int i = 0; i < 1100; ++i) {
    answers_.DeleteAll();
    ASSERT_EQ(Run("SELECT * FROM t"), 1) << "round " << i << "\n" << Lines();
  }
  EXPECT_EQ(Ids(Answer(0)), "0 1");
}

TEST_F(ConnectorSql, OnlyTheFirstCommandTakesTheStatementsName) {
  MakeNumbered("t", 3);
  MakeNumbered("u", 2);
  SqlStatementShape shape;
  shape.name = "A";
  shape.offset = 1;
  shape.count = 1;
  ASSERT_EQ(Run("SELECT * FROM t ORDER BY id; SELECT * FROM u ORDER BY id;", shape), 1) << Lines();
  ASSERT_EQ(answers_.Count(), 2);
  EXPECT_STREQ(answers_.At(0)->name(), "A");
  EXPECT_EQ(Ids(Answer(0)), "1");
  EXPECT_STREQ(answers_.At(1)->name(), "");
  EXPECT_EQ(Ids(Answer(1)), "0 1");
  EXPECT_EQ(Answer(1)->offset(), 0u);
}

TEST_F(ConnectorSql, CommentsAndNamesHoldingSemicolonsSplitNothing) {
  MakeNumbered("t", 3);
  ASSERT_EQ(Run("SELECT * FROM t /* ; */ WHERE id = 1; SELECT * FROM t -- ;\n WHERE id = 2;"
                "SELECT id AS `a;b` FROM t // x; y\n WHERE id = 0"),
            1)
      << Lines();
  ASSERT_EQ(answers_.Count(), 3);
  EXPECT_EQ(Ids(Answer(0)), "1");
  EXPECT_EQ(Ids(Answer(1)), "2");
  EXPECT_EQ(Describe(Answer(2)->GetValue(0, "a;b")), "Integer:0");
}

TEST_F(ConnectorSql, AnUnclosedQuoteStopsBeforeItsCommand) {
  MakeNumbered("t", 0);
  EXPECT_EQ(Run("INSERT INTO t (id) VALUES (1); INSERT INTO t (id) VALUES (2); "
                "INSERT INTO t (name) VALUES ('x)"),
            0);
  EXPECT_EQ(error_code(), 43);
  EXPECT_EQ(diag_.errors.line(), 7);
  EXPECT_EQ(CountRows("t"), 2);
  EXPECT_EQ(answers_.Count(), 2);
}

TEST_F(ConnectorSql, AFailingCommandKeepsItsAnswerAndEndsTheStatement) {
  MakeNumbered("t", 0);
  Variable* name = SetTextVariable("name", "bound");
  EXPECT_EQ(Run("INSERT INTO t (id) VALUES (1); INSERT INTO nowhere (name) VALUES (:name); "
                "INSERT INTO t (id) VALUES (3)"),
            0);
  EXPECT_EQ(name->value().state(), 0);  // released after the failed call too
  EXPECT_EQ(error_code(), 20);
  ASSERT_EQ(answers_.Count(), 2);
  EXPECT_EQ(answers_.At(0)->result_code(), 1);
  EXPECT_EQ(answers_.At(1)->result_code(), 0);
  EXPECT_EQ(CountRows("t"), 1);
  EXPECT_NE(Lines().find(
                "Error occured during execution of the SQL statement INSERT INTO nowhere (name)"),
            std::string::npos);
}

TEST_F(ConnectorSql, AFailingSelectLeavesItsEmptyAnswer) {
  SqlStatementShape shape;
  shape.name = "Gone";
  EXPECT_EQ(Run("SELECT * FROM nowhere", shape), 0);
  EXPECT_EQ(error_code(), 20);
  ASSERT_NE(Answer(0), nullptr);
  EXPECT_STREQ(Answer(0)->name(), "Gone");
  EXPECT_EQ(Answer(0)->GetRowCount(), 0u);
}

// sqlstatement New (id, stamp): the INSERT's unnamed result and the newest record as New.
class ReadBack : public ConnectorSql {
 protected:
  void SetUp() override {
    ConnectorSql::SetUp();
    Exec("CREATE TABLE orders (id INTEGER, stamp INTEGER, what CHAR(10))");
    Exec("INSERT INTO orders (id, stamp, what) VALUES (1, 1, 'old'), (2, 1, 'older')");
  }
  SqlStatementShape Shape(const char* first = "id", const char* second = "stamp") {
    SqlStatementShape shape;
    shape.name = "New";
    shape.first_attribute = first;
    shape.second_attribute = second;
    return shape;
  }
};

TEST_F(ReadBack, ANamedInsertLeavesTwoAnswers) {
  SetIntegerVariable("id", 7);
  ASSERT_EQ(Run("INSERT INTO orders (id, stamp, what) VALUES (:id, 5, 'new')", Shape(), 0), 1)
      << Lines();
  ASSERT_EQ(answers_.Count(), 2);
  EXPECT_EQ(answers_.At(0)->Kind(), 0);
  EXPECT_STREQ(answers_.At(0)->name(), "");
  EXPECT_EQ(answers_.At(0)->result_code(), 1);
  SelectResult* answer = Answer(1);
  ASSERT_NE(answer, nullptr);
  EXPECT_STREQ(answer->name(), "New");
  EXPECT_STREQ(answer->statement(), "SELECT * FROM `orders` ORDER BY `id` DESC,`stamp` DESC");
  EXPECT_EQ(answer->total_count(), 3u);
  ASSERT_EQ(answer->GetRowCount(), 1u);  // the record limit 0 plays no part
  EXPECT_EQ(Describe(answer->GetValue(0, "what")), "String:new");
  // The own transaction was committed: none is open now.
  EXPECT_EQ(TransactionCommit(connection()), 65);
}

TEST_F(ReadBack, InsideTheConnectorsTransactionItLeavesThatOneOpen) {
  ASSERT_EQ(TransactionStart(connection()), 0);
  ASSERT_EQ(Run("INSERT INTO orders (id, stamp) VALUES (9, 9)", Shape()), 1) << Lines();
  EXPECT_EQ(Describe(Answer(1)->GetValue(0, "id")), "Integer:9");
  ASSERT_EQ(TransactionRollback(connection()), 0);
  EXPECT_EQ(CountRows("orders"), 2);
}

TEST_F(ReadBack, AFailingReadBackRollsTheInsertBack) {
  EXPECT_EQ(Run("INSERT INTO orders (id, stamp) VALUES (9, 9)", Shape("id", "nosuch")), 0);
  EXPECT_EQ(error_code(), 20);
  EXPECT_EQ(CountRows("orders"), 2);
  EXPECT_EQ(TransactionCommit(connection()), 65);
}

TEST_F(ReadBack, NamesTheQueryCannotHoldAreError62) {
  const std::string long_name(32, 'a');
  const struct {
    const char* text;
    const char* first;
    int error;
    int rows;  // records of orders afterwards
  } cases[] = {
      {"INSERT INTO orders (id, stamp) VALUES (3, 3)", long_name.c_str(), 62, 2},
      {"INSERT INTO orders (id, stamp) VALUES (3, 3)", "i`d", 62, 2},
      // An unreadable table name: the INSERT still runs, the command fails.
      {"INSERT INTO 9orders (id) VALUES (3)", "id", 20, 2},
      {"INSERT INTO `orders (id) VALUES (3)", "id", 43, 2},
  };
  for (const auto& c : cases) {
    diag_.errors.Clear();
    answers_.DeleteAll();
    Run(c.text, Shape(c.first));
    EXPECT_EQ(error_code(), c.error) << c.text << " " << c.first;
    EXPECT_EQ(CountRows("orders"), c.rows) << c.text;
  }
}

TEST_F(ReadBack, AStatementWithoutBothAttributesInsertsPlainly) {
  SqlStatementShape shape = Shape();
  shape.second_attribute = nullptr;
  ASSERT_EQ(Run("INSERT INTO orders (id, stamp) VALUES (3, 3)", shape), 1) << Lines();
  ASSERT_EQ(answers_.Count(), 1);
  EXPECT_STREQ(answers_.At(0)->name(), "New");
}

class IfExists : public ConnectorSql {
 protected:
  // #ifexists `condition` #then `then_text` #else `else_text` (null: an empty part).
  std::unique_ptr<IfExistsPiece> Piece(const char* condition, const char* then_text,
                                       const char* else_text) {
    auto piece = std::make_unique<IfExistsPiece>(3);
    AddText(piece->condition(), condition, 4);
    if (then_text != nullptr) AddText(piece->then_part(), then_text, 6);
    if (else_text != nullptr) AddText(piece->else_part(), else_text, 8);
    return piece;
  }
  std::string Compose(const IfExistsPiece& piece) {
    char* text = piece.ComposeText(&diag_.log, &diag_.errors, connection());
    std::string composed = text != nullptr ? text : "<null>";
    std::free(text);
    return composed;
  }
};

TEST_F(IfExists, TheConditionChoosesThePart) {
  MakeNumbered("t", 3);
  const struct {
    const char* condition;
    const char* then_text;
    const char* else_text;
    const char* composed;
  } cases[] = {
      {"SELECT * FROM t WHERE id = 1", "UPDATE a", "UPDATE b", " UPDATE a"},
      {"select * FROM t WHERE id = 5", "UPDATE a", "UPDATE b", " UPDATE b"},
      {"  SELECT * FROM t WHERE id = 5", "UPDATE a", nullptr, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compose(*Piece(c.condition, c.then_text, c.else_text)), c.composed) << c.condition;
  }
  EXPECT_EQ(error_code(), 0);
  EXPECT_NE(Lines().find("result contains 0 records, the statements in the \"else\" section"),
            std::string::npos);
}

TEST_F(IfExists, EveryConditionCursorIsClosed) {
  MakeNumbered("t", 1);
  auto piece = Piece("SELECT * FROM t", "a", "b");
  for (int i = 0; i < 1100; ++i) ASSERT_EQ(Compose(*piece), " a") << "round " << i;
}

TEST_F(IfExists, NestedPiecesComposeInOrder) {
  MakeNumbered("t", 3);
  SqlPieceArray pieces;
  AddText(&pieces, "SELECT * FROM t WHERE id IN (0");
  auto outer = Piece("SELECT * FROM t WHERE id = 2", ", 1", ", 2");
  auto inner = Piece("SELECT * FROM t WHERE id = 9", ", 9", ", 2");
  outer->then_part()->Add(inner.release());
  pieces.Add(outer.release());
  AddText(&pieces, ")");
  char* text = ComposeSqlText(&diag_.log, &diag_.errors, connection(), pieces);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, " SELECT * FROM t WHERE id IN (0  , 1  , 2 )");
  std::free(text);
}

TEST_F(IfExists, ConditionsThatAreNoSelectOrFail) {
  MakeNumbered("t", 1);
  EXPECT_EQ(Compose(*Piece("UPDATE t SET id = 1", "a", "b")), "<null>");
  EXPECT_EQ(error_code(), 63);
  EXPECT_EQ(diag_.errors.line(), 3);
  diag_.errors.Clear();
  EXPECT_EQ(Compose(*Piece("SELECT * FROM nowhere", "a", "b")), "<null>");
  EXPECT_EQ(error_code(), 20);
}

}  // namespace
}  // namespace dv
