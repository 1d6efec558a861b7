// The conformance suite's fixture: scratch root, server creation and registration clean-up,
// and the helper process for the tests that span processes.
#include "conformance_fixture.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace dvtest {
namespace {

std::string ScratchBase() {
  const char* base = std::getenv("DV_TEST_TMPDIR");
  return base != nullptr ? base : "/tmp";
}

void SetRoot(const std::string& root) {
#if defined(_WIN32)
  _putenv_s("DORVANE_ROOT", root.c_str());
#else
  setenv("DORVANE_ROOT", root.c_str(), 1);
#endif
}

long ProcessNumber() {
#if defined(_WIN32)
  return static_cast<long>(GetCurrentProcessId());
#else
  return static_cast<long>(getpid());
#endif
}

// The path of helper program `program` beside the test program.
std::string HelperPath(const char* program) {
  std::string name(program);
#if defined(_WIN32)
  wchar_t path[MAX_PATH];
  DWORD size = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring wide(path, size);
  wide = wide.substr(0, wide.find_last_of(L"\\/") + 1) + std::wstring(name.begin(), name.end()) +
         L".exe";
  return std::string(wide.begin(), wide.end());
#else
  char path[4096];
  ssize_t size = readlink("/proc/self/exe", path, sizeof(path) - 1);
  std::string self(path, size > 0 ? size : 0);
  return self.substr(0, self.find_last_of('/') + 1) + name;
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

void KernelTest::SetUp() {
  static std::atomic<int> counter{0};
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parameterised tests have "/" in their names: one folder per test, never nested.
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  root_ = NativePath(ScratchBase() + "/" + name);
  std::string command;
#if defined(_WIN32)
  CreateDirectoryA(root_.c_str(), nullptr);
#else
  std::system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "'").c_str());
#endif
  SetRoot(root_);
  // Wine gives processes of one run the same numbers again: a random part keeps names apart.
  server_ = "kt" + std::to_string(ProcessNumber()) + "x" + std::to_string(counter++) + "r" +
            std::to_string(std::random_device()() % 1000000);
  path_ = root_ + (root_.find('\\') != std::string::npos ? "\\" : "/") + server_ + ".dvdb";
#if defined(_WIN32)
  DeleteFileA(path_.c_str());
  DeleteFileA((path_ + ".dvlock").c_str());
#endif
  ASSERT_EQ(ServerCreate(server_.c_str(), path_.c_str(), 1000), 0) << path_;
  ConnectAsOwner(owner_);
}

void KernelTest::TearDown() {
  ServerDisconnect(owner_.handle());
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

void KernelTest::Connect(Block& block) {
  ASSERT_EQ(ConnectionInit(block.handle()), 0);
  ASSERT_EQ(ServerConnect(block.handle(), server_.c_str(), -1), 0)
      << ErrorNumberGet(block.handle());
}

void KernelTest::ConnectAsOwner(Block& block) {
  Connect(block);
  ASSERT_EQ(OwnerLogin(block.handle()), 0);
  if (ApplicationSelect(block.handle(), "App", 0) != 0) CreateApplication(block, "App");
}

DvNumber KernelTest::CreateApplication(Block& block, const char* name) {
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(ObjectCreate(block.handle(), name, kDvCategoryApplication, &number), 0);
  EXPECT_EQ(ApplicationSelect(block.handle(), name, 0), 0);
  return number;
}

DvNumber KernelTest::PutWwwObject(Block& block, const char* name, const std::string& text) {
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(ObjectCreate(block.handle(), name, kDvCategoryWww, &number), 0);
  std::string stored(DV_DEFINITION_HEADER_LENGTH + 1, '\0');
  DefinitionHeaderWrite(&stored[0], nullptr);
  stored.resize(DV_DEFINITION_HEADER_LENGTH);
  stored += text;
  stored.push_back('\0');
  EXPECT_EQ(VarPartWrite(block.handle(), 1, number, 6, 0xFFFF, 0,
                         static_cast<uint32_t>(stored.size()), stored.data()),
            0);
  EXPECT_EQ(
      VarLengthSet(block.handle(), 1, number, 6, 0xFFFF, static_cast<uint32_t>(stored.size())), 0);
  return number;
}

#if defined(_WIN32)

struct HelperProcess::Impl {
  PROCESS_INFORMATION process{};
  HANDLE output = nullptr;
  bool running = false;
};

HelperProcess::HelperProcess(const std::string& arguments)
    : HelperProcess("dvkernel_lock_helper", arguments) {}

HelperProcess::HelperProcess(const char* program, const std::string& arguments)
    : impl_(new Impl()) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  CreatePipe(&read_end, &write_end, &inherit, 0);
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string command = "\"" + HelperPath(program) + "\" " + arguments;
  impl_->running = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &impl_->process) != 0;
  CloseHandle(write_end);
  impl_->output = read_end;
}

std::string HelperProcess::ReadLine() {
  std::string line;
  char c;
  DWORD got = 0;
  while (ReadFile(impl_->output, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
    if (c != '\r') line += c;
  }
  return line;
}

void HelperProcess::Kill() {
  if (!impl_->running) return;
  TerminateProcess(impl_->process.hProcess, 9);
  WaitForSingleObject(impl_->process.hProcess, INFINITE);
  CloseHandle(impl_->process.hProcess);
  CloseHandle(impl_->process.hThread);
  impl_->running = false;
}

HelperProcess::~HelperProcess() {
  Kill();
  if (impl_->output != nullptr) CloseHandle(impl_->output);
  delete impl_;
}

#else

struct HelperProcess::Impl {
  pid_t pid = -1;
  int output = -1;
};

HelperProcess::HelperProcess(const std::string& arguments)
    : HelperProcess("dvkernel_lock_helper", arguments) {}

HelperProcess::HelperProcess(const char* program, const std::string& arguments)
    : impl_(new Impl()) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::string path = HelperPath(program);
  std::string command = "exec '" + path + "' " + arguments;
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), &command[0], nullptr};
  if (posix_spawn(&impl_->pid, "/bin/sh", &actions, nullptr, argv, environ) != 0) impl_->pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  impl_->output = pipe_ends[0];
}

std::string HelperProcess::ReadLine() {
  std::string line;
  char c;
  while (read(impl_->output, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void HelperProcess::Kill() {
  if (impl_->pid <= 0) return;
  kill(impl_->pid, SIGKILL);
  int status;
  waitpid(impl_->pid, &status, 0);
  impl_->pid = -1;
}

HelperProcess::~HelperProcess() {
  Kill();
  if (impl_->output >= 0) close(impl_->output);
  delete impl_;
}

#endif

}  // namespace dvtest
