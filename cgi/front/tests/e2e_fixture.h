// The end-to-end fixture of dvcgi: a DORVANE_ROOT of its own with a server, an application
// and WWW objects made by dvadmin, and requests run through the dvcgi program with the CGI
// environment and standard input that a web server gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "process_runner.h"

namespace dv::e2e {

// One CGI request.
struct Request {
  std::string method = "GET";
  std::string path_info;                // empty: unset
  std::string query;                    // QUERY_STRING
  std::string body;                     // standard input
  std::string content_type;             // empty: unset
  std::string content_length = "auto";  // "auto": the body's length; empty: unset
  std::string script_name = "/cgi-bin/dvcgi";
  std::string remote_addr = "10.0.0.7";
  std::string hook;                                      // DVCGI_TEST_HOOK; empty: unset
  std::vector<std::pair<std::string, std::string>> env;  // further CGI values (HTTP_COOKIE, ...)
};

// What dvcgi answered: the process result and the response split at its blank line.
struct Response {
  ProgramResult run;
  std::string headers;  // up to the blank line, without it
  std::string body;
  std::string StatusLine() const;  // the first header line
  // The error number the standard error page names, or 0 for a page that names none.
  int PageErrorCode() const;
};

class DvcgiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs dvadmin with this root and `input` on its standard input; the test fails when it
  // does not answer 0. Its standard output.
  std::string Admin(const std::vector<std::string>& arguments, const std::string& input = "");
  // The server (named server()), the application "shop" and, when asked, the web user.
  void MakeServer(bool with_web_user = true);
  // Stores a WWW object from `text`; `kind` "" lets dvadmin classify it.
  void PutObject(const std::string& name, const std::string& text, const std::string& kind = "");
  // The standard set: templates page, my.page, "my page" and "a/b c", the connector conn, the
  // selectors sel, sel2, loop and nosubmit.
  void MakeStandardServer();

  // dvcgi.ini with [Logging] Directory = logs/ of the root, the level and DeleteLog, and
  // the given [ErrorHTTPCodes] lines.
  void WriteConfig(const std::string& level, int delete_log,
                   const std::vector<std::string>& rules = {});
  // A 32-bit value under HKLM\SOFTWARE\Kavrinel\Dorvane: in this root's registry store,
  // on Windows in the machine's registry (removed again when the test ends).
  void SetMachineValue(const std::string& name, uint32_t value);

  Response Run(const Request& request);
  std::unique_ptr<RunningProgram> Start(const Request& request);
  static Response Split(const ProgramResult& result);

  // The log files below logs/, with their paths relative to it ("/" separators), and the
  // text of all of them (CR LF read as LF); removing them.
  std::vector<std::string> LogFiles() const;
  std::string LogText() const;
  void RemoveLogs() const;

  // The texts of the server's message log.
  std::vector<std::string> ServerMessages() const;

  const std::string& root() const { return root_; }
  const std::string& server() const { return server_; }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }

 private:
  ProgramRun RunOf(const Request& request) const;

  std::string root_;
  std::string server_;
  std::string database_;
  std::vector<std::string> machine_values_;
};

// True when `text` holds `line` as one whole line.
bool HasLine(const std::string& text, const std::string& line);

}  // namespace dv::e2e
