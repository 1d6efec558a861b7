// The fixture of dvadmin's tests: an empty DORVANE_ROOT of the test's own, a server name
// of its own, and Run, which runs one dvadmin command line and keeps its exit code and output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "admin_commands.h"
#include "dvkernel.h"
#include "outside/dvkernel/testing/scratch_server.h"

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

class Dvadmin : public ::testing::Test {
 protected:
  void SetUp() override {
    // dvadmin creates the server itself: only the root and the name are prepared.
    ASSERT_EQ(scratch_.Prepare("adm"), "");
    root_ = scratch_.root();
    server_ = scratch_.server();
    database_ = scratch_.path();
  }

  void TearDown() override { scratch_.Remove(); }

  std::string Path(const std::string& name) const { return scratch_.PathIn(name); }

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

  dv::scratch::ScratchServer scratch_;
  std::string root_;
  std::string server_;
  std::string database_;
  std::vector<std::string> streams_;
};

}  // namespace dvadmin
