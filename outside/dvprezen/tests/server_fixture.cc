// The scratch server of the program services tests: created per test, registration and
// files removed at its end.
#include "server_fixture.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>

#include "dvprezen.h"
#include "platform/directories.h"
#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dvtest {
namespace {

// The platform's form of an absolute path (Wine: Z:\...).
std::string NativePath(const std::string& path) {
#if defined(_WIN32)
  if (!path.empty() && path[0] == '/') {
    std::string out = "Z:" + path;
    for (char& c : out) {
      if (c == '/') c = '\\';
    }
    return out;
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

void ServerTest::SetUp() {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("DV_TEST_TMPDIR");
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  root_ = NativePath(std::string(base != nullptr ? base : "/tmp") + "/" + name);
  ASSERT_TRUE(platform::EnsureDirectory(root_, 0700)) << root_;
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", root_.c_str());
#else
  setenv("DORVANE_ROOT", root_.c_str(), 1);
#endif
  // Wine reuses process numbers between runs: a random part keeps the names apart.
  server_ = "pz" + std::to_string(ProcessNumber()) + "x" + std::to_string(counter++) + "r" +
            std::to_string(std::random_device()() % 1000000);
  path_ = ScratchPath(server_ + ".dvdb");
  ASSERT_EQ(ServerCreate(server_.c_str(), path_.c_str(), 1000), 0) << path_;
  ASSERT_EQ(ConnectionInit(connection()), 0);
  ASSERT_EQ(ServerConnect(connection(), server_.c_str(), -1), 0);
  ASSERT_EQ(OwnerLogin(connection()), 0);
  DvNumber application = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "Shop", kDvCategoryApplication, &application), 0);
  ASSERT_EQ(ApplicationSelect(connection(), "Shop", 0), 0);
}

void ServerTest::TearDown() {
  OpenProject(nullptr, "");  // no project outlives its connection
  ServerDisconnect(connection());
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

DvNumber ServerTest::PutProgram(const char* name, const std::string& text) {
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(ObjectCreate(connection(), name, kDvCategoryProgram, &number), 0);
  std::string stored = text + '\0';
  auto size = static_cast<uint32_t>(stored.size());
  EXPECT_EQ(
      VarPartWrite(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, size, stored.data()),
      0);
  EXPECT_EQ(VarLengthSet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, size), 0);
  return number;
}

void ServerTest::Sql(const std::string& text) {
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(connection(), text.c_str(), &result), 0)
      << text << ": " << ErrorNumberGet(connection());
  if (DV_RESULT_IS_CURSOR(result)) CursorClose(connection(), static_cast<DvNumber>(result));
}

std::string ServerTest::FirstText(const std::string& select) {
  DvNumber cursor = DV_NO_NUMBER;
  EXPECT_EQ(CursorOpen(connection(), select.c_str(), &cursor), 0) << select;
  uint32_t count = 0;
  RecordCountGet(connection(), cursor, &count);
  std::string text = "<none>";
  if (count > 0) {
    char buffer[1024] = {};
    EXPECT_EQ(CursorAttributeRead(connection(), cursor, 0, 1, 0xFFFF, buffer, sizeof(buffer)), 0);
    text = buffer;
  }
  CursorClose(connection(), cursor);
  return text;
}

int ServerTest::CountRows(const std::string& table) {
  DvNumber cursor = DV_NO_NUMBER;
  EXPECT_EQ(CursorOpen(connection(), ("SELECT * FROM " + table).c_str(), &cursor), 0);
  uint32_t count = 0;
  RecordCountGet(connection(), cursor, &count);
  CursorClose(connection(), cursor);
  return static_cast<int>(count);
}

std::string ServerTest::ScratchPath(const std::string& name) const {
  return root_ + (root_.find('\\') != std::string::npos ? "\\" : "/") + name;
}

}  // namespace dvtest
