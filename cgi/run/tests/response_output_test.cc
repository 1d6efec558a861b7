// The response output: the CGI form of the response, the status and content type rules,
// the header rules, body growth, body files, the standard error page and the status
// chosen from the [ErrorHTTPCodes] rules.
#include "cgi/run/response_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "cgi/diag/client_config.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/diag/tests/test_support.h"
#include "cgi/values/typed_value.h"

namespace dv {
namespace {

using enum HeaderAnswer;

// Runs a CgiResponseOutput against a scratch file instead of standard output, so that a test can
// compare the exact bytes sent. A test fills response_ through its append and header operations,
// sends it with Sent or SendWithErrorStatus, and reads the file back; refusals and notices are
// read from log_ through LogText. Table-driven tests call TearDown and SetUp themselves before
// each row, because status, headers and log lines would otherwise carry over. error_ and kernel_
// are not renewed by that, so a test that loops over errors must clear error_ itself.
class ResponseOutputTest : public ::testing::Test {
 protected:
  // Also called from inside tests, after TearDown. Opening with "w+b" empties the file, and the
  // new RequestLog starts without lines, so a row sees only its own output. When the open fails,
  // out_ is null and the next TearDown closes nothing.
  void SetUp() override {
    dir_ = test::ScratchDir();
    test::SetDorvaneRoot(dir_);
    // With kLogNone the lines can still be read back through LineAt, which LogText relies on.
    log_ = std::make_unique<RequestLog>(nullptr, dir_.c_str(), 0, kLogNone);
    out_path_ = test::JoinTestPath(dir_, "response.out");
    out_ = std::fopen(out_path_.c_str(), "w+b");
    ASSERT_NE(out_, nullptr);
    response_ = std::make_unique<CgiResponseOutput>(log_.get(), out_);
    error_.SetKernel(&kernel_);
  }
  // The response goes first because it borrows both log_ and out_. out_ keeps its old value after
  // the close, so a call from within a test must be followed by SetUp before the framework calls
  // TearDown again.
  void TearDown() override {
    response_.reset();
    if (out_ != nullptr) std::fclose(out_);
  }

  // Sends the response and answers what reached the output.
  std::string Sent(const char* content_type) {
    EXPECT_EQ(response_->Send(content_type), 1);
    // The file is read back by its path, not through out_, so bytes still in the stream's buffer
    // would be missing without the flush. out_ is not rewound: a second Send in the same test
    // would add to the first response.
    std::fflush(out_);
    return test::ReadTestFile(out_path_);
  }

  std::string LogText() const {
    std::string text;
    for (int i = 0; i < log_->LineCount(); ++i) text += log_->LineAt(i);
    return text;
  }

  std::string dir_;
  std::string out_path_;
  FILE* out_ = nullptr;
  std::unique_ptr<RequestLog> log_;
  std::unique_ptr<CgiResponseOutput> response_;
  // Declared before error_, which keeps a pointer to it, so that it is destroyed after error_.
  test::FakeKernel kernel_;
  ErrorRecord error_;
};

TEST_F(ResponseOutputTest, APlainResponseIsSentAsTextHtml) {
  EXPECT_EQ(response_->AppendText("<p>hello</p>"), 1);
  EXPECT_EQ(Sent(nullptr), "Status: 200 OK\r\nContent-type: text/html\r\n\r\n<p>hello</p>");
  // The flag belongs to the process, not to one response, so only the true state can be checked
  // without depending on which tests ran before.
  EXPECT_TRUE(CgiResponseOutput::OutputStarted());
}

// Writing the error page leaves the status at 200; only the content type asked for is overruled.
// The rfind from position 0 tests that the output starts with this text.
TEST_F(ResponseOutputTest, TheErrorPageForcesTextHtml) {
  EXPECT_EQ(response_->WriteStandardErrorPage(error_, log_.get()), 1);
  std::string sent = Sent("image/gif");
  EXPECT_EQ(sent.rfind("Status: 200 OK\r\nContent-type: text/html\r\n\r\n<HTML>", 0), 0u);
}

// The body holds a NUL, so lengths are given explicitly: 16 bytes of status line, 25 of content
// type, 2 of blank line and 6 of body make 49. Without the 49, the expected string would end at
// the NUL.
TEST_F(ResponseOutputTest, TheContentTypeGivenIsUsed) {
  EXPECT_EQ(response_->AppendBytes("GIF8\0x", 6), 1);
  EXPECT_EQ(Sent("image/gif"),
            std::string("Status: 200 OK\r\nContent-type: image/gif\r\n\r\nGIF8\0x", 49));
}

// The header name matches in any case, but a Location line keeps the spelling given. A Status
// value without text gives an empty reason, leaving the space after the number ("Status: 404 "),
// not the usual text. Blanks before the number and between number and reason are dropped, so "
// 201\t Made" gives "201 Made".
TEST_F(ResponseOutputTest, StatusLines) {
  struct Case {
    const char* name;
    const char* value;
    const char* status_line;
    const char* header;
  };
  const Case cases[] = {
      {"LoCaTiOn", "/next.htd", "Status: 302 Found\r\n", "LoCaTiOn: /next.htd\r\n"},
      {"Status", "404 Not Found", "Status: 404 Not Found\r\n", ""},
      {"status", "404", "Status: 404 \r\n", ""},
      {"Status", " 201\t Made", "Status: 201 Made\r\n", ""},
      {"Status", "500", "Status: 500 \r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TearDown();
    SetUp();
    EXPECT_EQ(response_->ApplyHeader(c.name, c.value), kDone);
    EXPECT_EQ(Sent(nullptr),
              std::string(c.status_line) + "Content-type: text/html\r\n" + c.header + "\r\n");
  }
}

// A reason must not outlive its status: after "404 Gone", Location moves to 302 and clears "Gone".
// The second half takes 500 from a rule that has no reason text, which is sent as "Custom Status",
// whereas the header "Status: 500" is sent with an empty reason.
TEST_F(ResponseOutputTest, AStatusWithoutReasonIsCustomStatus) {
  ASSERT_EQ(response_->ApplyHeader("Status", "404 Gone"), kDone);
  ASSERT_EQ(response_->ApplyHeader("Location", "/x"), kDone);  // 302 drops the reason
  EXPECT_EQ(response_->status(), 302);
  EXPECT_EQ(response_->reason(), nullptr);
  TearDown();
  SetUp();
  std::string ini = test::JoinTestPath(dir_, "dvcgi.ini");
  test::WriteTestFile(ini, "[Logging]\nDirectory=" + dir_ +
                               "\nLevel=none\n[ErrorHTTPCodes]\nError1=all\nHTTPCode1=500\n");
  ClientConfig config(ini);
  RequestLog* config_log = nullptr;
  config.SetErrorRecord(&error_);
  ASSERT_EQ(config.Read(&config_log), 1);
  error_.ReportOutOfMemory();
  EXPECT_EQ(response_->SendWithErrorStatus(nullptr, error_, config, log_.get()), 1);
  std::fflush(out_);
  EXPECT_EQ(test::ReadTestFile(out_path_),
            "Status: 500 Custom Status\r\nContent-type: text/html\r\n\r\n");
  // error_ is a fixture member and outlives config_log, so its log pointer is cleared before the
  // log that Read handed out is deleted.
  error_.SetLog(nullptr);
  delete config_log;
}

// Error 1 is covered by both rules, 1-10 and 1, and gets 404 from the first, not 410 from the
// second. Error 11 lies just past the range and keeps 200, as does a run without an error.
TEST_F(ResponseOutputTest, TheFirstMatchingRuleGivesTheStatusAndReason) {
  struct Case {
    int code;  // 0: no error
    const char* status_line;
    bool logged;
  };
  const Case cases[] = {
      {1, "Status: 404 Not Found\r\n", true},
      {11, "Status: 200 OK\r\n", false},
      {0, "Status: 200 OK\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    std::string ini = test::JoinTestPath(dir_, "dvcgi.ini");
    test::WriteTestFile(ini, "[Logging]\nDirectory=" + dir_ +
                                 "\nLevel=none\n[ErrorHTTPCodes]\n"
                                 "Error1=1-10\nHTTPCode1=404 Not Found\n"
                                 "Error2=1\nHTTPCode2=410 Gone\n");
    ClientConfig config(ini);
    RequestLog* config_log = nullptr;
    config.SetErrorRecord(&error_);
    ASSERT_EQ(config.Read(&config_log), 1);
    // SetUp does not renew error_, so the error of the previous row would still be recorded here.
    // The log is detached before the reports below, which therefore write nothing to config_log.
    error_.Clear();
    error_.SetLog(nullptr);
    if (c.code == 1) error_.ReportConnectorNotFound();
    if (c.code == 11) error_.ReportUnexpectedConnectorElse(3);
    EXPECT_EQ(response_->SendWithErrorStatus("text/plain", error_, config, log_.get()), 1);
    std::fflush(out_);
    EXPECT_EQ(test::ReadTestFile(out_path_),
              std::string(c.status_line) + "Content-type: text/plain\r\n\r\n");
    // The line is expected exactly when a rule supplied the status; it names the number but not
    // the reason. For the other rows this checks only that the log differs from that line.
    EXPECT_EQ(LogText() ==
                  "sending HTTP status code 404 according to the contents of config file dvcgi\n",
              c.logged);
    delete config_log;
  }
}

// Emptiness is tested before the token rule, so an empty name answers kDone and logs nothing. A
// bad name is left out of its log line, while a bad value is reported with the header's name. "200
// OK\r\nX: y" fails on its line break before the number counts. The status limits are tried on
// both sides: 99 and 1000 are refused, 100 and 999 are taken.
TEST_F(ResponseOutputTest, HeaderRules) {
  struct Case {
    const char* name;
    const char* value;
    HeaderAnswer result;
    const char* header;  // the header text afterwards
    int status;
    // The whole log after the call: empty when the header was accepted or ignored, exactly one
    // line when it was refused.
    const char* log;
  };
  const Case cases[] = {
      {"X-Frame", "DENY", kDone, "X-Frame: DENY\r\n", 200, ""},
      {"Set-Cookie", "a=b; path=/", kDone, "Set-Cookie: a=b; path=/\r\n", 200, ""},
      {"", "value", kDone, "", 200, ""},
      {"X-Empty", "", kDone, "", 200, ""},
      {"Bad Name", "v", kRefused, "", 200, "ERROR: a header was refused: its name isn't a token\n"},
      {"Bad:Name", "v", kRefused, "", 200, "ERROR: a header was refused: its name isn't a token\n"},
      {"X\r\nInjected", "v", kRefused, "", 200,
       "ERROR: a header was refused: its name isn't a token\n"},
      {"X-Value", "a\r\nSet-Cookie: evil=1", kRefused, "", 200,
       "ERROR: the header X-Value was refused: its value contains CR, LF or NUL\n"},
      {"X-Value", "a\nb", kRefused, "", 200,
       "ERROR: the header X-Value was refused: its value contains CR, LF or NUL\n"},
      {"Location", "/a\r\n\r\n<script>", kRefused, "", 200,
       "ERROR: the header Location was refused: its value contains CR, LF or NUL\n"},
      {"Status", "200 OK\r\nX: y", kRefused, "", 200,
       "ERROR: the header Status was refused: its value contains CR, LF or NUL\n"},
      {"Status", "99 Low", kRefused, "", 200,
       "ERROR: the status \"99 Low\" was ignored: it isn't a number from 100 to 999\n"},
      {"Status", "1000", kRefused, "", 200,
       "ERROR: the status \"1000\" was ignored: it isn't a number from 100 to 999\n"},
      {"Status", "abc", kRefused, "", 200,
       "ERROR: the status \"abc\" was ignored: it isn't a number from 100 to 999\n"},
      {"Status", "-404", kRefused, "", 200,
       "ERROR: the status \"-404\" was ignored: it isn't a number from 100 to 999\n"},
      {"Status", "999", kDone, "", 999, ""},
      {"Status", "100 Continue", kDone, "", 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.value);
    TearDown();
    SetUp();
    EXPECT_EQ(response_->ApplyHeader(c.name, c.value), c.result);
    EXPECT_STREQ(response_->header_text(), c.header);
    EXPECT_EQ(response_->status(), c.status);
    EXPECT_EQ(LogText(), c.log);
  }
}

// Whether a text is accepted depends on what is already there. A lone CR LF completes the open
// line "X-Raw", but with no header text, or after a finished line, it would form an empty line and
// is refused.
TEST_F(ResponseOutputTest, RawHeaderTextRules) {
  struct Case {
    const char* before;  // header text already there (null: none)
    const char* text;
    HeaderAnswer result;
  };
  const Case cases[] = {
      {nullptr, "X-Raw\r\n", kDone},
      {nullptr, "X-A: 1\r\nX-B: 2\r\n", kDone},
      {nullptr, "X-Raw", kDone},
      {"X-Raw", "\r\n", kDone},
      {nullptr, "\r\n", kRefused},             // an empty line would end the headers
      {"X-A: 1\r\n", "\r\nbody", kRefused},    // the same after a header line
      {nullptr, "X-A: 1\r\n\r\nX", kRefused},  // an empty line inside
      {nullptr, "X-A\nX-B", kRefused},         // a bare LF
      {nullptr, "X-A\rX-B", kRefused},         // a bare CR
      {nullptr, "", kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    if (c.before != nullptr) {
      ASSERT_EQ(response_->AppendHeaderText(c.before), kDone);
    }
    // Copied, because header_text() points into a buffer that the next append may replace.
    std::string before = response_->header_text();
    EXPECT_EQ(response_->AppendHeaderText(c.text), c.result);
    // A refusal takes nothing, not even the valid lines in front of the offending place.
    EXPECT_EQ(response_->header_text(), c.result == kDone ? before + c.text : before);
  }
}

// Two line ends are expected after "X-Raw: 1": the one missing from the raw text, added on
// sending, and the blank line that separates the body.
TEST_F(ResponseOutputTest, ARawHeaderWithoutLineEndStillEndsBeforeTheBody) {
  ASSERT_EQ(response_->AppendHeaderText("X-Raw: 1"), kDone);
  EXPECT_EQ(response_->AppendText("body"), 1);
  EXPECT_EQ(Sent(nullptr), "Status: 200 OK\r\nContent-type: text/html\r\nX-Raw: 1\r\n\r\nbody");
}

// A refused content type does not stop the response: Send still answers 1 and falls back to
// text/html.
TEST_F(ResponseOutputTest, AContentTypeWithALineBreakIsRefused) {
  EXPECT_EQ(Sent("text/plain\r\nSet-Cookie: a=b"),
            "Status: 200 OK\r\nContent-type: text/html\r\n\r\n");
  EXPECT_EQ(LogText(), "ERROR: the content type was refused: it contains CR, LF or NUL\n");
}

// A need that is an exact multiple of 256 still gets a further unit: 1 + 250 + 5 = 256 bytes lead
// to a capacity of 512. The length leaves out the closing NUL and is 255.
TEST_F(ResponseOutputTest, HeaderCapacityGrowsInUnitsOf256) {
  // "N: V\r\n" and its NUL need 5 bytes more than the name and value.
  ASSERT_EQ(response_->AddHeader("A", std::string(250, 'v').c_str()), kDone);  // needs 256
  EXPECT_EQ(response_->header_capacity(), 512u);
  EXPECT_EQ(response_->header_length(), 255u);
  ASSERT_EQ(response_->AddHeader("B", std::string(100, 'v').c_str()), kDone);
  EXPECT_EQ(response_->header_capacity(), 512u);
  // The B line brought the length to 255 + 105 = 360. With 206 more, 566 bytes are needed, which
  // exceeds 512 and adds one unit.
  ASSERT_EQ(response_->AddHeader("C", std::string(200, 'v').c_str()), kDone);  // needs 206
  EXPECT_EQ(response_->header_capacity(), 768u);
}

TEST_F(ResponseOutputTest, BodyGrowth) {
  EXPECT_EQ(response_->body_capacity(), 8192u);
  std::string text(30000, 't');
  ASSERT_EQ(response_->AppendText(text.c_str()), 1);
  // 30001 bytes are needed with the NUL. One step gives 8192 + 20480 = 28672, too few; the second
  // gives 49152.
  EXPECT_EQ(response_->body_capacity(), 49152u);
  EXPECT_EQ(response_->body_length(), 30000u);
  EXPECT_EQ(response_->AppendText(""), 1);
  EXPECT_EQ(response_->AppendText(nullptr), 1);
  EXPECT_EQ(response_->AppendBytes(nullptr, 5), 1);
  EXPECT_EQ(response_->body_length(), 30000u);
  // Bytes grow the buffer by exactly what they need.
  std::string bytes(20000, 'b');
  ASSERT_EQ(response_->AppendBytes(bytes.data(), 20000), 1);
  // The growth is the appended length plus one for the NUL, not just the shortfall: 50001 bytes
  // are needed and 49152 were there, yet 20001 are added.
  EXPECT_EQ(response_->body_capacity(), 49152u + 20001u);
  EXPECT_EQ(response_->body_length(), 50000u);
  EXPECT_EQ(response_->body()[50000], '\0');
}

// A NONE value and a number both add nothing, but only the number answers 0. The expected body is
// 5 bytes of text and 3 of blob, with the blob's NUL kept, hence the length of 8.
TEST_F(ResponseOutputTest, ValuesOfTheTextKindsAndBlobsAreAppended) {
  TypedValue text;
  ASSERT_EQ(text.SetString(&error_, "text ", 0, false), 1);
  TypedValue blob;
  ASSERT_EQ(blob.SetBlob(&error_, "b\0b", 3, 3), 1);
  TypedValue none;
  none.SetNull(ValueKind::kString);
  TypedValue number;
  ASSERT_EQ(number.AppendInteger(&error_, 5), 1);
  EXPECT_EQ(response_->AppendValue(text), 1);
  EXPECT_EQ(response_->AppendValue(blob), 1);
  EXPECT_EQ(response_->AppendValue(none), 1);
  EXPECT_EQ(response_->AppendValue(number), 0);
  EXPECT_EQ(std::string(response_->body(), response_->body_length()), std::string("text b\0b", 8));
  // The values are unpinned again.
  EXPECT_EQ(text.state(), 0);
  EXPECT_EQ(blob.state(), 0);
}

TEST_F(ResponseOutputTest, ResetKeepsTheHeadersAndDropsTheRest) {
  EXPECT_EQ(response_->ApplyHeader("Set-Cookie", "a=1"), kDone);
  EXPECT_EQ(response_->ApplyHeader("Status", "404 Not Found"), kDone);
  // Makes the buffer outgrow its first 8192 bytes, so that the capacity checked below shows that
  // Reset went back to a new one.
  EXPECT_EQ(response_->AppendText(std::string(10000, 'x').c_str()), 1);
  EXPECT_EQ(response_->WriteStandardErrorPage(error_, log_.get()), 1);
  response_->Reset();
  EXPECT_EQ(response_->status(), 200);
  EXPECT_EQ(response_->reason(), nullptr);
  EXPECT_FALSE(response_->error_page());
  EXPECT_EQ(response_->body_length(), 0u);
  EXPECT_EQ(response_->body_capacity(), 8192u);
  EXPECT_STREQ(response_->header_text(), "Set-Cookie: a=1\r\n");
}

TEST_F(ResponseOutputTest, BodyFiles) {
  std::string first = test::JoinTestPath(dir_, "first.bin");
  std::string second = test::JoinTestPath(dir_, "second.bin");
  test::WriteTestFile(first, "first");
  std::string contents(10000, 'z');
  test::WriteTestFile(second, contents);

  // A flagged body file is deleted when another replaces it.
  char* name = static_cast<char*>(std::malloc(first.size() + 1));
  std::memcpy(name, first.c_str(), first.size() + 1);
  ASSERT_EQ(response_->SetBodyFile(std::fopen(first.c_str(), "rb"), 1, name), 1);
  EXPECT_EQ(response_->body_capacity(), 0u);
  name = static_cast<char*>(std::malloc(second.size() + 1));
  std::memcpy(name, second.c_str(), second.size() + 1);
  ASSERT_EQ(response_->SetBodyFile(std::fopen(second.c_str(), "rb"), 0, name), 1);
  EXPECT_FALSE(test::TestPathExists(first));

  // The file is sent whole, block by block.
  EXPECT_EQ(Sent("application/octet-stream"),
            "Status: 200 OK\r\nContent-type: application/octet-stream\r\n\r\n" + contents);

  // Reset closes the file; an unflagged one stays on disk.
  response_->Reset();
  EXPECT_EQ(response_->body_file(), nullptr);
  EXPECT_TRUE(test::TestPathExists(second));

  // A flagged file left at the end is deleted with the response.
  name = static_cast<char*>(std::malloc(second.size() + 1));
  std::memcpy(name, second.c_str(), second.size() + 1);
  EXPECT_EQ(response_->SetBodyFile(std::fopen(second.c_str(), "rb"), 1, name), 1);
  // The same file survived the Reset above with its flag at 0; with the flag at 1, Reset deletes
  // it after closing it.
  response_->Reset();
  EXPECT_FALSE(test::TestPathExists(second));
}

// The recorded time 777 is shown, formatted by the fake kernel. The text "before " stays in front
// because the page is appended to the body and does not replace it.
TEST_F(ResponseOutputTest, TheStandardErrorPageOfAServerError) {
  error_.SetDatabaseName("srv");
  error_.SetApplicationName("app");
  error_.SetWwwObjectName("page");
  error_.SetTimestamp(777);
  kernel_.error_number = 3021;
  kernel_.error_text = "table missing";
  error_.ReportSqlServerError(nullptr);
  EXPECT_EQ(response_->AppendText("before "), 1);
  ASSERT_EQ(response_->WriteStandardErrorPage(error_, log_.get()), 1);
  EXPECT_TRUE(response_->error_page());
  EXPECT_STREQ(response_->body(),
               "before <HTML><HEAD><TITLE>DVCGI(Windows) runtime error</TITLE></HEAD>\n"
               "<BODY><H1>DVCGI(Windows) runtime error</H1>\n"
               "<STRONG>TS777/3</STRONG>\n<P>\n"
               "database: <STRONG>srv</STRONG><BR>\n"
               "application: <STRONG>app</STRONG><BR>\n"
               "WWW object: <STRONG>page</STRONG>\n<P>\n"
               "A DVCGI(Windows)  error no. 20 encoutered.\n"
               " It's the error <STRONG>Dorvane SQL Server error</STRONG>.\n"
               "<P>Dorvane SQL Server error no. 3021, <STRONG>table missing</STRONG>.\n"
               "</BODY></HTML>");
  EXPECT_EQ(LogText(),
            "generating the error message HTML page based on the standard error template\n");
}

// With no names set, the block of database, application and WWW object is left out. No time is
// recorded either, so the kernel's present time, 991, is shown. The null log is accepted.
TEST_F(ResponseOutputTest, TheStandardErrorPageWithoutDatabaseShowsTheTimeNow) {
  kernel_.now = 991;
  error_.ReportTemplateSyntaxError(12);
  ASSERT_EQ(response_->WriteStandardErrorPage(error_, nullptr), 1);
  EXPECT_STREQ(response_->body(),
               "<HTML><HEAD><TITLE>DVCGI(Windows) runtime error</TITLE></HEAD>\n"
               "<BODY><H1>DVCGI(Windows) runtime error</H1>\n"
               "<STRONG>TS991/3</STRONG>\n<P>\n"
               "A DVCGI(Windows)  error no. 23 encoutered in the HTD template at the line 12.\n"
               " It's the error <STRONG>general syntax error in HTD template</STRONG>.\n"
               "</BODY></HTML>");
}

TEST_F(ResponseOutputTest, TheStandardErrorPageEscapesEveryText) {
  error_.SetDatabaseName("<db>");
  error_.SetApplicationName("a&b");
  error_.SetWwwObjectName("\"x'");
  kernel_.error_number = 1;
  kernel_.error_text = "<script>alert(1)</script>";
  error_.ReportSqlServerError(nullptr);
  // A second record is used because error_ already holds the server error and the first error
  // recorded wins.
  ErrorRecord other;
  other.SetKernel(&kernel_);
  other.ReportProgramNotFound("<img src=x>");
  ASSERT_EQ(response_->WriteStandardErrorPage(error_, nullptr), 1);
  std::string page = response_->body();
  EXPECT_NE(page.find("database: <STRONG>&lt;db&gt;</STRONG>"), std::string::npos);
  EXPECT_NE(page.find("application: <STRONG>a&amp;b</STRONG>"), std::string::npos);
  EXPECT_NE(page.find("WWW object: <STRONG>&quot;x&#39;</STRONG>"), std::string::npos);
  EXPECT_NE(page.find("<STRONG>&lt;script&gt;alert(1)&lt;/script&gt;</STRONG>"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  // Without this, the second page would be appended after the first and the searches below would
  // run over both.
  response_->Reset();
  ASSERT_EQ(response_->WriteStandardErrorPage(other, nullptr), 1);
  page = response_->body();
  // The apostrophes of the fixed wording are escaped along with the program name, so the message
  // is escaped as a whole after the name has been put in.
  EXPECT_NE(
      page.find("<STRONG>can&#39;t find program &lt;img src=x&gt; or this program can&#39;t be "
                "compiled</STRONG>"),
      std::string::npos)
      << page;
  EXPECT_NE(page.find("error no. 84 encoutered.\n"), std::string::npos);
}

}  // namespace
}  // namespace dv
