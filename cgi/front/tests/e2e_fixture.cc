// The end-to-end fixture of dvcgi: the root, the server built with dvadmin, the
// configuration, the requests run through dvcgi and the log files they leave.
#include "e2e_fixture.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/registry.h"
#include "sqlite3.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dv::e2e {
namespace {

namespace fs = std::filesystem;

// The CGI variables a request sets or leaves unset, whatever the test's own environment.
const std::vector<std::string> kCgiVariables = {
    "REQUEST_METHOD", "QUERY_STRING",    "CONTENT_LENGTH", "CONTENT_TYPE",
    "PATH_INFO",      "SCRIPT_NAME",     "REMOTE_ADDR",    "REMOTE_HOST",
    "HTTP_COOKIE",    "HTTP_USER_AGENT", "SERVER_NAME",    "DVCGI_TEST_HOOK",
};

int ProcessId() {
#if defined(_WIN32)
  return static_cast<int>(GetCurrentProcessId());
#else
  return static_cast<int>(getpid());
#endif
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string out;
  // Log files are text files on Windows.
  for (size_t i = 0; i < text.str().size(); ++i) {
    char c = text.str()[i];
    if (c == '\r' && i + 1 < text.str().size() && text.str()[i + 1] == '\n') continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string Response::StatusLine() const {
  return headers.substr(0, headers.find("\r\n"));
}

int Response::PageErrorCode() const {
  std::smatch match;
  static const std::regex kNumber("error no\\. ([0-9]+) encoutered");
  if (!std::regex_search(body, match, kNumber)) return 0;
  return std::atoi(match[1].str().c_str());
}

bool HasLine(const std::string& text, const std::string& line) {
  std::string wanted = line;
  if (!wanted.empty() && wanted.back() == '\n') wanted.pop_back();
  size_t at = 0;
  while ((at = text.find(wanted, at)) != std::string::npos) {
    bool starts = at == 0 || text[at - 1] == '\n';
    bool ends = at + wanted.size() == text.size() || text[at + wanted.size()] == '\n';
    if (starts && ends) return true;
    ++at;
  }
  return false;
}

void DvcgiTest::SetUp() {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("DV_TEST_TMPDIR");
  root_ = std::string(base != nullptr ? base : "/tmp") + "/" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  fs::create_directories(root_ + "/logs");
  // Server names are machine-wide on Windows (the real registry): one of our own.
  server_ = "srv" + std::to_string(ProcessId()) + "x" + std::to_string(counter++);
  database_ = Path(server_ + ".dvdb");
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", root_.c_str());
#else
  setenv("DORVANE_ROOT", root_.c_str(), 1);
#endif
}

void DvcgiTest::TearDown() {
  platform::RegistryKey dorvane;
  if (!machine_values_.empty() &&
      dorvane.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane", true)) {
    // Cleanup: a value that is not there is gone already.
    for (const std::string& name : machine_values_) (void)dorvane.DeleteValue(name);
  }
  platform::RegistryKey servers;
  if (servers.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane\\Database",
                   true)) {
    // Cleanup: a key that is not there is gone already.
    (void)servers.DeleteSubkeyTree(server_);
  }
}

std::string DvcgiTest::Admin(const std::vector<std::string>& arguments, const std::string& input) {
  ProgramRun run;
  run.input = input;
  run.program = BuildProgram("dvadmin");
  run.arguments = arguments;
  run.env = {{"DORVANE_ROOT", root_}};
  run.scratch = root_;
  ProgramResult result = RunProgramToEnd(run);
  std::string line;
  for (const std::string& argument : arguments) line += " " + argument;
  EXPECT_EQ(result.exit_code, 0) << "dvadmin" << line << "\n" << result.out << result.err;
  return result.out;
}

void DvcgiTest::MakeServer(bool with_web_user) {
  Admin({"server", "create", server_, database_});
  Admin({"app", "create", server_, "shop"});
  if (with_web_user) Admin({"user", "create", server_, "__web"});
}

void DvcgiTest::PutObject(const std::string& name, const std::string& text,
                          const std::string& kind) {
  static std::atomic<int> counter{0};
  std::string file = Path("object" + std::to_string(counter++) + ".txt");
  WriteText(file, text);
  std::vector<std::string> arguments = {"object", "put", server_, "shop", name, file};
  if (!kind.empty()) {
    arguments.push_back("--kind");
    arguments.push_back(kind);
  }
  Admin(arguments);
}

void DvcgiTest::MakeStandardServer() {
  MakeServer();
  PutObject("page", "<html>page</html>\n", "template");
  PutObject("my.page", "<html>my.page</html>\n", "template");
  PutObject("my page", "<html>my page</html>\n", "template");
  PutObject("a/b c", "<html>a/b c</html>\n", "template");
  PutObject("conn", "; the connector of the chain\n", "connector");
  PutObject("sel",
            "[Submit]\r\nSubmitName=button\r\n[DVClist]\r\nGo=page\r\nNext=sel2\r\n"
            "Quoted=`my page`\r\nLong=0123456789012345678901234567890123\r\n",
            "selector");
  PutObject("sel2", "[Submit]\nSubmitName=button\n[DVClist]\nNext=conn\n", "selector");
  PutObject("loop", "[Submit]\nSubmitName=button\n[DVClist]\nNext=loop\n", "selector");
  PutObject("nosubmit", "[Submit]\nOther=button\n[DVClist]\nGo=page\n", "selector");
}

void DvcgiTest::WriteConfig(const std::string& level, int delete_log,
                            const std::vector<std::string>& rules) {
  std::string text = "[Logging]\nDirectory=" + root_ + "/logs\nLevel=" + level +
                     "\nDeleteLog=" + std::to_string(delete_log) + "\n";
  if (!rules.empty()) {
    text += "[ErrorHTTPCodes]\n";
    for (const std::string& rule : rules) text += rule + "\n";
  }
  WriteText(Path("dvcgi.ini"), text);
}

void DvcgiTest::SetMachineValue(const std::string& name, uint32_t value) {
  platform::RegistryKey key;
  ASSERT_TRUE(key.Create(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane"));
  ASSERT_TRUE(key.SetDword(name, value));
  machine_values_.push_back(name);
}

ProgramRun DvcgiTest::RunOf(const Request& request) const {
  ProgramRun run;
  run.program = BuildProgram("dvcgi");
  run.unset = kCgiVariables;
  run.env = {{"DORVANE_ROOT", root_},
             {"REQUEST_METHOD", request.method},
             {"REMOTE_ADDR", request.remote_addr}};
  if (!request.query.empty()) run.env.push_back({"QUERY_STRING", request.query});
  if (!request.path_info.empty()) run.env.push_back({"PATH_INFO", request.path_info});
  if (!request.script_name.empty()) run.env.push_back({"SCRIPT_NAME", request.script_name});
  if (!request.content_type.empty()) run.env.push_back({"CONTENT_TYPE", request.content_type});
  if (request.content_length == "auto") {
    if (request.method != "GET") {
      run.env.push_back({"CONTENT_LENGTH", std::to_string(request.body.size())});
    }
  } else if (!request.content_length.empty()) {
    run.env.push_back({"CONTENT_LENGTH", request.content_length});
  }
  if (!request.hook.empty()) run.env.push_back({"DVCGI_TEST_HOOK", request.hook});
  for (const auto& value : request.env) run.env.push_back(value);
  run.input = request.body;
  run.scratch = root_;
  return run;
}

Response DvcgiTest::Split(const ProgramResult& result) {
  Response response;
  response.run = result;
  size_t blank = result.out.find("\r\n\r\n");
  if (blank == std::string::npos) {
    response.body = result.out;
  } else {
    response.headers = result.out.substr(0, blank);
    response.body = result.out.substr(blank + 4);
  }
  return response;
}

Response DvcgiTest::Run(const Request& request) {
  return Split(RunProgramToEnd(RunOf(request)));
}

std::unique_ptr<RunningProgram> DvcgiTest::Start(const Request& request) {
  return std::make_unique<RunningProgram>(RunOf(request));
}

std::vector<std::string> DvcgiTest::LogFiles() const {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root_ + "/logs", error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".LOG") {
      files.push_back(fs::relative(it->path(), root_ + "/logs").generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string DvcgiTest::LogText() const {
  std::string text;
  for (const std::string& file : LogFiles()) text += ReadText(root_ + "/logs/" + file);
  return text;
}

void DvcgiTest::RemoveLogs() const {
  std::error_code ignored;
  for (const std::string& file : LogFiles()) fs::remove(root_ + "/logs/" + file, ignored);
}

std::vector<std::string> DvcgiTest::ServerMessages() const {
  std::vector<std::string> messages;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT text FROM dv_messages ORDER BY id", -1, &statement,
                           nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        messages.push_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return messages;
}

}  // namespace dv::e2e
