// Support of the SQL evaluation tests: the scratch server and the value helpers.
#include "cgi/connector/tests/sql_test_support.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include "cgi/values/value_kinds.h"
#include "cgi/values/values_limits.h"
#include "dvkernel.h"
#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dv::test {
namespace {

std::string NativePath(std::string path) {
#if defined(_WIN32)
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

long ProcessNumber() {
#if defined(_WIN32)
  return static_cast<long>(GetCurrentProcessId());
#else
  return static_cast<long>(getpid());
#endif
}

}  // namespace

void SqlServerTest::SetUp() {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("DV_TEST_TMPDIR");
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  root_ = NativePath(std::string(base != nullptr ? base : "/tmp") + "/sql." + name);
#if defined(_WIN32)
  CreateDirectoryA(root_.c_str(), nullptr);
  _putenv_s("DORVANE_ROOT", root_.c_str());
#else
  std::system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "'").c_str());
  setenv("DORVANE_ROOT", root_.c_str(), 1);
#endif
  // Wine gives processes of one run the same numbers again: a random part keeps names apart.
  server_ = "sq" + std::to_string(ProcessNumber()) + "x" + std::to_string(counter++) + "r" +
            std::to_string(std::random_device()() % 1000000);
  path_ = root_ + (root_.find('\\') != std::string::npos ? "\\" : "/") + server_ + ".dvdb";
  ASSERT_EQ(ServerCreate(server_.c_str(), path_.c_str(), 1000), 0) << path_;
  ASSERT_EQ(ConnectionInit(block_), 0);
  ASSERT_EQ(ServerConnect(block_, server_.c_str(), -1), 0);
  ASSERT_EQ(OwnerLogin(block_), 0);
  DvNumber application = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(block_, "App", kDvCategoryApplication, &application), 0);
  ASSERT_EQ(ApplicationSelect(block_, "App", 0), 0);
  diag_.errors.SetKernel(&kernel_access_);
}

void SqlServerTest::TearDown() {
  answers_.DeleteAll();
  variables_.DeleteAll();
  diag_.errors.SetKernel(nullptr);
  ServerDisconnect(block_);
  platform::RegistryKey parent;
  if (parent.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane\\Database",
                  true)) {
    parent.DeleteSubkeyTree(server_);
  }
#if defined(_WIN32)
  DeleteFileA(path_.c_str());
  DeleteFileA((path_ + ".dvlock").c_str());
#endif
}

void SqlServerTest::Exec(const std::string& text) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(block_, text.c_str(), &result), 0) << text;
}

int SqlServerTest::CountRows(const std::string& table) {
  DvNumber cursor = DV_NO_NUMBER;
  if (CursorOpen(block_, ("SELECT * FROM " + table).c_str(), &cursor) != 0) return -1;
  uint32_t count = 0;
  int result = RecordCountGet(block_, cursor, &count) == 0 ? static_cast<int>(count) : -1;
  CursorClose(block_, cursor);
  return result;
}

void SqlServerTest::MakeNumbered(const std::string& table, int n) {
  Exec("CREATE TABLE " + table + " (id INTEGER, name CHAR(20))");
  Exec("START TRANSACTION");
  for (int i = 0; i < n; ++i) {
    Exec("INSERT INTO " + table + " (id, name) VALUES (" + std::to_string(i) + ", 'n" +
         std::to_string(i) + "')");
  }
  Exec("COMMIT");
}

Variable* SqlServerTest::SetTextVariable(const char* name, const std::string& text) {
  Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
  if (variable != nullptr) variable->value().SetString(nullptr, text.c_str(), 0, false);
  return variable;
}

Variable* SqlServerTest::SetIntegerVariable(const char* name, int32_t value) {
  Variable* variable = variables_.FindOrAdd(nullptr, name, 0, false);
  if (variable != nullptr) {
    variable->value().Clear();
    variable->value().AppendInteger(nullptr, value);
  }
  return variable;
}

void AddText(SqlPieceArray* pieces, const char* text, int32_t line) {
  pieces->Add(new SqlTextPiece(line, text));
}

std::string Describe(Variable* variable) {
  if (variable == nullptr) return "null";
  TypedValue& value = variable->value();
  if (value.CountValues() == 0) return "none";
  const char* kind = GetValueKindName(value.kind());
  char* text = value.ToText(0, kDefaultFormat);
  std::string described =
      std::string(kind != nullptr ? kind : "?") + ":" + (text != nullptr ? text : "<null>");
  std::free(text);
  return described;
}

}  // namespace dv::test
