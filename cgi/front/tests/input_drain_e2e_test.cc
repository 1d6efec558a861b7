// dvcgi reads what is left of its input before it exits, whatever it did with the body:
// a web server that writes a body into a pipe is never cut off by a program that has
// stopped reading, and its answer arrives whole. Each request runs dvcgi on pipes, as
// Apache and fcgiwrap start it.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "e2e_fixture.h"

extern char** environ;

namespace dv::e2e {
namespace {

// More than a pipe holds, so that a writer blocks until its reader reads on.
constexpr size_t kLargeBody = 256 * 1024;

struct PipedRun {
  int exit_code = -1;
  std::string out;
  size_t written = 0;         // bytes of the body the writer got into the pipe
  bool write_failed = false;  // the reader closed its end before the body was in
};

// Runs dvcgi with `env` (added to the test's own environment, less the CGI values), writes
// `body` into its standard input and then closes it, unless `keep_open`, and reads its
// standard output to the end.
PipedRun RunOnPipes(const std::vector<std::string>& env, const std::string& body, bool keep_open) {
  static const char* const kDropped[] = {
      "REQUEST_METHOD=", "QUERY_STRING=", "CONTENT_LENGTH=", "CONTENT_TYPE=",
      "PATH_INFO=",      "SCRIPT_NAME=",  "DVCGI_TEST_HOOK="};
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    bool dropped = false;
    for (const char* name : kDropped)
      dropped = dropped || std::strncmp(*e, name, std::strlen(name)) == 0;
    if (!dropped) entries.push_back(*e);
  }
  entries.insert(entries.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int in[2];
  int out[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = BuildProgram("dvcgi");
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  PipedRun run;
  EXPECT_EQ(spawned, 0);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return run;
  }
  std::thread writer([&] {
    while (run.written < body.size()) {
      ssize_t n = write(in[1], body.data() + run.written, body.size() - run.written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        run.write_failed = true;
        break;
      }
      run.written += static_cast<size_t>(n);
    }
    if (!keep_open) close(in[1]);
  });
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof(buffer))) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.out.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  writer.join();
  if (keep_open) close(in[1]);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The page is whole: it ends with its closing tag (in either case).
bool EndsAPage(const std::string& body) {
  return body.find("</html>") != std::string::npos || body.find("</HTML>") != std::string::npos;
}

class InputDrainTest : public DvcgiTest {
 protected:
  void SetUp() override {
    DvcgiTest::SetUp();
    // A pipe whose reader is gone answers the writer with EPIPE, not a signal.
    previous_ = signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override {
    signal(SIGPIPE, previous_);
    DvcgiTest::TearDown();
  }

 private:
  void (*previous_)(int) = SIG_DFL;
};

TEST_F(InputDrainTest, EveryBodyIsReadToItsEndAndTheAnswerIsWhole) {
  MakeStandardServer();
  WriteConfig("normal", 0);
  SetMachineValue("CGI Client Max Request Body (bytes)", 4096);
  const std::string path = "PATH_INFO=/" + server() + "/shop/page.htd";
  const std::string large(kLargeBody, 'x');
  const std::string form = "a=1&b=" + large;
  struct Case {
    const char* name;
    std::vector<std::string> env;
    std::string body;
    int error;  // the error the page names (0: the page itself)
  };
  const Case cases[] = {
      // The body of a GET is never read for the request.
      {"a GET with a body", {"REQUEST_METHOD=GET", "QUERY_STRING=a=1", path}, large, 0},
      {"a body over the cap",
       {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
        "CONTENT_LENGTH=" + std::to_string(form.size()), path},
       form,
       41},
      // A chunked body reaches a CGI program without CONTENT_LENGTH.
      {"a body without a length",
       {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded", path},
       form,
       41},
      // More comes than was announced: the announced part is read, the rest drained.
      {"a body longer than announced",
       {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded", "CONTENT_LENGTH=3",
        path},
       "a=1" + large,
       0},
      // The server closes the input before the announced length: what came is read.
      {"a body cut short",
       {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
        "CONTENT_LENGTH=1000", path},
       "a=1&b=2",
       41},
      {"a method that reads no body",
       {"REQUEST_METHOD=PUT", "CONTENT_LENGTH=" + std::to_string(large.size()), path},
       large,
       41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PipedRun run = RunOnPipes(c.env, c.body, false);
    EXPECT_FALSE(run.write_failed) << "dvcgi stopped reading after " << run.written << " bytes";
    EXPECT_EQ(run.written, c.body.size());
    EXPECT_EQ(run.exit_code, 0);
    Response response = Split(ProgramResult{true, run.exit_code, run.out, ""});
    EXPECT_EQ(response.StatusLine(), "Status: 200 OK");
    EXPECT_EQ(response.PageErrorCode(), c.error);
    EXPECT_TRUE(EndsAPage(response.body)) << run.out;
  }
}

TEST_F(InputDrainTest, AnInputThatNeverEndsDoesNotHoldTheAnswerBack) {
  MakeStandardServer();
  WriteConfig("normal", 0);
  // The server keeps standard input open and writes nothing: dvcgi still answers and
  // ends, once the drain's time is up.
  const std::string path = "PATH_INFO=/" + server() + "/shop/page.htd";
  PipedRun silent = RunOnPipes({"REQUEST_METHOD=GET", path}, "", true);
  EXPECT_EQ(silent.exit_code, 0);
  EXPECT_EQ(Split(ProgramResult{true, 0, silent.out, ""}).StatusLine(), "Status: 200 OK");
}

}  // namespace
}  // namespace dv::e2e
#endif  // !_WIN32
