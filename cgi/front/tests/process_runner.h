// Running a program of the build as a web server runs a CGI program: a chosen environment,
// a file on standard input, standard output and error caught in files.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dv::e2e {

// What to run. The environment is the test's own, less `unset` and every name of `env`,
// plus `env`.
struct ProgramRun {
  std::string program;  // a path
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::string> unset;
  std::string input;    // standard input
  std::string scratch;  // a directory for the input and output files
};

struct ProgramResult {
  bool started = false;
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A started program; Wait collects its result. Programs may run side by side.
class RunningProgram {
 public:
  explicit RunningProgram(const ProgramRun& run);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ProgramResult Wait();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs the program and waits for it.
ProgramResult RunProgramToEnd(const ProgramRun& run);

// The directory of the running test program, where the build puts its programs too.
std::string ProgramDirectory();

// The name of a program of the build in that directory ("dvcgi" gives dvcgi or dvcgi.exe).
std::string BuildProgram(const std::string& name);

}  // namespace dv::e2e
