// The tree of a parsed program: expressions, statements, procedures and the declared
// globals. The parser builds it, the interpreter walks it; nodes own their children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "program_lexer.h"
#include "program_value.h"

namespace dv::prezen {

struct Expr {
  enum class Kind : uint8_t { kLiteral, kGlobal, kUnary, kBinary, kCall };
  Kind kind = Kind::kLiteral;
  int line = 0;
  Value literal;                            // kLiteral
  int global = -1;                          // kGlobal: index into the globals
  Tok op = Tok::kEnd;                       // kUnary, kBinary
  std::string name;                         // kCall: the function's name as written
  std::vector<std::unique_ptr<Expr>> args;  // operands or arguments
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

struct Stmt {
  enum class Kind : uint8_t { kAssign, kIf, kWhile, kCall, kReturn };
  Kind kind = Kind::kAssign;
  int line = 0;
  int global = -1;                                // kAssign: the target
  std::unique_ptr<Expr> call;                     // kCall (an Expr of kind kCall)
  std::vector<std::unique_ptr<Expr>> conditions;  // kIf: one per branch; kWhile: one
  std::vector<Block> blocks;                      // kIf: then blocks (+ else); kWhile: body
  std::unique_ptr<Expr> value;                    // kAssign
};

// A global variable as declared: name, kind, String[n] width, optional initial value.
struct GlobalDecl {
  std::string name;
  DeclaredKind kind = DeclaredKind::kInteger;
  uint32_t width = 0;
  std::unique_ptr<Expr> initial;
  int line = 0;
};

struct Procedure {
  std::string name;
  Block body;
  int line = 0;
};

// A compiled program: its globals in declaration order and its procedures.
struct ProgramTree {
  std::vector<GlobalDecl> globals;
  std::vector<Procedure> procedures;
};

}  // namespace dv::prezen
