// dvcgi end to end: the program run as a web server runs it, on a server that dvadmin
// built: the request paths, the methods, the selector chains, the refused web user, the
// unregistered server, the error-to-status rules, the log entry at every level, logging
// from two processes at once, the time-out and the fault guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace dv::e2e {
namespace {

constexpr char kOk[] = "Status: 200 OK";

// A request case: what is asked and what must come back.
struct RequestCase {
  const char* name;
  Request request;
  int error;                           // the error the page names (0: none)
  std::vector<std::string> log_lines;  // lines the log must hold
};

// The request cases on the standard server; "SRV" stands for the server's name.
std::vector<RequestCase> RequestCases() {
  const std::string k31(31, 'd');
  const std::string k32(32, 'd');
  auto get = [](const std::string& path, const std::string& query = "") {
    Request request;
    request.path_info = path;
    request.query = query;
    return request;
  };
  auto post = [](const std::string& path, const std::string& body, const std::string& type) {
    Request request;
    request.method = "POST";
    request.path_info = path;
    request.body = body;
    request.content_type = type;
    return request;
  };
  Request lower_get = get("/SRV/shop/page.htd", "a=1");
  lower_get.method = "get";
  Request lower_post = post("/SRV/shop/page.htd", "a=1", "application/x-www-form-urlencoded");
  lower_post.method = "post";
  Request head = get("/SRV/shop/page.htd");
  head.method = "HEAD";
  Request short_body = post("/SRV/shop/page.htd", "a=1", "application/x-www-form-urlencoded");
  short_body.content_length = "10";
  Request signed_length = post("/SRV/shop/page.htd", "a=1", "application/x-www-form-urlencoded");
  signed_length.content_length = "+3";
  Request wrapping_length = post("/SRV/shop/page.htd", "a=1", "application/x-www-form-urlencoded");
  wrapping_length.content_length = "4294967299";
  Request no_length = post("/SRV/shop/page.htd", "", "application/x-www-form-urlencoded");
  no_length.content_length = "";
  Request no_path = get("");
  Request same_script = get("/SRV/shop/page.htd");
  same_script.script_name = "/SRV/shop/page.htd";

  const std::string kLogged = "Logon was successful, trying to attach to the application.";
  // clang-format off
  return {
      // Request paths.
      {"plain_path", get("/SRV/shop/page.htd"), 0,
       {"The SQL server connection parameters:", "    database=`SRV`", "    application=`shop`",
        "    WWW object=`page`", kLogged}},
      {"dotted_name", get("/SRV/shop/my.page.htd"), 0, {"    WWW object=`my.page`"}},
      {"backquoted_parts", get("/`SRV`/`shop`/`a/b c`.htd"), 0, {"    WWW object=`a/b c`"}},
      {"backquoted_blank", get("/SRV/shop/`my page`.dvc"), 0, {"    WWW object=`my page`"}},
      {"extra_after_object", get("/SRV/shop/page.htd/extra"), 0, {"    WWW object=`page`"}},
      {"no_extension", get("/SRV/shop/page"), 66,
       {"  the WWW object has'n the extension in the URL",
        "ERROR: can't find the WWW object name from URL"}},
      {"database_32", get("/" + k32 + "/shop/page.htd"), 66,
       {"  database name in the URL is too long"}},
      {"database_31", get("/" + k31 + "/shop/page.htd"), 112, {"    database=`" + k31 + "`"}},
      {"application_32", get("/SRV/" + k32 + "/page.htd"), 66,
       {"  application name in the URL is too long"}},
      {"object_32", get("/SRV/shop/" + k32 + ".htd"), 66,
       {"  WWW object name in the URL is too long"}},
      {"two_parts", get("/SRV/shop"), 66, {"detection of the WWW object name: /SRV/shop"}},
      {"no_path_info", no_path, 66, {"  PATH_INFO=\"\""}},
      {"script_is_path", same_script, 0, {"dv_client:String="}},
      {"missing_object", get("/SRV/shop/missing.htd"), 1, {"ERROR: can't find DVC connector"}},
      {"missing_application", get("/SRV/nothere/page.htd"), 8,
       {"ERROR: Dorvane application wasn't found"}},
      // Unregistered servers, and names that are no registry key at all.
      {"unregistered_server", get("/nosuch/shop/page.htd"), 112, {}},
      {"empty_server", get("//shop/page.htd"), 112, {}},
      {"dot_dot_server", get("/../shop/page.htd"), 112, {}},
      {"separator_server", get("/`a\\b`/shop/page.htd"), 112, {}},
      // Methods and the input.
      {"get", get("/SRV/shop/page.htd", "a=1&b=2"), 0,
       {"  the GET method was used, QUERY_STRING=a=1&b=2", "b:String=2"}},
      {"get_lower_case", lower_get, 0, {"  the GET method was used, QUERY_STRING=a=1"}},
      {"post", post("/SRV/shop/page.htd", "a=1&c=3", "application/x-www-form-urlencoded"), 0,
       {"  the POST method was used, the input parameters are a=1&c=3",
        "  Content-type: application/x-www-form-urlencoded", "  Content-length: 7", "c:String=3"}},
      {"post_lower_case", lower_post, 0, {"  the POST method was used, the input parameters are a=1"}},
      {"post_multipart",
       post("/SRV/shop/page.htd",
            "--XX\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\nvalue\r\n--XX--\r\n",
            "multipart/form-data; boundary=XX"),
       0, {"  the POST method was used", "f:String=value"}},
      {"head", head, 41, {"ERROR: invalid format of the input variables"}},
      {"short_body", short_body, 41, {"the request body ended after 3 of 10 bytes"}},
      {"signed_length", signed_length, 41, {}},
      {"wrapping_length", wrapping_length, 41, {}},
      {"missing_length", no_length, 41, {}},
      {"password_masked", get("/SRV/shop/page.htd", "user=x&password=hunter2"), 0,
       {"  the GET method was used, QUERY_STRING=user=x&password=*****"}},
      // Selectors.
      {"selector", get("/SRV/shop/sel.dvs", "button=Go"), 0,
       {"the WWW object sel is Dorvane Selector, analysing it",
        "the page DVC Connector/HTD Template will be used"}},
      // The chain ends at a connector that names no template: error 6.
      {"selector_chain", get("/SRV/shop/sel.dvs", "button=Next"), 6,
       {"the sel2 DVC Connector/HTD Template will be used",
        "the WWW object sel2 is Dorvane Selector, analysing it",
        "the conn DVC Connector/HTD Template will be used"}},
      {"selector_backquoted", get("/SRV/shop/sel.dvs", "button=Quoted"), 0,
       {"the my page DVC Connector/HTD Template will be used"}},
      {"selector_name_32", get("/SRV/shop/sel.dvs", "button=Long"), 1,
       {"the 0123456789012345678901234567890123 WWW object has to be used, thought it doesn't "
        "exist"}},
      {"selector_loop", get("/SRV/shop/loop.dvs", "button=Next"), 86,
       {"ERROR: the DVS selector loop would be selector number 33 of a chain; at most 32 are "
        "followed",
        "ERROR: invalid DVS selector format"}},
      {"selector_without_submit_name", get("/SRV/shop/nosubmit.dvs", "button=Go"), 86,
       {"ERROR: in the DVS selector nosubmit in section [Submit] isn't the value SubmitName"}},
      {"selector_without_button_value", get("/SRV/shop/sel.dvs", "button=Missing"), 86,
       {"ERROR: there is no value Missing in the DVS selector sel in the section [DVClist] "
        "which is the value of just pressed button"}},
      {"selector_without_variable", get("/SRV/shop/sel.dvs", "other=1"), 86,
       {"ERROR: in QUERY_STRING isn't the variable BUTTON (it should be there according to the "
        "DVS selector sel)"}},
      {"selector_variable_without_value", get("/SRV/shop/sel.dvs", "button="), 86,
       {"ERROR: the variable BUTTON has no value (it should carry the pressed button according "
        "to the DVS selector sel)"}},
  };
  // clang-format on
}

std::string WithServer(std::string text, const std::string& server) {
  for (size_t at; (at = text.find("SRV")) != std::string::npos;) text.replace(at, 3, server);
  return text;
}

Request WithServer(Request request, const std::string& server) {
  request.path_info = WithServer(request.path_info, server);
  request.script_name = WithServer(request.script_name, server);
  return request;
}

TEST_F(DvcgiTest, EveryRequestCaseAnswersItsPageAndLogsItsLines) {
  MakeStandardServer();
  WriteConfig("paranoia", 1);
  for (const RequestCase& c : RequestCases()) {
    SCOPED_TRACE(c.name);
    RemoveLogs();
    Response response = Run(WithServer(c.request, server()));
    EXPECT_EQ(response.run.exit_code, 0) << response.run.err;
    EXPECT_EQ(response.StatusLine(), kOk);
    EXPECT_NE(response.headers.find("\r\nContent-type: text/html"), std::string::npos);
    EXPECT_EQ(response.PageErrorCode(), c.error) << response.body;
    std::string log = LogText();
    for (const std::string& line : c.log_lines) {
      EXPECT_TRUE(HasLine(log, WithServer(line, server()))) << "missing: " << line << "\n" << log;
    }
  }
}

TEST_F(DvcgiTest, AChainOfThirtyTwoSelectorsIsFollowedAndOneMoreIsNot) {
  MakeServer();
  PutObject("page", "<html>page</html>\n", "template");
  // s1 -> s2 -> ... -> s33 -> page
  for (int i = 1; i <= 33; ++i) {
    std::string next = i == 33 ? "page" : "s" + std::to_string(i + 1);
    PutObject("s" + std::to_string(i),
              "[Submit]\nSubmitName=button\n[DVClist]\nNext=" + next + "\n", "selector");
  }
  WriteConfig("normal", 1);
  Request request;
  request.query = "button=Next";
  request.path_info = "/" + server() + "/shop/s2.dvs";
  EXPECT_EQ(Run(request).PageErrorCode(), 0);
  request.path_info = "/" + server() + "/shop/s1.dvs";
  EXPECT_EQ(Run(request).PageErrorCode(), 86);
  EXPECT_TRUE(HasLine(LogText(),
                      "ERROR: the DVS selector s33 would be selector number 33 of a chain; at "
                      "most 32 are followed"))
      << LogText();
}

TEST_F(DvcgiTest, ARefusedWebUserIsNotLoggedOnAndGetsTheStandardErrorPage) {
  MakeServer(false);
  PutObject("page", "<html>page</html>\n", "template");
  WriteConfig("paranoia", 1);
  Request request;
  request.path_info = "/" + server() + "/shop/page.htd";
  Response response = Run(request);
  EXPECT_EQ(response.StatusLine(), kOk);
  EXPECT_EQ(response.PageErrorCode(), 88);
  EXPECT_NE(response.body.find("the Dorvane SQL Server doesn&#39;t accept the web user"),
            std::string::npos)
      << response.body;
  std::string log = LogText();
  EXPECT_TRUE(
      HasLine(log, "ERROR: the Dorvane SQL Server refused the login of the web user __web"));
  EXPECT_FALSE(HasLine(log, "Logon was successful, trying to attach to the application."));
  EXPECT_FALSE(HasLine(log, "The client is logged out of Dorvane SQL Server."));
}

TEST_F(DvcgiTest, TheErrorHttpCodesOfTheConfigurationChooseTheStatus) {
  MakeStandardServer();
  WriteConfig("normal", 1,
              {"Error1=1-10,86", "HTTPCode1=404 Not Found", "Error2=112",
               "HTTPCode2=503 Service Unavailable", "Error3=1, 2", "HTTPCode3=400", "Error4=all",
               "HTTPCode4=500"});
  struct StatusCase {
    std::string path;
    std::string query;
    std::string status;
  };
  const std::vector<StatusCase> cases = {
      {"/SRV/shop/page.htd", "", kOk},
      {"/SRV/shop/missing.htd", "", "Status: 404 Not Found"},
      {"/SRV/shop/sel.dvs", "button=Missing", "Status: 404 Not Found"},
      {"/nosuch/shop/page.htd", "", "Status: 503 Service Unavailable"},
      // 66 falls to the rule for every code; the invalid third rule is left out.
      {"/SRV/shop/page", "", "Status: 500 Custom Status"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.path);
    Request request;
    request.path_info = WithServer(c.path, server());
    request.query = c.query;
    Response response = Run(request);
    EXPECT_EQ(response.StatusLine(), c.status);
    EXPECT_NE(response.headers.find("\r\nContent-type: text/html"), std::string::npos);
  }
}

// The head line of an entry: "#-- HH:MM:SS.mmm (CGI(Windows) Client v. 7.0.10)".
const std::regex kHeadLine(
    "#-- [ 0-9][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9][0-9 ][0-9 ] \\(CGI\\(Windows\\) Client v\\. "
    "7\\.0\\.10\\)\n");
const std::string kSeparator = std::string(50, '_') + "\n";

// The entry without its head line (which holds the time); `text` must begin with the head
// line after `prefix`.
// `text` without the lines that show the clock (the run's CURRENT_* variables and the
// error time), which differ between two runs of one request.
std::string WithoutClockLines(const std::string& text) {
  static const std::regex kClockLine("(CURRENT_(DATE|TIME|TIMESTAMP)|HTDErrorTimestamp):[^\n]*\n");
  return std::regex_replace(text, kClockLine, "");
}

std::string AfterHeadLine(const std::string& text, const std::string& prefix) {
  EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
  std::string rest = text.substr(std::min(prefix.size(), text.size()));
  std::smatch match;
  if (!std::regex_search(rest, match, kHeadLine) || match.position(0) != 0) {
    ADD_FAILURE() << "no head line at the start of:\n" << rest;
    return rest;
  }
  return rest.substr(static_cast<size_t>(match.length(0)));
}

TEST_F(DvcgiTest, TheLogEntryHasItsFormatAtEveryLevel) {
  MakeStandardServer();
  Request request;
  request.path_info = "/" + server() + "/shop/missing.htd";
  request.query = "a=1";
  const std::string address = "IP address of the web-browser: 10.0.0.7\n";
  const std::string error_line = "ERROR: can't find DVC connector\n";
  const std::string log_file = server() + "/shop/";

  // Level none: no file at all.
  WriteConfig("none", 1);
  Run(request);
  EXPECT_TRUE(LogFiles().empty());

  // Normal: the head line, the address and the error lines alone, in the application's
  // directory.
  WriteConfig("normal", 1);
  Run(request);
  ASSERT_EQ(LogFiles().size(), 1u);
  EXPECT_EQ(LogFiles()[0].compare(0, log_file.size(), log_file), 0) << LogFiles()[0];
  EXPECT_EQ(AfterHeadLine(LogText(), ""), address + error_line);

  // Paranoia: every line, no separators.
  WriteConfig("paranoia", 1);
  Run(request);
  std::string paranoia = AfterHeadLine(LogText(), "");
  EXPECT_EQ(paranoia.compare(0, address.size(), address), 0) << paranoia;
  EXPECT_TRUE(HasLine(paranoia, error_line));
  EXPECT_TRUE(HasLine(paranoia, "detecting the values readed from the HTML form:"));
  EXPECT_TRUE(HasLine(paranoia, "The client is logged out of Dorvane SQL Server."));
  EXPECT_EQ(paranoia.find(std::string(50, '_')), std::string::npos);

  // Debug: the same lines between the separator lines.
  WriteConfig("debug", 1);
  Run(request);
  EXPECT_EQ(WithoutClockLines(AfterHeadLine(LogText(), "\n" + kSeparator)),
            WithoutClockLines(paranoia) + kSeparator + "\n");

  // The application's web parameters override the file's level.
  WriteConfig("normal", 1);
  Admin({"webparams", server(), "shop", "--level", "3", "--delete-log", "1"});
  Run(request);
  EXPECT_EQ(WithoutClockLines(AfterHeadLine(LogText(), "")), WithoutClockLines(paranoia));
}

TEST_F(DvcgiTest, ARequestThatFailsBeforeItsApplicationKeepsEveryLineInTheBaseDirectory) {
  MakeStandardServer();
  WriteConfig("normal", 1);
  Request request;
  request.path_info = "/" + server() + "/shop/page";
  Run(request);
  ASSERT_EQ(LogFiles().size(), 1u);
  EXPECT_EQ(LogFiles()[0].find('/'), std::string::npos) << LogFiles()[0];
  std::string log = LogText();
  EXPECT_TRUE(HasLine(log, "detection of the WWW object name: /" + server() + "/shop/page"));
  EXPECT_TRUE(HasLine(log, "ERROR: can't find the WWW object name from URL"));
}

TEST_F(DvcgiTest, AnApplicationNameThatIsNoDirectoryNameLogsIntoTheBaseDirectory) {
  MakeServer();
  Admin({"app", "create", server(), "a/b"});
  Admin({"app", "create", server(), ".."});
  WriteConfig("normal", 1);
  for (const char* application : {"a/b", ".."}) {
    SCOPED_TRACE(application);
    RemoveLogs();
    Request request;
    request.path_info = "/" + server() + "/`" + application + "`/page.htd";
    // The application is attached (its object is missing), so its level holds.
    EXPECT_EQ(Run(request).PageErrorCode(), 1);
    ASSERT_EQ(LogFiles().size(), 1u);
    EXPECT_EQ(LogFiles()[0].find('/'), std::string::npos) << LogFiles()[0];
  }
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(root() + "/logs/" + server() + "/a", error));
  EXPECT_FALSE(std::filesystem::exists(root() + "/" + server(), error));
}

TEST_F(DvcgiTest, TheStandardErrorPageEscapesTheNamesOfThePath) {
  MakeStandardServer();
  WriteConfig("normal", 1);
  Request request;
  request.path_info = "/" + server() + "/`<i>x&\"y'</i>`/page.htd";
  Response response = Run(request);
  EXPECT_EQ(response.PageErrorCode(), 8);
  EXPECT_NE(response.body.find("application: <STRONG>&lt;i&gt;x&amp;&quot;y&#39;&lt;/i&gt;"
                               "</STRONG>"),
            std::string::npos)
      << response.body;
  EXPECT_EQ(response.body.find("<i>"), std::string::npos) << response.body;
}

TEST_F(DvcgiTest, TwoProcessesLoggingAtOnceLeaveWholeEntries) {
  MakeStandardServer();
  Request request;
  request.path_info = "/" + server() + "/shop/sel.dvs";
  request.query = "button=Next&filler=" + std::string(2000, 'x');
  WriteConfig("debug", 1);
  Run(request);
  std::string single = WithoutClockLines(AfterHeadLine(LogText(), "\n" + kSeparator));
  ASSERT_GT(single.size(), 2000u);

  RemoveLogs();
  WriteConfig("debug", 0);
  constexpr int kProcesses = 4;
  std::vector<std::unique_ptr<RunningProgram>> running;
  for (int i = 0; i < kProcesses; ++i) running.push_back(Start(request));
  for (auto& program : running) EXPECT_EQ(program->Wait().exit_code, 0);

  // Each entry begins with the separator and a head line; split the file there.
  std::string log = LogText();
  const std::string start = "\n" + kSeparator + "#-- ";
  std::vector<std::string> entries;
  for (size_t at = log.find(start); at != std::string::npos;) {
    size_t next = log.find(start, at + 1);
    entries.push_back(log.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  ASSERT_EQ(entries.size(), static_cast<size_t>(kProcesses)) << log;
  for (const std::string& entry : entries) {
    EXPECT_EQ(WithoutClockLines(AfterHeadLine(entry, "\n" + kSeparator)), single);
  }
}

TEST_F(DvcgiTest, WithoutAConfigurationTheDefaultsAreWrittenBack) {
  MakeStandardServer();
  Request request;
  request.path_info = "/" + server() + "/shop/page.htd";
  Response response = Run(request);
  EXPECT_EQ(response.PageErrorCode(), 0);
  std::ifstream in(Path("dvcgi.ini"), std::ios::binary);
  std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(ini.find("Level=normal"), std::string::npos) << ini;
  EXPECT_NE(ini.find("DeleteLog=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Directory=" + root()), std::string::npos) << ini;
  EXPECT_NE(ini.find("wwwlog"), std::string::npos) << ini;
}

#if !defined(_WIN32)
// The cap lives in the root's own registry store; on Windows it would be the machine's,
// and refuse the bodies of the other tests that run meanwhile.

TEST_F(DvcgiTest, TheBodyCapOfTheMachineSettingsRefusesALargerBody) {
  MakeStandardServer();
  WriteConfig("paranoia", 1);
  SetMachineValue("CGI Client Max Request Body (bytes)", 16);
  Request request;
  request.method = "POST";
  request.path_info = "/" + server() + "/shop/page.htd";
  request.content_type = "application/x-www-form-urlencoded";
  request.body = "a=0123456789abc";  // 15 bytes
  EXPECT_EQ(Run(request).PageErrorCode(), 0);
  request.body = "a=0123456789abcd";  // 16 bytes
  EXPECT_EQ(Run(request).PageErrorCode(), 0);
  request.body = "a=0123456789abcde";  // 17 bytes
  EXPECT_EQ(Run(request).PageErrorCode(), 41);
  EXPECT_TRUE(HasLine(LogText(), "the CONTENT_LENGTH isn't a number from 0 to 16"));
}

#endif  // !_WIN32

#if defined(DV_TEST_HOOKS)
TEST_F(DvcgiTest, TheWatchdogAnswersTheTimeOutPageTellsTheServerAndLogsNothing) {
  MakeStandardServer();
  WriteConfig("paranoia", 0);
#if defined(_WIN32)
  // The machine's own setting: long enough for the requests of other tests meanwhile.
  SetMachineValue("CGI Client Timeout (ms)", 3000);
#else
  SetMachineValue("CGI Client Timeout (ms)", 300);
#endif
  const std::string page =
      "Status: 500 Internal Server Error\r\nContent-type: text/html\r\n\r\n\r\n<html><head>"
      "<title>Error</title></head>\n\n<body><h1>Error</h1>Dorvane CGI Client hasn't "
      "answered.</body></html>\n";

  // Logged on: the server hears of it.
  Request request;
  request.path_info = "/" + server() + "/shop/page.htd";
  request.hook = "run:sleep";
  Response response = Run(request);
  EXPECT_EQ(response.run.exit_code, 0);
  EXPECT_EQ(response.run.out, page);
  EXPECT_TRUE(LogFiles().empty()) << LogText();
  std::vector<std::string> messages = ServerMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "DVCGI: timeout termination (page)");

  // Not logged on yet: the page alone.
  request.hook = "input:sleep";
  response = Run(request);
  EXPECT_EQ(response.run.out, page);
  EXPECT_EQ(ServerMessages().size(), 1u);
  EXPECT_TRUE(LogFiles().empty()) << LogText();
}
#endif  // DV_TEST_HOOKS

#if defined(DV_TEST_HOOKS)
TEST_F(DvcgiTest, AFaultAnswersTheExceptionPageAndLogsTheRequestUpToIt) {
  MakeStandardServer();
  WriteConfig("paranoia", 1);
  const std::string page =
      "Status: 500 Internal Server Error\r\nContent-type: text/html\r\n\r\n\r\n<html><head>"
      "<title>Error</title></head>\n\n<body><h1>Error</h1>Dorvane CGI Client raised "
      "exception.</body></html>\n";
  struct FaultCase {
    const char* hook;
    bool logged_on;
  };
  const FaultCase cases[] = {
      {"run:fault", true},    {"run:divide", true},    {"run:illegal", true},
      {"input:fault", false}, {"input:divide", false},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.hook);
    RemoveLogs();
    Request request;
    request.path_info = "/" + server() + "/shop/page.htd";
    request.query = "a=1";
    request.hook = c.hook;
    Response response = Run(request);
    EXPECT_EQ(response.run.exit_code, 0) << response.run.err;
    EXPECT_EQ(response.run.out, page);
    std::string log = LogText();
    EXPECT_TRUE(HasLine(log, "  the GET method was used, QUERY_STRING=a=1")) << log;
    EXPECT_EQ(HasLine(log, "Logon was successful, trying to attach to the application."),
              c.logged_on)
        << log;
    EXPECT_FALSE(HasLine(log,
                         "generating the error message HTML page based on the standard "
                         "error template"))
        << log;
  }
  // The connection was given back: the server takes the next request.
  Request request;
  request.path_info = "/" + server() + "/shop/page.htd";
  EXPECT_EQ(Run(request).PageErrorCode(), 0);
}
#endif  // DV_TEST_HOOKS

}  // namespace
}  // namespace dv::e2e
