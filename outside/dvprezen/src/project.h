// Project: a compiled program of an application with the current values of its globals;
// and the one current project of the process that the exported operations work on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "program_tree.h"
#include "program_value.h"

namespace dv::prezen {

class Project {
 public:
  // Compiles `source` as program `name` and gives its globals their initial values
  // (initializers may use `connection`, for example through Sql). 1, or the error number
  // with *error.
  int Compile(const std::string& name, const std::string& source, void* connection,
              std::string* error);

  // Runs a run text on `connection`: 1 or the runtime error number with *error.
  int RunText(const std::string& text, void* connection, std::string* error);

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  void* connection() const { return connection_; }
  const ProgramTree& tree() const { return tree_; }
  // The global `name` (names ignore case), or -1.
  int Find(const std::string& name) const;
  const Value& value(int global) const { return values_[global]; }

  // The kernel bytes of a global, kept until the next run (the host reads them through
  // GetProgramVariableValue).
  const std::vector<uint8_t>& Encoded(int global);

 private:
  std::string name_;
  std::string source_;
  void* connection_ = nullptr;
  ProgramTree tree_;
  std::vector<Value> values_;
  std::map<int, std::vector<uint8_t>> encoded_;
};

// The process's current project (null when none); replaced by OpenCurrent.
Project* CurrentProject();

// Loads program `name` (category 4) of the application selected on `connection`,
// compiles it and makes it the current project. When the current project is that program
// on that connection with the same source, it stays as it is, globals included (a request
// that runs a program's texts in several blocks keeps its values). An empty name, a
// program that is not found or not readable, or one that does not compile leaves no
// current project; 1 or 0, with a text for the failure in *error.
[[nodiscard]] int OpenCurrent(void* connection, const std::string& name, std::string* error);

}  // namespace dv::prezen
