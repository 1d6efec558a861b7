// WWW objects that the designer writes and stores through dvcedit's exports, then served by
// the dvcgi program: a template with the connector block the designer puts in, a selector
// made in the selector editor's model that routes to it, and a connector designed as a model.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "designer/application_www_params.h"
#include "designer/connector.h"
#include "designer/exports.h"
#include "designer/insert_statement.h"
#include "designer/insert_wizard_state.h"
#include "designer/selector.h"
#include "designer/selector_editor.h"
#include "designer/simple_components.h"
#include "designer/sql_statement_component.h"
#include "designer/template_splice.h"
#include "designer_test_support.h"
#include "dvkernel.h"
#include "e2e_fixture.h"

namespace dv::e2e {
namespace {

class ServedObjectsTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    WriteConfig("debug", 0);
    Admin({"sql", server(), "shop",
           "CREATE TABLE items (name CHAR(20), price INTEGER);"
           "INSERT INTO items VALUES ('tea', 3); INSERT INTO items VALUES ('cake', 5)"});
    Admin({"role", "create", server(), "shop", "Web_user"});
    Admin({"role", "add", server(), "shop", "Web_user", "__web"});
    Admin({"grant", server(), "shop", "Web_user", "items", "read"});
    // The development environment's connection: the owner, with the application selected.
    ASSERT_EQ(ConnectionInit(block_), 0);
    ASSERT_EQ(ServerConnect(block_, server().c_str(), -1), 0);
    connected_ = true;
    ASSERT_EQ(OwnerLogin(block_), 0);
    ASSERT_EQ(ApplicationSelect(block_, "shop", 0), 0);
  }
  void TearDown() override {
    Disconnect();
    DvcgiTest::TearDown();
  }

  // Stores `text` as the new WWW object `name` through the library's export.
  void Save(const char* name, const std::string& text) {
    char buffer[32] = {};
    std::snprintf(buffer, sizeof(buffer), "%s", name);
    char header[47] = {};
    ASSERT_EQ(SaveWWWObject(nullptr, block_, buffer, header, text.c_str()), 1) << name;
    EXPECT_STREQ(buffer, name);
  }
  // The environment lets go of the database before the web server's requests come.
  void Disconnect() {
    // Cleanup: the connection is finished with either way.
    if (connected_) (void)ServerDisconnect(block_);
    connected_ = false;
  }
  Response Get(const std::string& object, const std::string& query = "") {
    Request request;
    request.path_info = "/" + server() + "/shop/" + object;
    request.query = query;
    return Run(request);
  }

  // The text of a connector answered by `page` whose one component the INSERT wizard made
  // on `table`: its first attribute (a String) and its second (an Integer) from the form
  // variables `variables`, with `read_back`.
  std::string WizardConnector(const char* page, const char* table,
                              const std::vector<std::string>& variables,
                              const ReadBackInput& read_back) {
    Connector designed;
    designed.Load(block_, nullptr, nullptr, nullptr, nullptr, kLoadConnectorObject);
    designed.template_name() = page;
    InsertWizardState state(designed);
    state.set_table(table);
    ReadBackField clear;
    bool finished = state.LoadAttributes(nullptr) && state.SelectAttributes(nullptr, {0, 1}) &&
                    state.SetValue(nullptr, 0, FormVariableValue(variables[0], "String")) &&
                    state.SetValue(nullptr, 1, FormVariableValue(variables[1], "Integer")) &&
                    state.Finish(nullptr, read_back, &clear);
    EXPECT_TRUE(finished);
    auto* insert = new SQLStatementComponent();
    EXPECT_EQ(CompleteInsertWizard(nullptr, state, *insert), 1);
    designed.components().Add(insert);
    return dvtest::TakeText(designed.WriteText());
  }

  alignas(8) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool connected_ = false;
};

TEST_F(ServedObjectsTest, TemplateAndTheSelectorThatRoutesToIt) {
  // A template that had no connector block: the designer puts an empty one in front.
  OptionalText page = SpliceConnectorIntoTemplate(
      "<html><%name%>/<%if n > 2%>big<%else%>small<%endif%></html>", "");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->compare(0, 7, "<%dvc%>"), 0) << *page;
  Save("page", *page);
  // The selector as its editor makes it: a submit name and one pair per button value.
  Selector selector;
  SelectorEditor editor(selector, {"page", "conn"});
  ASSERT_EQ(editor.Set(nullptr, "Show", editor.ObjectIndex("PAGE")), SelectorSetResult::kAdded);
  ASSERT_EQ(editor.Set(nullptr, "List", editor.ObjectIndex("conn")), SelectorSetResult::kAdded);
  ASSERT_TRUE(editor.Confirm(nullptr, "button"));
  std::optional<std::string> text = selector.Serialize();
  ASSERT_TRUE(text);
  Save("choose", *text);
  EXPECT_EQ(GetWWWObjectType(nullptr, block_, "page"), 0);
  EXPECT_EQ(GetWWWObjectType(nullptr, block_, "choose"), 2);
  Disconnect();

  // The block gives nothing; the line end after its closing marker stays (CR LF read as LF).
  Response direct = Get("page.htd", "name=Eva&n=3");
  EXPECT_EQ(direct.StatusLine(), "Status: 200 OK");
  EXPECT_EQ(direct.body, "\n<html>Eva/big</html>");
  Response routed = Get("choose.dvs", "button=Show&name=Jan&n=1");
  EXPECT_EQ(routed.StatusLine(), "Status: 200 OK");
  EXPECT_EQ(routed.body, "\n<html>Jan/small</html>");
  EXPECT_NE(Get("choose.dvs", "button=Other").PageErrorCode(), 0);  // no pair for it
}

TEST_F(ServedObjectsTest, ConnectorTheDesignerWrote) {
  Save("list",
       "<%begindetail rows%><%CurrentRecord%>.<%name%>=<%price%>;<%enddetail%>"
       "total <%rows.TotalCount%>/<%shown%>");
  // The connector as the designer's dialogs build it: the template, a required value, a
  // statement citing it, and a variable declared from the statement's result.
  Connector designed;
  designed.Load(block_, nullptr, nullptr, nullptr, nullptr, kLoadConnectorObject);
  designed.template_name() = "list";
  designed.required_values().Add(new RequiredValueEntry("min", 1));
  auto* rows = new SQLStatementComponent();
  rows->result_name = "rows";
  rows->text = "SELECT name, price\nFROM items\nWHERE price >= %min%\nORDER BY price";
  designed.components().Add(rows);
  designed.components().Add(new AssignmentComponent(
      ComponentKind::kDeclareVariable, std::string("shown"), std::string("rows.TotalCount + 1")));
  std::string text = dvtest::TakeText(designed.WriteText());
  ASSERT_EQ(text,
            "Template: `list`.htd\r\n"
            "RequiredValues: min \r\n"
            "SQLStatement: rows\r\n+ SELECT name, price\r\n+ FROM items\r\n"
            "+ WHERE price >= %min%\r\n+ ORDER BY price\r\n"
            "DeclareVariable: shown:=rows.TotalCount + 1\r\n");
  Save("conn", text);
  EXPECT_EQ(GetWWWObjectType(nullptr, block_, "conn"), 1);
  Disconnect();

  Response all = Get("conn.dvc", "min=0");
  EXPECT_EQ(all.StatusLine(), "Status: 200 OK");
  EXPECT_EQ(all.body, "1.tea=3;2.cake=5;total 2/3");
  EXPECT_EQ(Get("conn.dvc", "min=4").body, "1.cake=5;total 1/2");
  EXPECT_EQ(Get("conn.dvc").PageErrorCode(), 47);  // the required value is missing
}

// An INSERT the wizard made, with a form variable as a quoted literal and one as a host
// parameter, served to forms that try to break out of the statement: each posted value
// lands whole in its own new row, or the request fails; the other rows never change.
TEST_F(ServedObjectsTest, InsertTheWizardMadeHoldsEveryPostedValue) {
  Admin({"sql", server(), "shop", "CREATE TABLE orders (who STRING(60), qty INTEGER)"});
  Admin({"grant", server(), "shop", "Web_user", "orders", "all"});
  Save("done", "<html>ok</html>");
  std::string text = WizardConnector("done", "orders", {"who", "qty"}, {});
  ASSERT_EQ(text,
            "Template: `done`.htd\r\n"
            "SQLStatement:\r\n+ INSERT INTO `orders`(`who`,`qty`)\r\n+ VALUES(\"%who%\",:<qty)\r\n");
  Save("order", text);
  Disconnect();
  Admin({"sql", server(), "shop", "INSERT INTO orders VALUES ('kept', 1)"});

  struct Case {
    const char* query;
    bool stored;
  } cases[] = {
      {"who=Eva&qty=2", true},
      {"who=%22%29%3B+DELETE+FROM+orders%3B+--&qty=3", true},
      {"who=%27+OR+1%3D1+--&qty=4", true},
      {"who=%25qty%25&qty=5", true},
      {"who=Jan&qty=6%3B+DELETE+FROM+orders", false},
      {"who=Jan&qty=1+OR+1%3D1", false},
  };
  int stored = 0;
  for (const Case& item : cases) {
    SCOPED_TRACE(item.query);
    Response response = Get("order.dvc", item.query);
    if (item.stored) {
      EXPECT_EQ(response.body, "<html>ok</html>");
      ++stored;
    } else {
      EXPECT_NE(response.PageErrorCode(), 0);
    }
  }
  EXPECT_EQ(stored, 4);
  EXPECT_EQ(Admin({"sql", server(), "shop", "SELECT who, qty FROM orders ORDER BY qty"}),
            "who\tqty\nkept\t1\nEva\t2\n\"); DELETE FROM orders; --\t3\n' OR 1=1 --\t4\n"
            "%qty%\t5\n");
}

// The read-back: the wizard adds the Date and Time attributes (committed, with their
// defaults), and the template lists the new record that dvcgi reads back by them.
TEST_F(ServedObjectsTest, InsertWithTheReadBackTheWizardAdded) {
  Admin({"sql", server(), "shop",
         "CREATE TABLE guests (name STRING(40), seats INTEGER);"
         "INSERT INTO guests VALUES ('early', 1)"});
  Save("shown", "<%begindetail added%><%name%>/<%seats%>;<%enddetail%>");
  std::string text = WizardConnector("shown", "guests", {"name", "seats"},
                                     {true, "added", -1, "arrived", -1, "at"});
  ASSERT_EQ(text,
            "Template: `shown`.htd\r\n"
            "SQLStatement: added(`arrived`,`at`)\r\n+ INSERT INTO `guests`(`name`,`seats`)\r\n"
            "+ VALUES(\"%name%\",:<seats)\r\n");
  Save("guest", text);
  Disconnect();
  Admin({"grant", server(), "shop", "Web_user", "guests", "all"});

  Response response = Get("guest.dvc", "name=Eva+Nov%C3%A1&seats=3");
  EXPECT_EQ(response.StatusLine(), "Status: 200 OK");
  EXPECT_EQ(response.body, "Eva Nová/3;");
  std::string rows = Admin({"sql", server(), "shop",
                            "SELECT COUNT(*) FROM guests WHERE arrived IS NOT NULL AND at IS NOT "
                            "NULL"});
  EXPECT_NE(rows.find("\n1\n"), std::string::npos) << rows;  // the new record only
}

// The web parameters page's choices as dvcgi follows them: the application's DEBUG level
// over the file's NORMAL, and the file's level again once the page takes the global one.
TEST_F(ServedObjectsTest, WebParametersDecideTheApplicationsLog) {
  const std::string separator(50, '_');
  Disconnect();
  WriteConfig("normal", 1);
  auto store = [&](bool use_global, int level, bool delete_log) {
    ASSERT_EQ(ConnectionInit(block_), 0);
    ASSERT_EQ(ServerConnect(block_, server().c_str(), -1), 0);
    connected_ = true;
    ASSERT_EQ(OwnerLogin(block_), 0);
    ASSERT_EQ(ApplicationSelect(block_, "shop", 0), 0);
    ApplicationWwwParams params(block_);
    params.Load();
    ASSERT_TRUE(params.Leave(nullptr, use_global, level, delete_log));
    ASSERT_TRUE(params.Store(nullptr));
    Disconnect();
  };
  store(false, 2, true);
  Get("missing.htd", "a=1");
  std::string debug = LogText();
  EXPECT_TRUE(HasLine(debug, separator)) << debug;
  EXPECT_TRUE(HasLine(debug, "detecting the values readed from the HTML form:")) << debug;
  store(true, 2, true);
  RemoveLogs();
  Get("missing.htd", "a=1");
  std::string normal = LogText();
  EXPECT_FALSE(HasLine(normal, separator)) << normal;
  EXPECT_TRUE(HasLine(normal, "ERROR: can't find DVC connector")) << normal;
  EXPECT_FALSE(HasLine(normal, "detecting the values readed from the HTML form:")) << normal;
}

}  // namespace
}  // namespace dv::e2e
