// The kernel fixture: scratch root, server, owner login and application.
#include "kernel_fixture.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dvtest {
namespace {

std::string Scratch() {
  const char* base = std::getenv("DV_TEST_TMPDIR");
  std::string path = base != nullptr ? base : "";
  if (path.empty()) {
#if defined(_WIN32)
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path = temp;
#else
    path = "/tmp";
#endif
  }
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

void KernelFixture::SetUp() {
  static std::atomic<int> counter{0};
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  server_ = "ds" + std::to_string(ProcessNumber()) + "x" + std::to_string(counter++) + "r" +
            std::to_string(std::random_device()() % 1000000);
  std::string separator = "/";
#if defined(_WIN32)
  separator = "\\";
#endif
  root_ = Scratch() + separator + "dvcedit." + server_;
#if defined(_WIN32)
  CreateDirectoryA(root_.c_str(), nullptr);
  _putenv_s("DORVANE_ROOT", root_.c_str());
#else
  std::system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "'").c_str());
  setenv("DORVANE_ROOT", root_.c_str(), 1);
#endif
  path_ = root_ + separator + info->name() + ".dvdb";
  ASSERT_EQ(ServerCreate(server_.c_str(), path_.c_str(), 1000), 0);
  ASSERT_EQ(ConnectionInit(connection()), 0);
  ASSERT_EQ(ServerConnect(connection(), server_.c_str(), -1), 0);
  ASSERT_EQ(OwnerLogin(connection()), 0);
  DvNumber application = DV_NO_NUMBER;
  ASSERT_EQ(ObjectCreate(connection(), "App", kDvCategoryApplication, &application), 0);
  ASSERT_EQ(ApplicationSelect(connection(), "App", 0), 0);
}

void KernelFixture::TearDown() {
  ServerDisconnect(connection());
  platform::RegistryKey servers;
  if (servers.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane\\Database",
                   true)) {
    servers.DeleteSubkeyTree(server_);
  }
}

DvNumber KernelFixture::PutObject(const char* name, const std::string& text) {
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(ObjectCreate(connection(), name, kDvCategoryWww, &number), 0);
  std::string stored(DV_DEFINITION_HEADER_LENGTH + 1, '\0');
  DefinitionHeaderWrite(&stored[0], nullptr);
  stored.resize(DV_DEFINITION_HEADER_LENGTH);
  stored += text;
  stored.push_back('\0');
  auto size = static_cast<uint32_t>(stored.size());
  EXPECT_EQ(
      VarPartWrite(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, size, stored.data()),
      0);
  EXPECT_EQ(VarLengthSet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, size), 0);
  return number;
}

std::string KernelFixture::Stored(DvNumber number) {
  uint32_t length = 0;
  EXPECT_EQ(VarLengthGet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, &length), 0);
  std::string text(length, '\0');
  uint32_t read = 0;
  if (length > 0) {
    VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, length, text.data(),
                &read);
  }
  text.resize(read);
  return text;
}

int KernelFixture::Flags(DvNumber number) {
  uint8_t flags = 0xFF;
  EXPECT_EQ(AttributeRead(connection(), 1, number, kDvObjColFlags, 0xFFFF, &flags), 0);
  return flags;
}

}  // namespace dvtest
