// The connector run without a database server: settings, #if selection, the keyword
// dispatch and its errors, variables, headers, the connector's own answer and the dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cgi/connector/connector_engine.h"
#include "cgi/connector/connector_engine_limits.h"
#include "cgi/connector/header_statements.h"
#include "cgi/connector/program_statements.h"
#include "cgi/connector/relogin_statement.h"
#include "cgi/connector/sql_statement.h"
#include "dvinet.h"
#include "engine_test_support.h"
#include "name_value_pair.h"
#include "platform/named_mutex.h"

namespace dv::test {
namespace {

TEST(ConnectorRun, EachMalformedOrRefusedLineFailsWithItsErrorAtItsLine) {
  struct Case {
    const char* text;
    const char* outcome;
  };
  const Case cases[] = {
      {"template: t\n  sqlstatement x\n", "error 9 at line 2"},
      {"template: t\nbogus line\n", "error 9 at line 2"},
      {"#else\n", "error 9 at line 1"},
      {"#endrepeat\n", "error 9 at line 1"},
      {"end\n", "error 9 at line 1"},
      {"template: t\nSendFile: 5", "error 103 at line 2"},
      {"Content-type: 5\n", "error 102 at line 1"},
      {"Location: 5\ntemplate: t\n", "error 104 at line 1"},
      {"Error: 'no stock'\n", "error 90 at line 0"},
      {"maxrecords\n", "error 62 at line 1"},
      {"runprogram\n", "error 81 at line 1"},
      {"declarevar x : string[\n", "error 62 at line 1"},
      {"declarevar x : integer[5]\n", "error 62 at line 1"},
      {"declarevar x\n", "error 62 at line 1"},
      {"declarevar x : nothing\n", "error 98 at line 1"},
      {"declarevar n : integer = '12'\n", "error 99 at line 1"},
      {"setvar nothing := 1\n", "error 94 at line 1"},
      {"declarevar n : integer = 1\nsetvar n := 'abc'\n", "error 95 at line 2"},
      {"IgnoreBlanks: alltogether\n", "error 62 at line 1"},
      {"#if 1\ntemplate: t\n#endif\n", "error 92 at line 1"},
      {"#if TRUE\ntemplate: t\n", "error 93 at line 1"},
      {"program\nx := 1;\n", "error 50 at line 1"},
      {"sqlstatement x [y]\n", "error 62 at line 1"},
      {"requiredvalues: a[2]\n", "error 47 at line 0"},
      {"#if FALSE\nrequiredvalues: missing\n#endif\ntemplate: t\n", "error 47 at line 0"},
      // Header values that would end their header line.
      {"Location: 'http://x/'#13#10'Set-Cookie: a=b'\n", "error 104 at line 1"},
      {"Content-type: 'text/html'#10'X: y'\n", "error 102 at line 1"},
      {"HTTPHeader: 'X-Tag: a'#13#10'Y: b'\n", "error 62 at line 1"},
      {"Set-cookie: sid = 'a'; path = '/'#10\n", "error 62 at line 1"},
      {"Set-cookie: sid = 'a'; path = '/; secure'\n", "error 62 at line 1"},
      {"Set-cookie: sid = 'a'; expires = 'tomorrow'\n", "error 62 at line 1"},
      {"Set-cookie: sid = 5\n", "error 62 at line 1"},
      {"Relogin: 5\n", "error 62 at line 1"},
      {"SendDiskFile: 5\n", "error 109 at line 1"},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    fixture.Request("a", {"one", ""});
    EXPECT_EQ(fixture.Run(c.text), c.outcome) << c.text;
  }
}

// A header value refused for CR, LF or NUL is never cut or sent; its error names the cause,
// in the message and in the log, where a value of another kind names the type.
TEST(ConnectorRun, AHeaderValueWithCrLfOrNulIsRefusedForThatCause) {
  struct Case {
    const char* text;
    int code;
    const char* cause;
  };
  const Case cases[] = {
      {"Location: 'http://x/'#13'y'\n", 104, "Location statement holds CR, LF or NUL"},
      {"Location: held\n", 104, "Location statement holds CR, LF or NUL"},
      {"Content-type: 'text/html'#10\n", 102, "Content-type statement holds CR, LF or NUL"},
      {"Content-type: held\n", 102, "Content-type statement holds CR, LF or NUL"},
      {"Content-type: 5\n", 102, "Content-type statement isn't String"},
      {"HTTPHeader: 'X-Note: ' + held\n", 62, "format"},
      {"SendDiskFile: '/tmp/' + held\n", 110, "can't open a file"},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    Variable* held = fixture.variables().FindOrAdd(nullptr, "held", 0, false);
    ASSERT_EQ(held->value().SetString(nullptr, "a%00b", 0, true), 1);  // as the form decoder makes it
    EXPECT_NE(fixture.Run(c.text), "ok") << c.text;
    EXPECT_EQ(fixture.errors().code(), c.code) << c.text;
    EXPECT_NE(std::string(fixture.errors().message()).find(c.cause), std::string::npos)
        << c.text << fixture.errors().message();
    EXPECT_NE(fixture.LogText().find(c.cause), std::string::npos) << c.text;
    EXPECT_EQ(std::string(fixture.output().header_text()).find("a"), std::string::npos) << c.text;
  }
}

TEST(ConnectorRun, ATransactionLeftOpenIsCommittedAndAFailedCommitIsError20) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Load("template: t\n"), "ok");
  // As after a start_transaction; without a server the commit fails.
  fixture.run().SetTransactionMark(1);
  EXPECT_EQ(fixture.run().Execute(&fixture.variables(), nullptr, &fixture.output(), nullptr), 0);
  EXPECT_EQ(fixture.errors().code(), 20);
  EXPECT_EQ(fixture.run().transaction_mark(), 0);
}

TEST(ConnectorRun, SettingsAreReadAndMaxRecordsIsSet) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Run("template: `next page`.htd\nerrortemplate: oops\nContentType: "
                        "'text/plain'\nIgnoreBlanks: all;\nmaxrecords: 20\nmaxrecords: x\n"),
            "ok");
  EXPECT_STREQ(fixture.run().TemplateName(), "NEXT PAGE");
  EXPECT_STREQ(fixture.run().ErrorTemplateName(), "OOPS");
  EXPECT_STREQ(fixture.run().ContentType(), "text/plain");
  EXPECT_EQ(fixture.run().WhitespaceMode(), 2);
  EXPECT_EQ(fixture.Value("MaxRecords"), "0");
  EXPECT_EQ(fixture.run().AnswersItself(), 0);
}

TEST(ConnectorRun, AConnectorOfCommentsRunsNothingAndSetsNoMaxRecords) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Run("; only a comment\n"), "ok");
  EXPECT_EQ(fixture.Value("MaxRecords"), "<none>");
  EXPECT_NE(fixture.Value("CURRENT_DATE"), "<none>");
  EngineFixture other;
  ASSERT_EQ(other.Run("template: t\n"), "ok");
  EXPECT_EQ(other.Value("MaxRecords"), "-1");
}

TEST(ConnectorRun, OnlyTheChosenBranchOfAnIfRunsAndLaterConditionsAreNotEvaluated) {
  const char* text =
      "declarevar x : integer = %x%\n"
      "#if x > 1\n"
      "setvar r := 'first'\n"
      "#elseif x > 0\n"
      "setvar r := 'second'\n"
      "#elseif nothing > 0\n"
      "setvar r := 'third'\n"
      "#else\n"
      "setvar r := 'last'\n"
      "#endif\n";
  struct Case {
    const char* x;
    const char* r;
  };
  // With x = 5 and x = 1 the condition naming an unknown variable is never evaluated.
  const Case cases[] = {{"5", "first"}, {"1", "second"}};
  for (const Case& c : cases) {
    EngineFixture fixture;
    fixture.Request("x", {c.x});
    fixture.Connector("r", "none");
    EXPECT_EQ(fixture.Run(text), "ok") << c.x;
    EXPECT_EQ(fixture.Value("r"), c.r) << c.x;
  }
  EngineFixture failing;
  failing.Request("x", {"0"});
  failing.Connector("r", "none");
  EXPECT_EQ(failing.Run(text), "error 77 at line 6");
}

TEST(ConnectorRun, NestedIfBlocksAndAnEmptyBranch) {
  EngineFixture fixture;
  fixture.Connector("r", "none");
  ASSERT_EQ(fixture.Run("#if TRUE\n#if FALSE\nsetvar r := 'inner'\n#else\nsetvar r := "
                        "'inner else'\n#endif\n#else\nsetvar r := 'outer else'\n#endif\n"
                        "#if TRUE\n#else\nsetvar r := 'never'\n#endif\n"),
            "ok");
  EXPECT_EQ(fixture.Value("r"), "inner else");
}

TEST(ConnectorRun, VariablesAreDeclaredAndSet) {
  EngineFixture fixture;
  fixture.Request("q", {"O'Brien"});
  ASSERT_EQ(fixture.Run("declarevar n : integer = 12\ndeclarevar s : string\ndeclarevar "
                        "t = 'a' + 'b'\nsetvar q := 'O''Brien'\nsetvar n := n + 1\n"),
            "ok");
  EXPECT_EQ(fixture.Value("n"), "13");
  EXPECT_EQ(fixture.Value("t"), "ab");
  Variable* q = fixture.variables().Find("q", 0, false, 0);
  ASSERT_NE(q, nullptr);
  // A constant assigned to a request variable makes it a connector value.
  EXPECT_FALSE(q->from_request());
  ConnectorLine line("+ WHERE n = %q%", 1);
  ASSERT_TRUE(line.SubstituteCitations(&fixture.variables(), &fixture.errors()));
  EXPECT_EQ(line.text(), "+ WHERE n = O'Brien");
}

TEST(ConnectorRun, AValueComputedFromARequestValueStaysARequestValue) {
  EngineFixture fixture;
  fixture.Request("q", {"1 OR 1=1"});
  ASSERT_EQ(fixture.Run("declarevar copy = '' + q\n"), "ok");
  ConnectorLine line("+ WHERE n = %copy%", 4);
  EXPECT_FALSE(line.SubstituteCitations(&fixture.variables(), &fixture.errors()));
  EXPECT_EQ(fixture.errors().code(), 62);
}

TEST(ConnectorRun, ALocationEndsTheConnectorAndItsPageEscapesTheAddress) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Run("Location: 'http://x/?a=1&b=\"<2>\"'\ntemplate: t\nbogus\n"), "ok");
  EXPECT_EQ(fixture.run().TemplateName(), nullptr);
  ASSERT_EQ(fixture.run().AnswersItself(), 1);
  ASSERT_EQ(fixture.run().WriteAnswer(&fixture.output()), 1);
  EXPECT_EQ(fixture.output().status(), 302);
  EXPECT_NE(std::string(fixture.output().header_text()).find("Location: http://x/?a=1&b=\"<2>\""),
            std::string::npos);
  EXPECT_EQ(std::string(fixture.output().body()),
            "<html><body>Please, go to <a href=\"http://x/?a=1&amp;b=&quot;&lt;2&gt;&quot;\">"
            "http://x/?a=1&amp;b=&quot;&lt;2&gt;&quot;</a></body></html>");
}

TEST(ConnectorRun, ALocationOfNoneSetsNothingAndTheLoopGoesOn) {
  EngineFixture fixture;
  fixture.Connector("empty", "");
  ASSERT_EQ(fixture.Run("declarevar none : string\nLocation: none\ntemplate: t\n"), "ok");
  EXPECT_STREQ(fixture.run().TemplateName(), "T");
  EXPECT_EQ(fixture.run().AnswersItself(), 0);
}

TEST(ConnectorRun, SendFileAnswersTheValue) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Run("SendFile: 'file body'\n"), "ok");
  ASSERT_EQ(fixture.run().WriteAnswer(&fixture.output()), 1);
  EXPECT_EQ(std::string(fixture.output().body()), "file body");
}

TEST(ConnectorRun, HeadersAndCookiesGoToTheResponse) {
  EngineFixture fixture;
  fixture.Request("who", {"a b;c"});
  ASSERT_EQ(fixture.Run("HTTPHeader: 'X-Tag  :  a b'\nHTTPHeader: 'Pragma'\nHTTPHeader: "
                        "'Status: 404 Not Found'\nSet-cookie: sid = who; path = '/shop'\n"),
            "ok");
  std::string headers = fixture.output().header_text();
  EXPECT_NE(headers.find("X-Tag: a b\r\n"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Pragma\r\n"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Set-Cookie: SID=a%20b%3Bc; path=/shop\r\n"), std::string::npos)
      << headers;
  EXPECT_EQ(fixture.output().status(), 404);
  // The dump masks the cookie's value.
  EXPECT_NE(fixture.LogText().find("Set-Cookie: SID=*****; path=/shop\n"), std::string::npos);
}

TEST(ConnectorRun, ReloginCredentialsSplitAtTheFirstColonAndThePasswordIsNeverLogged) {
  struct Case {
    const char* value;
    const char* user;
    bool password;
  };
  const Case cases[] = {
      {"clerk:se:cret", "clerk", true}, {"clerk", "clerk", false}, {"__WEB", "__WEB", false}};
  for (const Case& c : cases) {
    ReloginStatement statement(3);
    Variable value("v", 0);
    EXPECT_EQ(value.value().SetString(nullptr, c.value, 0, false), 1);
    ASSERT_TRUE(statement.SetCredentials(&value));
    EXPECT_EQ(statement.user().value_or(""), c.user);
    EXPECT_EQ(statement.has_password(), c.password);
  }
  EngineFixture fixture;
  fixture.Request("credentials", {"clerk:TopSecret9"});
  // Without a server the login fails; neither the dump nor the error lines hold the password.
  EXPECT_NE(fixture.Run("Relogin: credentials\n"), "ok");
  fixture.run().Dump(&fixture.log());
  EXPECT_EQ(fixture.LogText().find("TopSecret9"), std::string::npos);
  EXPECT_NE(fixture.LogText().find("Relogin: \"clerk\""), std::string::npos);
}

int connection_losses = 0;
void CountConnectionLoss() {
  ++connection_losses;
}

TEST(ConnectorRun, AReloginThatCannotReturnToTheWebUserGivesUpTheConnection) {
  // Without a server neither the login nor the return to the web user succeeds.
  SetConnectionLostHandler(CountConnectionLoss);
  connection_losses = 0;
  EngineFixture fixture;
  EXPECT_NE(fixture.Run("Relogin: 'clerk:pw'\ntemplate: t\n"), "ok");
  EXPECT_EQ(connection_losses, 1);
  SetConnectionLostHandler(nullptr);
}

TEST(ConnectorRun, RunProgramReleasesTheMutexAndTheProgramSectionOnEveryPath) {
  const char* scratch = std::getenv("DV_TEST_TMPDIR");
  ASSERT_NE(scratch, nullptr);
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", scratch);
#else
  setenv("DORVANE_ROOT", scratch, 1);
#endif
  // The variables array that main hands the run-time support library.
  NameValueArray variables;
  *GetpdcPromenna() = static_cast<PointerArray*>(&variables);
  EngineFixture fixture;
  fixture.Request("item", {"tea"});
  // Without a server no program compiles: the first RunProgram fails with error 84.
  EXPECT_EQ(fixture.Run("runprogram first\nrunprogram second\n"), "error 84 at line 0");
  *GetpdcPromenna() = nullptr;
  EXPECT_EQ(variables.Count(), 0);
  EXPECT_EQ(*GetpdcNavesti(), nullptr);
  EXPECT_STREQ(fixture.run().RunProgramName(), "FIRST");
  ASSERT_TRUE(ConnectorProgramSection().try_lock());
  ConnectorProgramSection().unlock();
  platform::NamedMutex other("DVCGIMutexSTW");
  ASSERT_TRUE(other.IsValid());
  EXPECT_TRUE(other.Acquire(0));
  other.Release();
}

TEST(ConnectorRun, ProgramBlocksJoinTheirLinesAndSubstituteByTheRule) {
  EngineFixture fixture;
  fixture.Request("name", {"x'); drop"});
  fixture.Request("n", {"1 + 1"});
  // The block is read, then run; without a project library call it fails, but its text is
  // what the library would get.
  fixture.Run("program\nx := '%name%';\ny := 2;\nend\n");
  ASSERT_FALSE(fixture.run().statements().empty());
  auto* program = static_cast<const ProgramStatement*>(fixture.run().statements()[0].get());
  EXPECT_EQ(program->JoinedText(), " x := 'x''); drop'; y := 2;");
  EngineFixture refused;
  refused.Request("n", {"1 + 1"});
  EXPECT_EQ(refused.Run("program\nx := %n%;\nend\n"), "error 62 at line 2");
}

// A Program block's citations are placed by the program language: only its own quote is
// doubled in a literal, whatever the value's origin; a "--" comment runs to the end of the
// joined block, where only a number may stand; the lines before a citation count.
TEST(ConnectorRun, ProgramCitationsArePlacedByTheProgramLanguage) {
  struct Case {
    const char* block;
    const char* outcome;  // the joined text, or the error
  };
  const Case cases[] = {
      {"x := \"%name%\"\n", " x := \"it's \"\"so\"\"\""},
      {"x := '%name%'\n", " x := 'it''s \"so\"'"},
      {"x := '%stored%'\n", " x := 'a''b'"},
      {"x := 1 -- it's %n%\n", " x := 1 -- it's 5"},
      {"x := 1 -- it's\ny := %name%\n", "error 62 at line 3"},
      {"x := 'it''s\ny := %name%'\n", " x := 'it''s y := it''s \"so\"'"},
      {"x := 2 - %negative%\n", " x := 2 - -1"},
      {"x := 2 -%negative%\n", "error 62 at line 2"},
      {"x := 1e%n%\n", "error 62 at line 2"},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    fixture.Request("name", {"it's \"so\""});
    fixture.Request("n", {"5"});
    fixture.Request("negative", {"-1"});
    fixture.Connector("stored", "a'b");
    std::string outcome = fixture.Run(std::string("program\n") + c.block + "end\n");
    if (outcome.rfind("error 62", 0) != 0 && !fixture.run().statements().empty()) {
      outcome = static_cast<const ProgramStatement*>(fixture.run().statements()[0].get())
                    ->JoinedText();
    }
    EXPECT_EQ(outcome, c.outcome) << c.block;
  }
}

TEST(ConnectorRun, SqlBlocksCollectTheirPiecesUpToEndSql) {
  EngineFixture fixture;
  fixture.Request("id", {"7"});
  // Without a server the statement fails when it runs; its pieces were read first.
  fixture.Run(
      "sqlstatement Orders [5+10]\n+ SELECT *\n; comment\n#if TRUE\n+ FROM t\n#endif\n"
      "+ WHERE id = %id%\nEndSQL\n");
  ASSERT_EQ(fixture.run().statements().size(), 1u);
  auto* sql = static_cast<const SqlStatement*>(fixture.run().statements()[0].get());
  EXPECT_EQ(sql->name(), "ORDERS");
  EXPECT_EQ(sql->offset(), 5u);
  EXPECT_EQ(sql->count(), 10u);
  ASSERT_EQ(sql->pieces().Count(), 3);
  EXPECT_STREQ(static_cast<SqlTextPiece*>(sql->pieces().At(2))->text(), "WHERE id = 7");
}

TEST(ConnectorRun, MalformedIfExistsPartsAreRefused) {
  struct Case {
    const char* text;
    const char* outcome;
  };
  const Case cases[] = {
      {"sqlstatement\n#ifexists\n+ SELECT 1\n#endif\n", "error 10 at line 4"},
      {"sqlstatement\n#ifexists\n+ SELECT 1\n#then\n#then\n", "error 10 at line 5"},
      {"sqlstatement\n#ifexists\n+ SELECT 1\n#else\n#else\n#endif\n", "error 11 at line 5"},
      {"sqlstatement\n#ifexists\n+ SELECT 1\ntemplate: t\n", "error 62 at line 4"},
      {"sqlstatement\n#ifexists\n+ SELECT 1\n#then\n", "error 62 at line 2"},
  };
  for (const Case& c : cases) {
    EngineFixture fixture;
    EXPECT_EQ(fixture.Run(c.text), c.outcome) << c.text;
  }
}

// Blocks nested one level deeper than the limit: the #ifexists that opens the extra level
// is a malformed line, before any condition runs; at the limit the block is read whole.
TEST(ConnectorRun, IfExistsBlocksNestOnlyToTheLimit) {
  auto nested = [](int levels) {
    std::string text = "sqlstatement\n";
    for (int i = 0; i < levels; ++i) text += "#ifexists\n+ SELECT 1\n#then\n";
    for (int i = 0; i < levels; ++i) text += "#endif\n";
    return text;
  };
  EngineFixture deep;
  const int deepest_line = 2 + 3 * dv::kIfExistsNestingMax;
  EXPECT_EQ(deep.Run(nested(dv::kIfExistsNestingMax + 1)),
            "error 62 at line " + std::to_string(deepest_line));
  EngineFixture at_limit;
  EXPECT_EQ(at_limit.Run(nested(dv::kIfExistsNestingMax)).find("error 62"), std::string::npos);
}

TEST(ConnectorRun, TheDumpListsSettingsAndStatements) {
  EngineFixture fixture;
  ASSERT_EQ(fixture.Run("template: t\nrequiredvalues: a b[2]\nHTTPHeader: 'X: 1'\n"),
            "error 47 at line 0");
  EngineFixture other;
  other.Request("a", {"1"});
  ASSERT_EQ(other.Run("template: t\nrequiredvalues: a\nHTTPHeader: 'X: 1'\n"), "ok");
  std::string log = other.LogText();
  EXPECT_NE(log.find("------------------- DVC connector ------------------------\n"
                     "Template: T\nMaxRecords: 4294967295\nRequiredValues: A[1]\nHTTPHeader: X: 1"),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace dv::test
