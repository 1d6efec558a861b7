// The fixture of dvadmin's tests: an empty DORVANE_ROOT of the test's own, a server name
// of its own, and Run, which runs one dvadmin command line and keeps its exit code and output.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "admin_commands.h"
#include "dvkernel.h"
#include "platform/registry.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dvadmin {

struct Result {
  int code;
  std::string out;
  std::string err;
};

inline std::string Slurp(FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
  return text;
}

inline std::string Native(std::string path) {
#if defined(_WIN32)
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

class Dvadmin : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("DV_TEST_TMPDIR");
    root_ = Native(std::string(base != nullptr ? base : "/tmp") + "/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
#if defined(_WIN32)
    CreateDirectoryA(root_.c_str(), nullptr);
    _putenv_s("DORVANE_ROOT", root_.c_str());
    server_ = "adm" + std::to_string(GetCurrentProcessId()) + "x" + std::to_string(counter++) +
              "r" + std::to_string(std::random_device()() % 1000000);
#else
    std::system(("rm -rf '" + root_ + "' && mkdir -p '" + root_ + "'").c_str());
    setenv("DORVANE_ROOT", root_.c_str(), 1);
    server_ = "adm" + std::to_string(getpid()) + "x" + std::to_string(counter++) + "r" +
              std::to_string(std::random_device()() % 1000000);
#endif
    database_ = Path(server_ + ".dvdb");
#if defined(_WIN32)
    // Scratch folders outlive the run under Wine: the files of this server go first.
    DeleteFileA(database_.c_str());
    DeleteFileA((database_ + ".dvlock").c_str());
#endif
  }

  void TearDown() override {
    platform::RegistryKey parent;
    if (parent.Open(platform::RegistryRoot::kLocalMachine, "SOFTWARE\\Kavrinel\\Dorvane\\Database",
                    true)) {
      parent.DeleteSubkeyTree(server_);
    }
#if defined(_WIN32)
    DeleteFileA(database_.c_str());
    DeleteFileA((database_ + ".dvlock").c_str());
#endif
  }

  std::string Path(const std::string& name) const {
    return root_ + (root_.find('\\') != std::string::npos ? "\\" : "/") + name;
  }

  std::string WriteFile(const std::string& name, const std::string& contents) const {
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  // A scratch stream of the test (tmpfile() is not dependable on Windows).
  FILE* Stream(const char* role) {
    streams_.push_back(Path(std::string("stream.") + role + "." + std::to_string(streams_.size())));
    return std::fopen(streams_.back().c_str(), "w+b");
  }

  Result Run(Arguments args, const std::string& input = std::string()) {
    FILE* in = Stream("in");
    FILE* out = Stream("out");
    FILE* err = Stream("err");
    EXPECT_TRUE(in != nullptr && out != nullptr && err != nullptr);
    if (in == nullptr || out == nullptr || err == nullptr) return Result{-1, "", ""};
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    for (std::string& arg : args) {
      if (arg == "$S") arg = server_;
    }
    int code = RunDvadmin(args, Streams{in, out, err});
    Result result{code, Slurp(out), Slurp(err)};
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return result;
  }

  void SetUpServer() {
    Result created = Run({"server", "create", "$S", database_});
    ASSERT_EQ(created.code, 0) << created.err;
    ASSERT_EQ(Run({"app", "create", "$S", "Web"}).code, 0);
  }

  std::string root_;
  std::string server_;
  std::string database_;
  std::vector<std::string> streams_;
};

}  // namespace dvadmin
