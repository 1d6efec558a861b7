// The scratch servers of the tests that run against the real kernel.
#include "outside/dvkernel/testing/scratch_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "dvkernel.h"
#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dv::scratch {
namespace {

constexpr char kDatabaseKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\Database";
// The password-hash cost of scratch servers: the kernel's minimum, so that logins stay cheap.
constexpr int kScratchKdfIterations = 1000;

long ProcessNumber() {
#if defined(_WIN32)
  return static_cast<long>(GetCurrentProcessId());
#else
  return static_cast<long>(getpid());
#endif
}

char Separator(const std::string& root) {
  return root.find('\\') != std::string::npos ? '\\' : '/';
}

void RemoveDatabaseFiles(const std::string& path) {
#if defined(_WIN32)
  DeleteFileA(path.c_str());
  DeleteFileA((path + ".dvlock").c_str());
#else
  (void)path;
#endif
}

}  // namespace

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

std::string ScratchBase() {
  const char* base = std::getenv("DV_TEST_TMPDIR");
  if (base != nullptr && *base != '\0') return base;
  std::error_code error;
  std::string temp = std::filesystem::temp_directory_path(error).string();
  return error ? std::string("/tmp") : temp;
}

std::string CurrentTestFolderName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  return name;
}

std::string UniqueName(const std::string& prefix) {
  static std::atomic<int> counter{0};
  return prefix + std::to_string(ProcessNumber()) + "x" + std::to_string(counter++) + "r" +
         std::to_string(std::random_device()() % 1000000);
}

void SetDorvaneRoot(const std::string& root) {
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", root.c_str());
#else
  setenv("DORVANE_ROOT", root.c_str(), 1);
#endif
}

bool MakeEmptyFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  std::filesystem::create_directories(path, error);
  return !error && std::filesystem::is_directory(path);
}

std::string ConnectAsOwner(void* block, const std::string& server, const char* application) {
  if (ConnectionInit(block) != 0) return "ConnectionInit failed";
  if (ServerConnect(block, server.c_str(), -1) != 0) {
    return "ServerConnect to " + server + " failed: " + std::to_string(ErrorNumberGet(block));
  }
  if (OwnerLogin(block) != 0) return "OwnerLogin failed";
  if (ApplicationSelect(block, application, 0) == 0) return "";
  DvNumber number = DV_NO_NUMBER;
  if (ObjectCreate(block, application, kDvCategoryApplication, &number) != 0) {
    return std::string("creating the application ") + application + " failed";
  }
  if (ApplicationSelect(block, application, 0) != 0) {
    return std::string("selecting the application ") + application + " failed";
  }
  return "";
}

DvNumber StoreObject(void* block, const char* name, int category, const std::string& text,
                     bool with_header) {
  DvNumber number = DV_NO_NUMBER;
  if (ObjectCreate(block, name, category, &number) != 0) return DV_NO_NUMBER;
  std::string stored;
  if (with_header) {
    stored.assign(DV_DEFINITION_HEADER_LENGTH + 1, '\0');
    // Only a null buffer is refused.
    (void)DefinitionHeaderWrite(&stored[0], nullptr);
    stored.resize(DV_DEFINITION_HEADER_LENGTH);
  }
  stored += text;
  stored.push_back('\0');
  auto size = static_cast<uint32_t>(stored.size());
  if (VarPartWrite(block, 1, number, kDvObjColDefinition, 0xFFFF, 0, size, stored.data()) != 0 ||
      VarLengthSet(block, 1, number, kDvObjColDefinition, 0xFFFF, size) != 0) {
    return DV_NO_NUMBER;
  }
  return number;
}

std::string ScratchServer::Prepare(const std::string& prefix, const std::string& folder) {
  Remove();
  root_ = NativePath(ScratchBase() + "/" + (folder.empty() ? CurrentTestFolderName() : folder));
  if (!MakeEmptyFolder(root_)) return "cannot make the scratch folder " + root_;
  SetDorvaneRoot(root_);
  server_ = UniqueName(prefix);
  path_ = PathIn(server_ + ".dvdb");
  RemoveDatabaseFiles(path_);
  return "";
}

std::string ScratchServer::Create(const std::string& prefix, const std::string& folder) {
  std::string failure = Prepare(prefix, folder);
  if (!failure.empty()) return failure;
  if (ServerCreate(server_.c_str(), path_.c_str(), kScratchKdfIterations) != 0) {
    return "ServerCreate of " + server_ + " at " + path_ + " failed";
  }
  return "";
}

void ScratchServer::Remove() {
  if (server_.empty()) return;
  platform::RegistryKey parent;
  if (parent.Open(platform::RegistryRoot::kLocalMachine, kDatabaseKey, true)) {
    // Cleanup: a key that is not there is gone already.
    (void)parent.DeleteSubkeyTree(server_);
  }
  RemoveDatabaseFiles(path_);
  server_.clear();
}

std::string ScratchServer::PathIn(const std::string& name) const {
  return root_ + Separator(root_) + name;
}

}  // namespace dv::scratch
