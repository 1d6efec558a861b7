// dvcgi's DVC connectors end to end: the program run as a web server runs it against the
// SQLite kernel: SELECT answers in detail sections with paging, INSERT with read-back, #if,
// #ifexists, #repeat, transactions, cookies, headers, redirects, files, Relogin, programs,
// data import, and a corpus of injection attempts that leaves the database unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "outside/dvkernel/testing/scratch_server.h"

namespace dv::e2e {
namespace {

namespace fs = std::filesystem;

class ConnectorTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    MakeServer();
    Sql("CREATE TABLE items (id INTEGER, name STRING(40), qty INTEGER)");
    Sql("INSERT INTO items (id, name, qty) VALUES (1, 'a', 10)");
    Sql("INSERT INTO items (id, name, qty) VALUES (2, 'b', 20)");
    Sql("INSERT INTO items (id, name, qty) VALUES (3, 'c', 30)");
    Sql("INSERT INTO items (id, name, qty) VALUES (4, 'd', 40)");
    Sql("INSERT INTO items (id, name, qty) VALUES (5, 'e', 50)");
    Admin({"grant", server(), "shop", "__web", "items", "all"});
    PutObject("done", "done", "template");
  }

  std::string Sql(const std::string& statement) {
    return Admin({"sql", server(), "shop", statement});
  }
  std::string Items() { return Sql("SELECT id, name, qty FROM items ORDER BY id"); }

  Response Get(const std::string& object, const std::string& query = "",
               std::vector<std::pair<std::string, std::string>> env = {}) {
    Request request;
    request.path_info = "/" + server() + "/shop/" + object;
    request.query = query;
    request.env = std::move(env);
    return Run(request);
  }
};

TEST_F(ConnectorTest, ASelectIsCitedInADetailSectionWithPaging) {
  PutObject("list",
            "sqlstatement Items [1+2]\n+ SELECT id, name FROM items ORDER BY id\n"
            "template: shown\n",
            "connector");
  PutObject("shown",
            "<%begindetail Items%>[<%id%>:<%name%>]<%enddetail%> of <%Items.TotalCount%>"
            " from <%Items.Offset%>",
            "template");
  EXPECT_EQ(Get("list.dvc").body, "[2:b][3:c] of 5 from 1");
}

// The bytes of a detail section over every kind it prints: numbers, money, dates, NONE in
// each, texts escaped and not, Czech letters, an empty text.
TEST_F(ConnectorTest, ADetailSectionWritesItsPageByteForByte) {
  Sql("CREATE TABLE pin (id INTEGER, name STRING(40), code CHAR(10), price MONEY, made DATE, "
      "note STRING(40))");
  Sql("INSERT INTO pin (id, name, code, price, made, note) VALUES "
      "(1, 'Tools <b>&amp; \"quoted\"', 'a<b', 12.5, '2024-02-29', NULL)");
  Sql("INSERT INTO pin (id, name, code, price, made, note) VALUES "
      "(-7, '', '>&', -0.001, NULL, 'K\u016f\u0148 > 2')");
  Sql("INSERT INTO pin (id, name, code, price, made, note) VALUES "
      "(NULL, 'plain', NULL, NULL, NULL, '''')");
  Admin({"grant", server(), "shop", "__web", "pin", "all"});
  PutObject("pinned",
            "<%dvc%>\nsqlstatement Rows\n"
            "+ SELECT id, name, code, price, made, note FROM pin ORDER BY name\nEndSQL\n"
            "<%/dvc%><%begindetail Rows%>[<%id%>|<%Str2HTMLConstStr(name)%>|"
            "<%Str2HTMLConstStr(code)%>|<%price%>|<%made%>|<%note%>|<%Str2HTMLConstStr(note)%>|"
            "<%name%>]\n<%enddetail%><%Rows.TotalCount%>\n",
            "template");
  Response page = Get("pinned.htd");
  EXPECT_EQ(page.StatusLine(), "Status: 200 OK");
  EXPECT_EQ(page.body,
            "[-7||&gt;&amp;|0,000||K\u016f\u0148 > 2|K\u016f\u0148 &gt; 2|]\n"
            "[1|Tools &lt;b&gt;&amp;amp; &quot;quoted&quot;|a&lt;b|12,500|29.2.2024|||"
            "Tools <b>&amp; \"quoted\"]\n"
            "[|plain||||'|&#39;|plain]\n"
            "3\n");
}

TEST_F(ConnectorTest, AnInsertIsReadBackAsItsNewestRecord) {
  Sql("CREATE TABLE orders (id INTEGER, stamp INTEGER, item STRING(20))");
  Admin({"grant", server(), "shop", "__web", "orders", "all"});
  PutObject("order",
            "sqlstatement New (id, stamp)\n"
            "+ INSERT INTO orders (id, stamp, item) VALUES (:id, 1, :item)\n"
            "template: placed\n",
            "connector");
  PutObject("placed", "<%New.id%>/<%New.item%>/<%New.CurrentRecord%>", "template");
  EXPECT_EQ(Get("order.dvc", "id=7&item=tea").body, "7/tea/1");
  EXPECT_EQ(Sql("SELECT id, item FROM orders"), "id\titem\n7\ttea\n");
}

TEST_F(ConnectorTest, TheLineAfterAnSqlBlockWithoutEndSqlIsSubstitutedOnce) {
  PutObject("once",
            "declarevar c = '%' + 'id' + '%'\ndeclarevar r : string\nsqlstatement\n"
            "+ SELECT id FROM items WHERE id = 1\nsetvar r := '%c%'\ntemplate: shown\n",
            "connector");
  PutObject("shown", "<%r%>", "template");
  EXPECT_EQ(Get("once.dvc", "id=7").body, "%id%");
}

TEST_F(ConnectorTest, OnlyTheChosenBranchRunsAndLaterConditionsAreNotEvaluated) {
  PutObject("branch",
            "declarevar n : integer = %x%\n#if n > 1\ntemplate: big\n"
            "#elseif nothing > 0\ntemplate: never\n#else\ntemplate: small\n#endif\n",
            "connector");
  PutObject("big", "big", "template");
  PutObject("small", "small", "template");
  EXPECT_EQ(Get("branch.dvc", "x=5").body, "big");
  EXPECT_EQ(Get("branch.dvc", "x=0").PageErrorCode(), 77);
}

TEST_F(ConnectorTest, IfExistsChoosesThePartByTheConditionsRecords) {
  PutObject("exists",
            "sqlstatement S\n#ifexists\n+ SELECT id FROM items WHERE id = %id%\n#then\n"
            "+ SELECT name FROM items WHERE id = 1\n#else\n"
            "+ SELECT name FROM items WHERE id = 2\n#endif\ntemplate: answer\n",
            "connector");
  PutObject("answer", "<%S.name%>", "template");
  EXPECT_EQ(Get("exists.dvc", "id=3").body, "a");
  EXPECT_EQ(Get("exists.dvc", "id=99").body, "b");
  EXPECT_EQ(Get("exists.dvc", "id=3%20OR%201=1").PageErrorCode(), 62);
}

TEST_F(ConnectorTest, RepeatWritesOneLinePerValueWithDelimitersBetweenRounds) {
  PutObject("picked",
            "sqlstatement Found\n+ SELECT name FROM items WHERE\n"
            "#repeat var=id delimiter=OR\n+ id = %id%\n#endrepeat\n+ ORDER BY name\n"
            "template: names\n",
            "connector");
  PutObject("names", "<%begindetail Found%><%name%>;<%enddetail%>", "template");
  EXPECT_EQ(Get("picked.dvc", "id=4&id=1&id=2").body, "a;b;d;");
}

TEST_F(ConnectorTest, ATransactionIsCommittedAndOneThatFailedIsRolledBack) {
  PutObject("commit",
            "start_transaction\nsqlstatement\n"
            "+ INSERT INTO items (id, name, qty) VALUES (10, 'kept', 1)\ntemplate: done\n",
            "connector");
  PutObject("rollback",
            "start_transaction\nsqlstatement\n"
            "+ INSERT INTO items (id, name, qty) VALUES (11, 'gone', 1)\n"
            "sqlstatement\n+ SELECT * FROM nosuchtable\ntemplate: done\n",
            "connector");
  EXPECT_EQ(Get("commit.dvc").body, "done");
  EXPECT_EQ(Get("rollback.dvc").PageErrorCode(), 20);
  EXPECT_EQ(Sql("SELECT id FROM items WHERE id > 5 ORDER BY id"), "id\n10\n");
}

TEST_F(ConnectorTest, ACookieSetIsReadBackOnTheNextRequest) {
  PutObject("set", "Set-cookie: sid = 'a b;c'; path = '/shop'\ntemplate: done\n", "connector");
  PutObject("read", "[<%HTTP_COOKIE_SID%>]", "template");
  Response set = Get("set.dvc");
  EXPECT_TRUE(HasLine(set.headers + "\r\n", "Set-Cookie: SID=a%20b%3Bc; path=/shop\r"))
      << set.headers;
  EXPECT_EQ(Get("read.htd", "", {{"HTTP_COOKIE", "SID=a%20b%3Bc"}}).body, "[a b;c]");
}

TEST_F(ConnectorTest, HttpHeaderAddsHeadersAndStatus) {
  PutObject("headers",
            "HTTPHeader: 'X-Shop  :  open'\nHTTPHeader: 'Status: 404 Not Found'\n"
            "template: done\n",
            "connector");
  PutObject("split", "HTTPHeader: 'X-Shop: a'#13#10'Set-Cookie: evil=1'\ntemplate: done\n",
            "connector");
  Response response = Get("headers.dvc");
  EXPECT_EQ(response.StatusLine(), "Status: 404 Not Found");
  EXPECT_NE(response.headers.find("\r\nX-Shop: open"), std::string::npos) << response.headers;
  Response split = Get("split.dvc");
  EXPECT_EQ(split.PageErrorCode(), 62);
  EXPECT_EQ(split.headers.find("evil"), std::string::npos);
}

TEST_F(ConnectorTest, ALocationAnswersARedirectWithTheAddressEscaped) {
  PutObject("go", "Location: 'http://example.com/?a=1&b=<2>'\ntemplate: never\n", "connector");
  Response response = Get("go.dvc");
  EXPECT_EQ(response.StatusLine(), "Status: 302 Found");
  EXPECT_NE(response.headers.find("Location: http://example.com/?a=1&b=<2>"), std::string::npos);
  EXPECT_EQ(response.body,
            "<html><body>Please, go to <a href=\"http://example.com/?a=1&amp;b=&lt;2&gt;\">"
            "http://example.com/?a=1&amp;b=&lt;2&gt;</a></body></html>");
}

TEST_F(ConnectorTest, SendFileAndSendDiskFileAnswerWithTheirBytes) {
  fs::create_directories(Path("files"));
  std::ofstream(Path("files/a.txt")) << "disk bytes";
  std::ofstream(Path("files/b.txt")) << "deleted after";
  std::ofstream(Path("secret.txt")) << "secret";
  WriteConfig("debug", 0);
  std::ofstream(Path("dvcgi.ini"), std::ios::app)
      << "[Files]\nAllowedDirectories=" << scratch::NativePath(Path("files")) << "\n";
  PutObject("send", "Content-type: 'text/plain'\nSendFile: 'plain body'\n", "connector");
  PutObject("disk", "SendDiskFile: file\n", "connector");
  PutObject("diskdelete", "SendDiskFile: file and delete\n", "connector");
  Response send = Get("send.dvc");
  EXPECT_EQ(send.body, "plain body");
  EXPECT_NE(send.headers.find("Content-type: text/plain"), std::string::npos) << send.headers;
  EXPECT_EQ(Get("disk.dvc", "file=" + Path("files/a.txt")).body, "disk bytes");
  EXPECT_EQ(Get("diskdelete.dvc", "file=" + Path("files/b.txt")).body, "deleted after");
  EXPECT_FALSE(fs::exists(Path("files/b.txt")));
  // Outside the directories, also through "..", nothing is read and nothing deleted.
  EXPECT_EQ(Get("disk.dvc", "file=" + Path("secret.txt")).PageErrorCode(), 110);
  EXPECT_EQ(Get("diskdelete.dvc", "file=" + Path("files/../secret.txt")).PageErrorCode(), 110);
  EXPECT_TRUE(fs::exists(Path("secret.txt")));
}

TEST_F(ConnectorTest, ReloginCasesAndThePasswordNeverReachesTheLog) {
  Admin({"user", "create", server(), "clerk", "--password-stdin"}, "Pw-4711\n");
  WriteConfig("paranoia", 0);
  PutObject("relogin", "Relogin: user + ':' + password\ntemplate: done\n", "connector");
  struct Case {
    const char* who;
    int error;  // 0: the page "done"
  };
  // Each case names the user and the password ("user=...&password=...").
  const Case cases[] = {{"user=clerk&password=Pw-4711", 0},
                        {"user=__WEB&password=", 0},
                        {"user=clerk&password=wrong", 20},
                        {"user=nobody&password=x", 113}};
  for (const Case& c : cases) {
    Response response = Get("relogin.dvc", c.who);
    if (c.error == 0) {
      EXPECT_EQ(response.body, "done") << c.who;
    } else {
      EXPECT_EQ(response.PageErrorCode(), c.error) << c.who;
    }
  }
  std::string log = LogText();
  EXPECT_NE(log.find("trying to relogin as user \"clerk\"..."), std::string::npos);
  EXPECT_EQ(log.find("Pw-4711"), std::string::npos) << log;
}

TEST_F(ConnectorTest, ProgramRunProgramAndGetVariable) {
  const std::string program =
      "var Qty : Integer := 0;\nvar Name : String[40];\n"
      "procedure RunProgram\n  Qty := 5\n  Name := RequestVar('item')\n"
      "  AddLabel('note', 'for ' .. Name)\nend\n";
  std::ofstream(Path("stock.prg")) << program;
  Admin({"program", "put", server(), "shop", "stock", Path("stock.prg")});
  WriteConfig("debug", 0);
  PutObject("run", "runprogram stock\ngetvar q := Qty\ngetvar n := Name\ntemplate: shown\n",
            "connector");
  PutObject("shown", "<%q%>/<%n%>/<%:note%>", "template");
  EXPECT_EQ(Get("run.dvc", "item=tea").body, "5/tea/for tea") << LogText();

  PutObject("block", "program stock\nQty := Qty + 37;\nend\ngetvar q := Qty\ntemplate: qty\n",
            "connector");
  PutObject("qty", "<%q%>", "template");
  EXPECT_EQ(Get("block.dvc").body, "37");
  PutObject("blockerror", "program stock\nSetUserError('out of stock');\nend\ntemplate: qty\n",
            "connector");
  EXPECT_EQ(Get("blockerror.dvc").PageErrorCode(), 90);
  PutObject("missing", "runprogram nothing\ntemplate: qty\n", "connector");
  EXPECT_EQ(Get("missing.dvc").PageErrorCode(), 84);
}

TEST_F(ConnectorTest, AnUploadedFileIsImportedThroughItsDescription) {
  std::ofstream(Path("import.txt")) << "table = items\ncolumns = id, name, qty\n";
  Admin({"program", "put", server(), "shop", "itemsimport", Path("import.txt")});
  PutObject("import", "ImportFile data itemsimport\ntemplate: done\n", "connector");
  PutObject("importtext", "ImportFile note itemsimport\ntemplate: done\n", "connector");
  Request request;
  request.method = "POST";
  request.path_info = "/" + server() + "/shop/import.dvc";
  request.content_type = "multipart/form-data; boundary=XyZ";
  request.body =
      "--XyZ\r\nContent-Disposition: form-data; name=\"data\"; filename=\"items.csv\"\r\n"
      "Content-Type: text/csv\r\n\r\n6,f,60\r\n7,g,70\r\n--XyZ\r\n"
      "Content-Disposition: form-data; name=\"note\"\r\n\r\nplain\r\n--XyZ--\r\n";
  EXPECT_EQ(Run(request).body, "done");
  EXPECT_EQ(Sql("SELECT id, name FROM items WHERE id > 5 ORDER BY id"), "id\tname\n6\tf\n7\tg\n");
  request.path_info = "/" + server() + "/shop/importtext.dvc";
  EXPECT_EQ(Run(request).PageErrorCode(), 107);
}

// A corpus of values posted to connectors that cite request values in SQL: values that may
// not stand outside quotes are error 62, quoted ones are only text; the table never changes.
TEST_F(ConnectorTest, AnInjectionCorpusLeavesTheDatabaseUnchanged) {
  PutObject("bynumber",
            "sqlstatement\n+ UPDATE items SET qty = qty + 0 WHERE id = %id%\n"
            "template: done\n",
            "connector");
  PutObject("bytext",
            "sqlstatement\n+ UPDATE items SET qty = qty + 0 WHERE name = '%name%'\n"
            "template: done\n",
            "connector");
  PutObject("bydouble",
            "sqlstatement\n+ UPDATE items SET qty = qty + 0 WHERE name = \"%name%\"\n"
            "template: done\n",
            "connector");
  PutObject("bycookie",
            "sqlstatement\n+ UPDATE items SET qty = qty + 0 WHERE id = %HTTP_COOKIE_ID%"
            "\ntemplate: done\n",
            "connector");
  PutObject("byagent",
            "sqlstatement\n+ UPDATE items SET qty = qty + 0 WHERE name = "
            "'%HTTP_USER_AGENT%'\nsqlstatement\n+ SELECT id FROM items WHERE id = "
            "%HTTP_USER_AGENT%\ntemplate: done\n",
            "connector");
  const std::string before = Items();
  struct Case {
    const char* object;
    std::string query;
    std::vector<std::pair<std::string, std::string>> env;
    int error;  // 0: the page "done"
  };
  const std::vector<Case> cases = {
      {"bynumber.dvc", "id=3", {}, 0},
      {"bynumber.dvc", "id=3%20OR%201=1", {}, 62},
      {"bynumber.dvc", "ID=3;DELETE%20FROM%20items", {}, 62},
      {"bynumber.dvc", "Id=3%20--%20x", {}, 62},
      {"bynumber.dvc", "id=3/**/OR/**/1=1", {}, 62},
      {"bynumber.dvc", "id=(SELECT%201)", {}, 62},
      {"bytext.dvc", "name=x'%20OR%20'1'='1", {}, 0},
      {"bytext.dvc", "NAME=x';DELETE%20FROM%20items;--", {}, 0},
      {"bytext.dvc", "name=x\"%20OR%20\"1\"=\"1", {}, 0},
      {"bytext.dvc", "name=a''", {}, 0},
      {"bydouble.dvc", "name=x\"%20OR%20\"\"=\"", {}, 0},
      {"bydouble.dvc", "name=x\";DELETE%20FROM%20items;--", {}, 0},
      {"bycookie.dvc", "", {{"HTTP_COOKIE", "ID=2"}}, 0},
      {"bycookie.dvc", "", {{"HTTP_COOKIE", "ID=2%20OR%201%3D1"}}, 62},
      {"byagent.dvc", "", {{"HTTP_USER_AGENT", "x'; DELETE FROM items; --"}}, 62},
      {"byagent.dvc", "", {{"HTTP_USER_AGENT", "4"}}, 0},
  };
  for (const Case& c : cases) {
    Response response = Get(c.object, c.query, c.env);
    if (c.error == 0) {
      EXPECT_EQ(response.body, "done") << c.object << "?" << c.query;
    } else {
      EXPECT_EQ(response.PageErrorCode(), c.error) << c.object << "?" << c.query;
    }
    EXPECT_EQ(Items(), before) << c.object << "?" << c.query;
  }
}

// Lines whose comments, backquoted names and literals over several lines hold quotes before
// a citation, each with the requests that would get through if those quotes were counted
// on one line: the place of the citation is read as the kernel reads the whole statement,
// so each request is error 62 or its value stays a literal, and the table never changes.
TEST_F(ConnectorTest, CitationsArePlacedByTheWholeStatementAsTheKernelReadsIt) {
  struct Case {
    const char* lines;  // the "+" lines of the statement
    std::string query;
    const char* page;  // the page, or "error 62"
  };
  const std::string stacked = "id=0;%20DELETE%20FROM%20items";
  const std::string codes = "id=0;%20INSERT%20INTO%20items%20(id,%20name,%20qty)%20VALUES%20"
                            "(9,%20%2383%2384,%201)";
  const std::string every = "id=0%20OR%201=1";
  const std::vector<Case> cases = {
      // Comments of both kinds before and around the citation.
      {"+ SELECT id, name /* the item's name */, qty FROM items WHERE id = %id%\n", stacked,
       "error 62"},
      {"+ SELECT id, name /* the item's name */, qty FROM items WHERE id = %id%\n", every,
       "error 62"},
      {"+ SELECT id, name /* the item's name */, qty FROM items WHERE id = %id%\n", "id=2",
       "[2]"},
      {"+ SELECT id FROM items -- the shop's items\n+ WHERE id = %id%\n", stacked, "error 62"},
      {"+ SELECT id FROM items // the shop's items\n+ WHERE id = %id%\n", codes, "error 62"},
      {"+ SELECT id FROM items WHERE id = /* it's */ %id% /* it's */\n", every, "error 62"},
      {"+ SELECT id FROM items WHERE id = /* it's */ %id% /* it's */\n", "id=3", "[3]"},
      // Backquoted names that hold quotes.
      {"+ SELECT id, name AS `item's name` FROM items WHERE id = %id%\n", stacked, "error 62"},
      {"+ SELECT id, name AS `item\"s name` FROM items WHERE id = %id%\n", codes, "error 62"},
      {"+ SELECT id, name AS `item's name` FROM items WHERE id = %id%\n", "id=4", "[4]"},
      // Literals over two and three lines, with doubled quotes inside them.
      {"+ SELECT id FROM items WHERE name <> 'none\n+ ' AND id = %id%\n", every, "error 62"},
      {"+ SELECT id FROM items WHERE name <> 'none\n+ ' AND id = %id%\n", stacked, "error 62"},
      {"+ SELECT id FROM items WHERE name <> 'it''s\n+ a ''long''\n+ one' AND id = %id%\n",
       codes, "error 62"},
      {"+ SELECT id FROM items WHERE name <> 'it''s\n+ a ''long''\n+ one' AND id = %id%\n",
       "id=5", "[5]"},
      {"+ SELECT id FROM items WHERE name <> 'none\n+ %id%' AND id = 1\n", stacked, "[1]"},
      // Citations inside comments and backquoted names.
      {"+ SELECT id FROM items /* wanted: %id% */ WHERE id = 1\n",
       "id=*/%20id=0;%20DELETE%20FROM%20items;%20/*", "error 62"},
      {"+ SELECT id FROM items WHERE id = 1 -- wanted: %id%\n", "id=1%0A;DELETE%20FROM%20items",
       "error 62"},
      {"+ SELECT id FROM items WHERE id = 1 -- wanted: %id%\n", "id=7", "[1]"},
      {"+ SELECT `%col%` FROM items WHERE id = 1\n",
       "col=id`%20FROM%20items;%20DELETE%20FROM%20items;%20--", "error 62"},
      {"+ SELECT `%col%` FROM items WHERE id = 1\n", "col=id", "[1]"},
      // A time, a date and a negative number outside quotes.
      {"+ SELECT id FROM items WHERE qty = %n%\n", "n=12:45", "error 62"},
      {"+ SELECT id FROM items WHERE qty = %n%\n", "n=27.12.1995", "error 62"},
      {"+ SELECT id FROM items WHERE qty = %n%\n", "n=1995-12-27", "error 62"},
      {"+ SELECT id FROM items WHERE qty > %n% AND id < 3\n", "n=-5", "[1][2]"},
      {"+ SELECT id FROM items WHERE qty > 1-%n% AND id < 3\n", "n=-5", "error 62"},
      {"+ SELECT id FROM items WHERE qty = 1%n%\n", "n=0", "error 62"},
  };
  PutObject("found", "<%begindetail Found%>[<%id%>]<%enddetail%>", "template");
  const std::string before = Items();
  int number = 0;
  for (const Case& c : cases) {
    std::string name = "attack" + std::to_string(++number);
    PutObject(name, std::string("sqlstatement Found\n") + c.lines + "template: found\n",
              "connector");
    Response response = Get(name + ".dvc", c.query);
    std::string page = response.PageErrorCode() != 0
                           ? "error " + std::to_string(response.PageErrorCode())
                           : response.body;
    EXPECT_EQ(page, c.page) << c.lines << "?" << c.query;
    EXPECT_EQ(Items(), before) << c.lines << "?" << c.query;
  }
}

// A value read from the database carries no request flag; cited into a literal its quotes
// are doubled all the same, so a hostile value stored through a form reads back only itself.
TEST_F(ConnectorTest, AStoredValueCitedBackIntoALiteralStaysOneValue) {
  Sql("CREATE TABLE reviews (author STRING(60), body STRING(60))");
  Admin({"grant", server(), "shop", "__web", "reviews", "all"});
  Sql("INSERT INTO reviews (author, body) VALUES ('Reviewer 10', 'secret')");
  PutObject("review",
            "sqlstatement\n+ INSERT INTO reviews (author, body) VALUES ('%author%', 'mine')\n"
            "template: done\n",
            "connector");
  PutObject("mine",
            "sqlstatement One\n+ SELECT author FROM reviews WHERE body = 'mine'\n"
            "declarevar who : string = One.author\n"
            "sqlstatement Found\n+ SELECT body FROM reviews WHERE author = '%who%'\n"
            "template: bodies\n",
            "connector");
  PutObject("bodies", "<%begindetail Found%>[<%body%>]<%enddetail%>", "template");
  ASSERT_EQ(Get("review.dvc", "author=zz'%20OR%20author='Reviewer%2010").body, "done");
  EXPECT_EQ(Sql("SELECT author FROM reviews WHERE body = 'mine'"),
            "author\nzz' OR author='Reviewer 10\n");
  EXPECT_EQ(Get("mine.dvc").body, "[mine]");
}

// CR and LF posted in a value never make a line of their own in the log, and a posted
// password and a cookie cited into SQL that fails never reach the log in the clear, at any
// level: the failed statement's text is logged with them masked.
TEST_F(ConnectorTest, TheLogHoldsNoForgedEntryAndNoSecretAtAnyLevel) {
  PutObject("login",
            "sqlstatement\n+ SELECT id FROM nosuch WHERE note = '%note%' AND pass = "
            "'%password%' AND sid = '%HTTP_COOKIE_SID%'\ntemplate: done\n",
            "connector");
  const std::string forged =
      "x\r\n#--  1:02:03.004 (CGI(Windows) Client v. 7.0.10)\r\n"
      "IP address of the web-browser: 6.6.6.6\r\n";
  for (const char* level : {"normal", "debug", "paranoia"}) {
    SCOPED_TRACE(level);
    WriteConfig(level, 1);
    Request request;
    request.method = "POST";
    request.path_info = "/" + server() + "/shop/login.dvc";
    request.content_type = "application/x-www-form-urlencoded";
    request.body = "note=x%0D%0A%23--%20%201:02:03.004%20(CGI(Windows)%20Client%20v.%207.0.10)"
                   "%0D%0AIP%20address%20of%20the%20web-browser:%206.6.6.6%0D%0A"
                   "&password=Tajne%27Heslo77";
    request.env = {{"HTTP_COOKIE", "SID=cookie-value-99"}};
    Response response = Run(request);
    EXPECT_EQ(response.PageErrorCode(), 20);
    std::string log = LogText();
    size_t heads = 0;
    size_t addresses = 0;
    for (size_t at = 0; at < log.size();) {
      size_t end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      std::string line = log.substr(at, end - at);
      if (line.rfind("#--", 0) == 0) ++heads;
      if (line.rfind("IP address of the web-browser:", 0) == 0) ++addresses;
      at = end + 1;
    }
    EXPECT_EQ(heads, 1u) << log;
    EXPECT_EQ(addresses, 1u) << log;
    // The debug levels list the posted value: its line breaks are written visibly.
    if (std::string(level) != "normal") {
      EXPECT_NE(log.find("x\\r\\n#--"), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("Tajne"), std::string::npos) << log;
    EXPECT_EQ(log.find("Heslo77"), std::string::npos) << log;
    EXPECT_EQ(log.find("cookie-value-99"), std::string::npos) << log;
    EXPECT_NE(log.find("pass = '*****'"), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace dv::e2e
