// Golden pages through WwwObjectRun over the SQLite kernel: templates, connectors (scripted
// and the stand-in), the error cascade with the HTDError* variables, includes through
// selectors, the include depth bound, labels, and pages that never come out empty.
#include <gtest/gtest.h>

#include <string>

#include "cgi/template/tests/template_test_support.h"
#include "cgi/values/variable_set.h"
#include "common/test_alloc.h"
#include "run_test_support.h"

namespace dv::test {
namespace {

constexpr char kErrorPage[] =
    "E<%HTDErrorCode%>|<%HTDErrorLineNumber%>|<%HTDErrorFileId%>|<%HTDErrorWWWObjectName%>|"
    "<%HTDErrorMessage%>|<%dv_www_object%>";

class WwwObjectRunTest : public CatalogueTest {};

TEST_F(WwwObjectRunTest, TemplatePage) {
  Put("page",
      "<html><%dv_www_object%>:<%1 + 1%>:<%nl2br%><%ascii%><%cookieexpires%>"
      "<%if exists CURRENT_DATE%>:dated<%endif%></html>");
  RunOutcome run = RunObject("page");
  EXPECT_EQ(run.result, 1);
  // The 2 is the sum; the variables nl2br, ascii and cookieexpires follow without a separator and
  // together give 12100.
  EXPECT_EQ(run.body, "<html>page:2:12100:dated</html>");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(run.LogHas("analysing HTD template page ..."));
  EXPECT_TRUE(run.LogHas("  analysis was succesful"));
  EXPECT_TRUE(run.LogHas("  generation was successful"));
}

TEST_F(WwwObjectRunTest, GetEnvReadsTheRequest) {
  request_.environment["REMOTE_ADDR"] = "192.0.2.7";
  Put("page", "<%GetEnv('REMOTE_ADDR')%>|<%GetEnv('UNSET')%>|");
  // The unset name prints nothing between the bars and raises no error.
  EXPECT_EQ(RunObject("page").body, "192.0.2.7||");
}

TEST_F(WwwObjectRunTest, EmbeddedConnectorWithCommentsOnlyRuns) {
  // Comment lines and blank lines are no statements, so the block passes without error and leaves
  // nothing between a and b.
  Put("page", "a<%dvc%>\n; a comment\n// another\n\n<%/dvc%>b");
  RunOutcome run = RunObject("page");
  EXPECT_EQ(run.body, "ab");
  EXPECT_EQ(run.code, 0);
}

TEST_F(WwwObjectRunTest, EmbeddedConnectorStatementsGoToTheErrorRun) {
  Put("deferr", kErrorPage);
  Put("page", "x\n<%dvc%>\n; comment\nSQLStatement: s\n<%/dvc%>y");
  RunOutcome run = RunObject("page");
  // The stand-in engine knows no statement: error 9 at the statement's template line.
  EXPECT_EQ(run.body, "E9|4|1|page|unknown DVC statement|deferr");
  EXPECT_EQ(run.result, 1);
}

TEST_F(WwwObjectRunTest, ConnectorObjectGoesToTheErrorRun) {
  Put("deferr", kErrorPage);
  Put("conn", "maxrecords: 5\n", "connector");
  RunOutcome run = RunObject("conn");
  EXPECT_EQ(run.body, "E9|1|1|conn|unknown DVC statement|deferr");
}

TEST_F(WwwObjectRunTest, ConnectorWithoutTemplateIsError6) {
  Put("deferr", kErrorPage);
  Put("conn", "; nothing but a comment\n", "connector");
  // The text itself loads without error; the missing template is noticed afterwards, so the line
  // is 0.
  EXPECT_EQ(RunObject("conn").body,
            "E6|0|1|conn|the Template parameter is missing in the DVC connector|deferr");
}

TEST_F(WwwObjectRunTest, MissingObjectAndSelectorAreError21) {
  Put("deferr", kErrorPage);
  RunOutcome missing = RunObject("nothing");
  EXPECT_EQ(missing.body, "E21|0|0|nothing|HTD template wasn't found|deferr");
  EXPECT_TRUE(missing.LogHas("dvinet: nenalezena HTD sablona: htd:416"));
  EXPECT_TRUE(missing.LogHas("ERROR: type of file referenced in URL isn't DVC, nor DVS, nor HTD"));
  Put("sel", "[Submit]\nSubmitName=b\n[DVClist]\nOK=deferr\n", "selector");
  // Run directly, a selector is not followed to the object it names. It is read as a template and
  // ends with the same error 21 as a missing name.
  RunOutcome selector = RunObject("sel");
  EXPECT_EQ(selector.code, 21);
  EXPECT_TRUE(selector.LogHas("dvinet: pokus o cteni selektoru jako sablony"));
  EXPECT_TRUE(selector.LogHas("dvinet: nenalezena HTD sablona: htd:426"));
}

TEST_F(WwwObjectRunTest, WithoutDeferrTheStandardErrorPage) {
  RunOutcome run = RunObject("nothing");
  // The standard page counts as a success when there is no deferr, but gives result 0 when a
  // deferr exists and fails, as two later tests show.
  EXPECT_EQ(run.result, 1);
  EXPECT_TRUE(run.error_page);
  EXPECT_NE(run.body.find("error no. 21"), std::string::npos) << run.body;
}

TEST_F(WwwObjectRunTest, RequestThatResolvedNoObject) {
  Put("deferr", kErrorPage);
  VariableSet variables;
  RunOutcome run = RunObject("", &variables);
  // An empty name also ends in deferr, though no error was recorded: the code is 0 and object and
  // message are empty.
  EXPECT_EQ(run.body, "E0|0|0|||deferr");
}

TEST_F(WwwObjectRunTest, BrokenDeferrEndsInTheStandardErrorPage) {
  Put("deferr", "<%if%>");
  RunOutcome run = RunObject("nothing");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.error_page);
  // The code stays that of the missing object; the fault in deferr itself does not replace it.
  EXPECT_EQ(run.code, 21);
  EXPECT_TRUE(run.LogHas("ERROR: invalid DefaultHTDErrorTemplate parameter"));
}

TEST_F(WwwObjectRunTest, DeferrThatFailsWhileGeneratingEndsInTheStandardErrorPage) {
  Put("deferr", "partial <%unknown_name%>");
  RunOutcome run = RunObject("nothing");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.error_page);
  // What deferr had written before it failed is dropped and not mixed into the standard page.
  EXPECT_EQ(run.body.find("partial"), std::string::npos);
  EXPECT_TRUE(run.LogHas("ERROR: during HTML generation from the error template deferr"));
}

TEST_F(WwwObjectRunTest, ErrorVariablesAreTheRunsOwn) {
  Put("deferr", "<%HTDErrorCode%>/<%if HTDErrorTimestamp > 1.1.2000 0:00%>now<%endif%>");
  Put("page", "<%missing%>");
  TestVariables variables;
  // Set beforehand to values the run must replace: the page shows 77 and not 999, and the variable
  // left in the set no longer counts as coming from the request.
  variables.Text("HTDErrorCode", "999").Text("HTDErrorMessage", "<script>");
  RunOutcome run = RunObject("page", &variables.set());
  EXPECT_EQ(run.body, "77/now");
  Variable* code = variables.set().Find("HTDErrorCode", 0, false, 0);
  ASSERT_NE(code, nullptr);
  EXPECT_FALSE(code->from_request());
}

TEST_F(WwwObjectRunTest, TruncatedTemplateGivesNoPage) {
  Put("deferr", kErrorPage);
  Put("page", "start <%dvc%>never closed");
  // The text before the fault is not sent; the page holds only the error template's output.
  EXPECT_EQ(RunObject("page").body, "E58|0|0|page|unexpected end of the HTD template|deferr");
  Put("page", "start <% a & b %>");
  // The file id is 2 for this fault in the template, where the connector faults above give 1.
  EXPECT_EQ(RunObject("page").body, "E72|1|2|page|invalid expression|deferr");
}

TEST_F(WwwObjectRunTest, IncludesAndTheirDepth) {
  Put("deferr", "E<%HTDErrorCode%>@<%HTDErrorLineNumber%>");
  Put("outer", "[<%include inner%>|<%dv_www_object%>]");
  Put("inner", "in:<%dv_www_object%>");
  // The included object sees its own name, in upper case, and the outer name is back once the
  // include ends.
  EXPECT_EQ(RunObject("outer").body, "[in:INNER|outer]");
  // A template that includes itself through another stops 16 levels deep with error 100.
  Put("ping", "a\n<%include pong%>");
  Put("pong", "b<%include ping%>");
  RunOutcome run = RunObject("ping");
  EXPECT_EQ(run.body, "a\nba\nba\nba\nba\nba\nba\nba\nbE100@2");
  EXPECT_EQ(run.code, 100);
  Put("lost", "x<%include nowhere%>");
  // Here the failing object is the outermost one, so its x is gone too.
  EXPECT_EQ(RunObject("lost").body, "E100@1");
}

TEST_F(WwwObjectRunTest, IncludeFollowsSelectors) {
  Put("inner", "chosen:<%button%>");
  Put("sel", "[Submit]\nSubmitName=button\n[DVClist]\nOK=`inner`\nNO=missing\n", "selector");
  // This selector leads to another selector, so a press of OK passes through sel2 and sel before
  // it reaches inner. The backquotes around inner are not part of the name.
  Put("sel2", "[Submit]\nSubmitName=button\n[DVClist]\nOK=sel\n", "selector");
  Put("page", "<%include sel2%>");
  Put("deferr", "E<%HTDErrorCode%>");
  TestVariables pressed;
  pressed.Text("button", "OK");
  EXPECT_EQ(RunObject("page", &pressed.set()).body, "chosen:OK");
  TestVariables other;
  other.Text("button", "NO");
  EXPECT_EQ(RunObject("page", &other.set()).body, "E86");  // sel2 has no line for NO
  Put("direct", "<%include sel%>");
  EXPECT_EQ(RunObject("direct", &other.set()).body, "E100");  // sel leads to a missing object
  RunOutcome none = RunObject("page");
  EXPECT_EQ(none.body, "E86");
  EXPECT_TRUE(none.LogHas("ERROR: in QUERY_STRING isn't the variable BUTTON"));
  // A selector that names itself must end in an error and not in an endless search.
  Put("loop", "[Submit]\nSubmitName=button\n[DVClist]\nOK=loop\n", "selector");
  Put("page", "<%include loop%>");
  EXPECT_EQ(RunObject("page", &pressed.set()).body, "E86");
}

TEST_F(WwwObjectRunTest, IncludeInsideAnErrorRunHasNoDefaultErrorTemplate) {
  Put("broken", "<%missing%>");
  Put("deferr", "E<%HTDErrorCode%>[<%include broken%>]");
  Put("page", "<%include broken%>");
  // The error run's include of a broken object ends in the standard error page inside it.
  RunOutcome run = RunObject("nothing");
  // The text deferr wrote before the include is kept, since only the included object failed; the
  // standard page follows inside the bracket.
  EXPECT_EQ(run.body.substr(0, 4), "E21[");
  EXPECT_NE(run.body.find("runtime error"), std::string::npos) << run.body;
  // A request variable named HTDErrorCode does not make a normal run an error run.
  Put("deferr", "E<%HTDErrorCode%>");
  TestVariables variables;
  variables.Text("HTDErrorCode", "1");
  // Error 77 from the included object still reaches deferr, which it would not do inside an error
  // run.
  EXPECT_EQ(RunObject("page", &variables.set()).body, "E77");
}

TEST_F(WwwObjectRunTest, ScriptedConnectorNamesTheTemplate) {
  ConnectorScript script;
  script.template_name = "list";
  // Two columns and two rows. The detail block repeats once for each row, with CurrentRecord
  // counting from 1, and TotalCount is the number of rows.
  script.answers.push_back({"rows", {"name", "price"}, {{"tea", "3"}, {"cake", "5"}}});
  InstallConnectorScript(&script);
  Put("list",
      "<%begindetail rows%><%CurrentRecord%>.<%name%>=<%price%>;<%enddetail%>"
      "total <%rows.TotalCount%>");
  Put("conn", "Template: list\n", "connector");
  RunOutcome run = RunObject("conn", nullptr, ScriptedRunnerFactory);
  EXPECT_EQ(run.body, "1.tea=3;2.cake=5;total 2");
  // One run loads the connector text exactly once.
  ASSERT_EQ(script.loaded_texts.size(), 1u);
  EXPECT_EQ(script.loaded_texts[0], "Template: list\n");  // without the stored header
  EXPECT_EQ(script.loaded_lines[0], 1);
}

TEST_F(WwwObjectRunTest, ScriptedConnectorTemplateMustBeATemplate) {
  ConnectorScript script;
  script.template_name = "other";
  InstallConnectorScript(&script);
  Put("deferr", "E<%HTDErrorCode%>");
  // This object exists, but as a connector; that gives the same error as the absent name tried
  // below.
  Put("other", "x", "connector");
  Put("conn", "Template: other\n", "connector");
  EXPECT_EQ(RunObject("conn", nullptr, ScriptedRunnerFactory).body, "E21");
  // No new install is needed, because each run makes a new runner that reads the same script.
  script.template_name = "absent";
  EXPECT_EQ(RunObject("conn", nullptr, ScriptedRunnerFactory).body, "E21");
}

TEST_F(WwwObjectRunTest, ScriptedConnectorAnswersItself) {
  ConnectorScript script;
  script.location = "/elsewhere";
  InstallConnectorScript(&script);
  Put("conn", "Location: '/elsewhere'\n", "connector");
  RunOutcome run = RunObject("conn", nullptr, ScriptedRunnerFactory);
  EXPECT_EQ(run.body, "moved");
  // The script sets only the Location header and never a status; the 302 follows from that header.
  EXPECT_EQ(run.status, 302);
  EXPECT_NE(run.headers.find("Location: /elsewhere"), std::string::npos);
}

TEST_F(WwwObjectRunTest, OwnErrorTemplateThenDeferr) {
  ConnectorScript script;
  script.failing_line = 3;
  script.error_template_name = "own";
  InstallConnectorScript(&script);
  Put("deferr", "deferr:<%HTDErrorCode%>");
  Put("own", "own:<%HTDErrorCode%>@<%HTDErrorLineNumber%>");
  Put("page", "<%dvc%>a\nb\nc<%/dvc%>");
  EXPECT_EQ(RunObject("page", nullptr, ScriptedRunnerFactory).body, "own:9@3");
  // An own error template that does not parse: "deferr" is tried.
  Put("own", "<%endif%>");
  EXPECT_EQ(RunObject("page", nullptr, ScriptedRunnerFactory).body, "deferr:9");
  // A missing own error template is error 68; the first error stays.
  script.error_template_name = "gone";
  RunOutcome gone = RunObject("page", nullptr, ScriptedRunnerFactory);
  EXPECT_EQ(gone.body, "deferr:9");
  EXPECT_TRUE(
      gone.LogHas("error template in the DVC connector doesn't exist or is read-protected"));
}

TEST_F(WwwObjectRunTest, ProgramLabels) {
  ConnectorScript script;
  script.labels = {{"greeting", "Hello"}, {"unused", "x"}};
  InstallConnectorScript(&script);
  Put("deferr", "E<%HTDErrorCode%>:<%HTDErrorMessage%>|<%:greeting%>");
  // The label is written in two cases and once inside an if; both uses find the same text.
  Put("page", "<%:GREETING%>, <%if true%><%:greeting%><%endif%>!");
  RunOutcome failed = RunObject("page", nullptr, ScriptedRunnerFactory);
  // A label that the page never uses is an error as well. The error template can still print
  // labels of the same connector, hence the Hello at the end.
  EXPECT_EQ(
      failed.body,
      "E85:during HTML generation by program PROGRAM was used nonexisting label unused|Hello");
  // With the unused label gone the same page passes, so that label was the only cause.
  script.labels.pop_back();
  EXPECT_EQ(RunObject("page", nullptr, ScriptedRunnerFactory).body, "Hello, !");
}

TEST_F(WwwObjectRunTest, WhitespaceModeOfTheConnector) {
  ConnectorScript script;
  script.whitespace_mode = 2;
  InstallConnectorScript(&script);
  Put("page", "<%dvc%>IgnoreBlanks: all<%/dvc%> a b \r\n<%for i := 1 to 2%> <%i%> <%endfor%>");
  // The mode comes from the script and not from the IgnoreBlanks text. Blanks and the line end
  // disappear, also inside the loop body, which leaves a, b, 1 and 2.
  EXPECT_EQ(RunObject("page", nullptr, ScriptedRunnerFactory).body, "ab12");
  ASSERT_FALSE(script.loaded_texts.empty());
  // The runner gets just the text between the two tags.
  EXPECT_EQ(script.loaded_texts[0], "IgnoreBlanks: all");
}

TEST_F(WwwObjectRunTest, PagesNeverComeOutEmpty) {
  Put("deferr", "E<%HTDErrorCode%>");
  Put("page", "<%missing%>");
  // Whichever allocation fails, the answer is a page: the template's, deferr's or the
  // standard error page.
  int standard_pages = 0;
  // Moves the failure one allocation further with each turn, so different stages of the run are
  // hit.
  for (int n = 1; n <= 150; ++n) {
    FailNthAllocation(n);
    RunOutcome run = RunObject("page");
    // Switched off before the checks, so that they and the next turn's setup can allocate
    // normally.
    FailNthAllocation(0);
    EXPECT_FALSE(run.body.empty()) << "allocation " << n;
    // Counts only runs that ended in the standard page with error 57. The check after the loop
    // needs at least one, or the loop would prove nothing about that last resort.
    if (run.error_page && run.code == 57) ++standard_pages;
  }
  // Some of the failures hit the error variables themselves.
  EXPECT_GT(standard_pages, 0);
}

}  // namespace
}  // namespace dv::test
