// Running a program of the build: posix_spawn on POSIX systems, CreateProcessW on Windows,
// with standard input, output and error redirected to files.
#include "process_runner.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace dv::e2e {
namespace {

std::atomic<int> g_run_counter{0};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool NameIn(const std::string& entry, const std::vector<std::string>& names) {
  size_t equals = entry.find('=', 1);
  std::string name = entry.substr(0, equals);
  for (const std::string& candidate : names) {
#if defined(_WIN32)
    if (_stricmp(candidate.c_str(), name.c_str()) == 0) return true;
#else
    if (candidate == name) return true;
#endif
  }
  return false;
}

// The environment of the run as "NAME=value" entries.
std::vector<std::string> Environment(const ProgramRun& run) {
  std::vector<std::string> dropped = run.unset;
  for (const auto& [name, value] : run.env) dropped.push_back(name);
  std::vector<std::string> entries;
#if defined(_WIN32)
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; p != nullptr && *p != L'\0'; p += wcslen(p) + 1) {
    std::string entry = platform::WideToUtf8(p);
    if (!NameIn(entry, dropped)) entries.push_back(entry);
  }
  if (block != nullptr) FreeEnvironmentStringsW(block);
#else
  for (char** p = environ; *p != nullptr; ++p) {
    if (!NameIn(*p, dropped)) entries.push_back(*p);
  }
#endif
  for (const auto& [name, value] : run.env) entries.push_back(name + "=" + value);
  return entries;
}

#if defined(_WIN32)
// One argument quoted for the command line as the C run-time splits it.
std::wstring Quoted(const std::string& argument) {
  std::wstring wide = platform::Utf8ToWide(argument);
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : wide) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

HANDLE OpenInherited(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES security = {sizeof security, nullptr, TRUE};
  return CreateFileW(platform::Utf8ToWide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

}  // namespace

struct RunningProgram::Impl {
  std::string in_path;
  std::string out_path;
  std::string err_path;
  bool started = false;
#if defined(_WIN32)
  HANDLE process = nullptr;
#else
  pid_t pid = -1;
#endif
};

RunningProgram::RunningProgram(const ProgramRun& run) : impl_(std::make_unique<Impl>()) {
  std::string base = run.scratch + "/run" + std::to_string(g_run_counter++);
  impl_->in_path = base + ".in";
  impl_->out_path = base + ".out";
  impl_->err_path = base + ".err";
  WriteAll(impl_->in_path, run.input);
  std::vector<std::string> environment = Environment(run);
#if defined(_WIN32)
  std::wstring command = Quoted(run.program);
  for (const std::string& argument : run.arguments) command += L" " + Quoted(argument);
  std::wstring block;
  for (const std::string& entry : environment) {
    block += platform::Utf8ToWide(entry);
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  HANDLE in = OpenInherited(impl_->in_path, false);
  HANDLE out = OpenInherited(impl_->out_path, true);
  HANDLE err = OpenInherited(impl_->err_path, true);
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION info;
  ZeroMemory(&info, sizeof info);
  std::wstring program = platform::Utf8ToWide(run.program);
  if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &info)) {
    CloseHandle(info.hThread);
    impl_->process = info.hProcess;
    impl_->started = true;
  }
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
#else
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(run.program.c_str()));
  for (const std::string& argument : run.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, impl_->in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, impl_->out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, impl_->err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  impl_->started = posix_spawn(&impl_->pid, run.program.c_str(), &actions, nullptr, argv.data(),
                               envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
#endif
}

RunningProgram::~RunningProgram() {
  if (impl_->started) Wait();
}

ProgramResult RunningProgram::Wait() {
  ProgramResult result;
  if (!impl_->started) return result;
  impl_->started = false;
  result.started = true;
#if defined(_WIN32)
  WaitForSingleObject(impl_->process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(impl_->process, &code);
  CloseHandle(impl_->process);
  result.exit_code = static_cast<int>(code);
#else
  int status = 0;
  while (waitpid(impl_->pid, &status, 0) < 0) {
  }
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
  result.out = ReadAll(impl_->out_path);
  result.err = ReadAll(impl_->err_path);
  return result;
}

ProgramResult RunProgramToEnd(const ProgramRun& run) {
  RunningProgram program(run);
  return program.Wait();
}

std::string ProgramDirectory() {
#if defined(_WIN32)
  wchar_t buffer[MAX_PATH * 4];
  DWORD length = GetModuleFileNameW(nullptr, buffer, sizeof buffer / sizeof buffer[0]);
  std::string path = platform::WideToUtf8(std::wstring(buffer, length));
  return path.substr(0, path.find_last_of("\\/"));
#else
  char buffer[4096];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string path(buffer, length > 0 ? static_cast<size_t>(length) : 0);
  return path.substr(0, path.find_last_of('/'));
#endif
}

std::string BuildProgram(const std::string& name) {
#if defined(_WIN32)
  return ProgramDirectory() + "\\" + name + ".exe";
#else
  return ProgramDirectory() + "/" + name;
#endif
}

}  // namespace dv::e2e
