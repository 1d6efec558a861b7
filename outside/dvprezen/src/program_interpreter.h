// The interpreter of the program language: runs statements of a parsed program against
// its global variables and a kernel connection, and evaluates expressions.
#pragma once

#include <string>
#include <vector>

#include "program_tree.h"
#include "program_value.h"

namespace dv::prezen {

// One run: borrows the program, its globals (already holding their current values) and the
// connection for its duration. Not copyable; one run at a time per object.
class Interpreter {
 public:
  Interpreter(const ProgramTree& program, std::vector<Value>* globals, void* connection);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Gives every global its initial value (the declared initializer, evaluated in
  // declaration order, or the kind's initial value). 1 or a runtime error number.
  int InitializeGlobals();

  // Runs `block`. Answers 1 or the runtime error number; error() then says what and where
  // ("line N: ...").
  int Run(const Block& block);

  const std::string& error() const { return error_; }

  // For the built-in functions (program_builtins.cc).
  void* connection() const { return connection_; }
  const ProgramTree& program() const { return program_; }
  std::vector<Value>& globals() { return *globals_; }
  // Records an error at `line`; answers `code`.
  int Fail(int code, int line, const std::string& message);

 private:
  int RunBlock(const Block& block);
  int RunStatement(const Stmt& stmt);
  int Assign(int global, const Value& value, int line);
  int Condition(const Expr& expr, bool* result);
  int Evaluate(const Expr& expr, Value* out);
  int Binary(const Expr& expr, Value* out);
  int Unary(const Expr& expr, Value* out);
  int Call(const Expr& call, Value* out);
  int Step(int line);
  // Enters one level of nesting (left by LeaveLevel); the error when it is too deep.
  int EnterLevel(int line);
  void LeaveLevel() { --depth_; }

  const ProgramTree& program_;
  std::vector<Value>* globals_;
  void* connection_;
  uint64_t steps_ = 0;
  int call_depth_ = 0;
  int depth_ = 0;
  bool returning_ = false;
  std::string error_;
};

// Built-in procedures and functions: the table lookup and the call (program_builtins.cc).
// `args` are evaluated already. Answers 1 or a runtime error (with the interpreter's Fail),
// or -1 when no built-in has that name.
int CallBuiltin(Interpreter& run, const std::string& name, std::vector<Value>& args, int line,
                Value* out);

}  // namespace dv::prezen
