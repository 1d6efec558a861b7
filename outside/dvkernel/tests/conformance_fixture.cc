// The conformance suite's fixture: scratch root, server creation and registration clean-up,
// and the helper process for the tests that span processes.
#include "conformance_fixture.h"

#include <cstdlib>
#include <cstring>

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

void KernelTest::Connect(Block& block) {
  ASSERT_EQ(ConnectionInit(block.handle()), 0);
  ASSERT_EQ(ServerConnect(block.handle(), server_.c_str(), -1), 0)
      << ErrorNumberGet(block.handle());
}

void KernelTest::ConnectAsOwner(Block& block) {
  ASSERT_EQ(dv::scratch::ConnectAsOwner(block.handle(), server_, "App"), "");
}

DvNumber KernelTest::CreateApplication(Block& block, const char* name) {
  DvNumber number = DV_NO_NUMBER;
  EXPECT_EQ(ObjectCreate(block.handle(), name, kDvCategoryApplication, &number), 0);
  EXPECT_EQ(ApplicationSelect(block.handle(), name, 0), 0);
  return number;
}

DvNumber KernelTest::PutWwwObject(Block& block, const char* name, const std::string& text) {
  DvNumber number = dv::scratch::StoreObject(block.handle(), name, kDvCategoryWww, text, true);
  EXPECT_NE(number, DV_NO_NUMBER) << name;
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
