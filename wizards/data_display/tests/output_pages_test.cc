// The data display wizard's page rules against a kernel server: the source choice and its
// mark, the columns of a table or a query with displayed columns the new source lacks
// dropped, the query fields flag, and the paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/dvkernel/testing/connected_server.h"
#include "wizards/data_display/output_pages.h"

namespace dv {
namespace {

// Runs the wizard's page functions on an OutputSettings against a connected server that holds two
// tables and one stored query. A page gets the user's choice, changes the settings and answers
// with a message or ok, and the tests check all of these. The mark of a changed source lives
// outside the settings, behind SetOutputSourceChanged and OutputSourceChanged, so it outlasts any
// one OutputSettings. SetUp and TearDown therefore both clear it.
class OutputPagesTest : public scratch::ConnectedServerTest {
 protected:
  OutputPagesTest() : ConnectedServerTest("op", "App", "pages.") {}
  void SetUp() override {
    ConnectedServerTest::SetUp();
    SetOutputSourceChanged(false);
    Exec("CREATE TABLE lide (jmeno CHAR(40), vek INTEGER, foto BLOB, narozen DATE)");
    Exec("CREATE TABLE mesta (jmeno CHAR(40), psc INTEGER)");
    ASSERT_NE(scratch::StoreObject(connection(), "mladi", kDvCategoryQuery,
                                   "SELECT jmeno, vek FROM lide WHERE vek < 30", false),
              DV_NO_NUMBER);
  }
  void TearDown() override {
    SetOutputSourceChanged(false);
    ConnectedServerTest::TearDown();
  }
  // ASSERT_EQ needs a function that returns void; a failure ends Exec itself, not its caller, and
  // reports the statement.
  void Exec(const std::string& sql) {
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(connection(), sql.c_str(), &result), 0) << sql;
  }
  // One text for the whole list, so a single comparison covers names, order and query field flags:
  // "jmeno:0 vek:1 " means off for the first and on for the second, and -1 means that the column
  // cannot have one.
  static std::string Display(const OutputSettings& s) {
    std::string out;
    for (const FWO_selcol& c : s.display) out += c.name + ":" + std::to_string(c.query_field) + " ";
    return out;
  }
};

TEST_F(OutputPagesTest, TheSourcePageAcceptsRefusesAndMarksAChange) {
  struct Row {
    const char* stored;
    SourceKind radio;
    const char* table;
    const char* query;
    const char* new_query;
    bool designer_starts;
    bool designer_makes;
    // expected
    const char* message;
    bool stay;
    const char* source_after;
    int kind_after;
    bool mark_after;
  };
  // LIDE and lide count as the same source, so the stored spelling stays and nothing is marked. A
  // refused table or query choice keeps the old name but sets the kind to kSourceNone, while a
  // refused new query keeps the typed name and kSourceNewQuery. The rows share one database and
  // the last one stores stari, so rows that need that name to be free must come before it.
  const Row rows[] = {
      {"", kSourceTable, "lide", "", "", true, false, "", false, "lide", kSourceTable, true},
      {"LIDE", kSourceTable, "lide", "", "", true, false, "", false, "LIDE", kSourceTable, false},
      {"lide", kSourceQuery, "", "mladi", "", true, false, "", false, "mladi", kSourceQuery, true},
      {"lide", kSourceTable, "", "", "", true, false,
       "Vyberte tabulku, ze které budou zobrazeny údaje.", false, "lide", kSourceNone, false},
      {"lide", kSourceQuery, "", "", "", true, false,
       "Vyberte dotaz, ze kterého budou zobrazeny údaje.", false, "lide", kSourceNone, false},
      {"lide", kSourceNone, "lide", "", "", true, false,
       "Zvolte tabulku, dotaz, nebo vytvoření nového dotazu.", false, "lide", kSourceNone, false},
      {"lide", kSourceNewQuery, "", "", "", true, true, "Zadejte jméno nového dotazu.", false, "",
       kSourceNewQuery, false},
      {"lide", kSourceNewQuery, "", "", "mladi", true, true,
       "Dotaz se jménem mladi už v aplikaci existuje. Zadejte jiné jméno dotazu.", false,
       "mladi", kSourceNewQuery, false},
      {"lide", kSourceNewQuery, "", "", "stari", false, false, "Nelze spustit Návrháře dotazů.",
       false, "stari", kSourceNewQuery, false},
      {"lide", kSourceNewQuery, "", "", "stari", true, false, "", true, "stari", kSourceNewQuery,
       false},
      {"lide", kSourceNewQuery, "", "", "stari", true, true, "", false, "stari", kSourceQuery,
       true},
  };
  for (const Row& row : rows) {
    OutputSettings s;
    s.source_name = row.stored;
    // The mark starts out set, so the rows that expect false prove that the page clears it and
    // does not merely leave it alone.
    SetOutputSourceChanged(true);
    OutputSourceChoice choice;
    choice.radio = row.radio;
    choice.table = row.table;
    choice.query = row.query;
    choice.new_query = row.new_query;
    bool stay = false;
    DialogAnswer answer = OutputSourcePageNext(
        connection(), s, choice,
        [&](const std::string& name) {
          if (!row.designer_starts) return DesignResult::kNotStarted;
          // A designer that runs without storing the query is no error: the page answers ok with
          // no message and asks to stay. Once the query exists, the kind becomes kSourceQuery.
          if (row.designer_makes) {
            EXPECT_NE(scratch::StoreObject(connection(), name.c_str(), kDvCategoryQuery,
                                           "SELECT * FROM mesta", false),
                      DV_NO_NUMBER);
          }
          return DesignResult::kRan;
        },
        &stay);
    std::string label = std::string(row.stored) + "|" + std::to_string(row.radio) + "|" +
                        row.new_query;
    EXPECT_EQ(answer.message, row.message) << label;
    // The expected ok follows from the message: the row that stays on the page has none and so
    // counts as ok.
    EXPECT_EQ(answer.ok, row.message[0] == '\0') << label;
    EXPECT_EQ(stay, row.stay) << label;
    EXPECT_EQ(s.source_name, row.source_after) << label;
    EXPECT_EQ(s.source_kind, row.kind_after) << label;
    EXPECT_EQ(OutputSourceChanged(), row.mark_after) << label;
  }
}

// A source of the stored name but of another kind is another source: its columns must be
// listed (a refused new query named like an existing query, a query named like a table).
TEST_F(OutputPagesTest, ASourceOfAnotherKindIsAChangeEvenUnderTheSameName) {
  // From here mesta names both a table and a query, so only the kind can tell the two sources
  // apart.
  ASSERT_NE(scratch::StoreObject(connection(), "mesta", kDvCategoryQuery, "SELECT * FROM mesta",
                                 false),
            DV_NO_NUMBER);
  struct Row {
    SourceKind stored_kind;
    SourceKind radio;
    const char* name;
    bool mark_after;
  } rows[] = {
      {kSourceNewQuery, kSourceQuery, "mladi", true},
      {kSourceTable, kSourceQuery, "mesta", true},
      {kSourceQuery, kSourceTable, "mesta", true},
      {kSourceQuery, kSourceQuery, "MESTA", false},
      {kSourceTable, kSourceTable, "mesta", false},
  };
  for (const Row& row : rows) {
    OutputSettings s;
    s.source_name = row.name;
    s.source_kind = row.stored_kind;
    // The mark starts out cleared, the reverse of the test above, so a true afterwards must have
    // been set by the page.
    SetOutputSourceChanged(false);
    OutputSourceChoice choice;
    choice.radio = row.radio;
    (row.radio == kSourceTable ? choice.table : choice.query) = row.name;
    bool stay = false;
    DialogAnswer answer = OutputSourcePageNext(
        connection(), s, choice, [](const std::string&) { return DesignResult::kRan; }, &stay);
    EXPECT_TRUE(answer.ok) << row.name;
    EXPECT_EQ(s.source_kind, row.radio) << row.name;
    EXPECT_EQ(OutputSourceChanged(), row.mark_after) << row.stored_kind << " " << row.name;
  }
}

TEST_F(OutputPagesTest, ColumnsOfTablesAndQueriesAndWhatANewSourceDrops) {
  OutputSettings s;
  s.source_name = "lide";
  s.source_kind = kSourceTable;
  ASSERT_TRUE(ListOutputColumns(connection(), s).ok);
  ASSERT_EQ(s.columns.size(), 3u);  // the BLOB column is not listed
  // The flags run parallel to s.columns, one for each listed column in the same order.
  ASSERT_TRUE(OutputColumnsPageNext(s, {true, true, true}).ok);
  EXPECT_EQ(Display(s), "jmeno:0 vek:0 narozen:0 ");
  s.display[1].query_field = kQueryFieldOn;
  EXPECT_TRUE(OutputHasQueryFields(s));
  // Listed again (a kept configuration run again): the displayed columns stay checked and
  // Next keeps them with their settings.
  ASSERT_TRUE(OutputColumnsPageNext(s, {true, true, false}).ok);
  ASSERT_TRUE(ListOutputColumns(connection(), s).ok);
  // After the new listing, selected is derived from the displayed columns: jmeno and vek count 1
  // each, narozen 0.
  EXPECT_EQ(s.columns[0].selected + s.columns[1].selected + s.columns[2].selected, 2);
  EXPECT_EQ(s.columns[2].selected, 0);
  ASSERT_TRUE(OutputColumnsPageNext(s, {true, true, false}).ok);
  EXPECT_EQ(Display(s), "jmeno:0 vek:1 ");
  ASSERT_TRUE(OutputColumnsPageNext(s, {true, true, true}).ok);
  s.display[1].query_field = kQueryFieldOn;
  // No flags at all means that no column is checked, which is refused.
  EXPECT_EQ(OutputColumnsPageNext(s, {}).message, "Vyberte aspoň jeden sloupec zdroje dat.");
  ASSERT_TRUE(OutputColumnsPageNext(s, {true, true, true}).ok);

  // A query: its columns; the displayed ones it lacks go; none can have a query field.
  s.source_name = "mladi";
  s.source_kind = kSourceQuery;
  ASSERT_TRUE(ListOutputColumns(connection(), s).ok);
  EXPECT_EQ(s.columns.size(), 2u);
  // The query selects only jmeno and vek, so narozen is gone, and the query field turned on for
  // vek above is off.
  EXPECT_EQ(Display(s), "jmeno:0 vek:0 ");
  // A column that is already displayed keeps its record, so the list must be emptied to see what
  // new records from a query get: -1 where the kept ones had 0.
  s.display.clear();
  ASSERT_TRUE(OutputColumnsPageNext(s, {true, true}).ok);
  EXPECT_EQ(Display(s), "jmeno:-1 vek:-1 ");
  EXPECT_FALSE(OutputHasQueryFields(s));
  EXPECT_FALSE(OutputColumnHasProperties(s.display[1]));  // an Integer without query field
  EXPECT_TRUE(OutputColumnHasProperties(s.display[0]));

  s.source_name = "chybi";
  EXPECT_EQ(ListOutputColumns(connection(), s).message, "Dotaz `chybi` neexistuje!");
  // Only the kind changes; the same missing name is now looked up among the tables and gets the
  // table's message.
  s.source_kind = kSourceTable;
  EXPECT_EQ(ListOutputColumns(connection(), s).message, "Databázová tabulka `chybi` neexistuje!");
}

TEST_F(OutputPagesTest, PagingIsReadAndFirstRecordsGiveWayToQueryFields) {
  struct Row {
    PagingMode mode;
    const char* pages;
    const char* first;
    bool ok;
    int paging;
  };
  // The mode decides which text is read. kAll ignores both, so x and y do no harm, and kFirst with
  // 5 in the pages text is refused because its own text is empty. The first 25 records are stored
  // as -25. Zero, trailing characters and a number beyond 32 bits are refused.
  const Row rows[] = {
      {PagingMode::kAll, "x", "y", true, 0},      {PagingMode::kPages, "10", "", true, 10},
      {PagingMode::kFirst, "", "25", true, -25},  {PagingMode::kPages, "0", "", false, 7},
      {PagingMode::kPages, "1x", "", false, 7},   {PagingMode::kFirst, "5", "", false, 7},
      {PagingMode::kPages, "99999999999", "", false, 7},
  };
  for (const Row& row : rows) {
    OutputSettings s;
    // A value that no accepted row yields, so finding 7 afterwards shows that a refusal left the
    // paging alone.
    s.paging = 7;
    DialogAnswer answer = OutputPagingPageFinish(s, row.mode, row.pages, row.first, true);
    EXPECT_EQ(answer.ok, row.ok) << row.pages << row.first;
    EXPECT_EQ(s.paging, row.paging) << row.pages << row.first;
    // The background choice is stored only together with a valid paging.
    EXPECT_EQ(s.white_background, row.ok ? 1 : 0);
  }
  // A first records limit cannot stand beside query fields, so -5 becomes 0, all records; without
  // query fields it stays. A page size of 10 is kept either way.
  for (auto [paging, query_fields, after] :
       {std::tuple{-5, true, 0}, {-5, false, -5}, {10, true, 10}, {0, true, 0}}) {
    OutputSettings s;
    s.paging = paging;
    ActivateOutputPaging(s, query_fields);
    EXPECT_EQ(s.paging, after) << paging << query_fields;
  }
}

}  // namespace
}  // namespace dv
