// The parser of the program language: recursive descent over the lexer's tokens, one
// function per precedence level (the levels are listed in README.md), nesting bounded.
#include "program_parser.h"

#include "common/letters.h"
#include "prezen_limits.h"
#include "program_errors.h"

namespace dv::prezen {
namespace {

// Binary operator levels from the loosest: each level's operators.
struct Level {
  Tok ops[4];
  int count;
};
constexpr Level kAddLevel = {{Tok::kPlus, Tok::kMinus}, 2};
constexpr Level kMulLevel = {{Tok::kStar, Tok::kSlash, Tok::kDiv, Tok::kMod}, 4};
constexpr Tok kComparisons[] = {Tok::kEq, Tok::kNe, Tok::kLt, Tok::kLe, Tok::kGt, Tok::kGe};

bool InLevel(const Level& level, Tok tok) {
  for (int i = 0; i < level.count; ++i) {
    if (level.ops[i] == tok) return true;
  }
  return false;
}

class Parser {
 public:
  // `names` gives the globals that statements may use; declarations go into `out` (null
  // for a run text, which declares nothing).
  Parser(std::vector<Token> tokens, const ProgramTree* names, ProgramTree* out)
      : tokens_(std::move(tokens)), names_(names), out_(out) {}

  int ParseProgramText() {
    while (Peek().tok != Tok::kEnd && ok()) {
      if (Accept(Tok::kSemicolon)) continue;
      if (Peek().tok == Tok::kVar) {
        ParseVar();
      } else if (Peek().tok == Tok::kProcedure) {
        ParseProcedure();
      } else {
        Fail(kRunSyntax, "expected 'var' or 'procedure', found " + Describe(Peek()));
      }
    }
    return result_;
  }

  int ParseStatements(Block* block) {
    ParseBlock(block);
    if (ok() && Peek().tok != Tok::kEnd) {
      Fail(kRunSyntax, "unexpected " + Describe(Peek()));
    }
    return result_;
  }

  const std::string& error() const { return error_; }

 private:
  bool ok() const { return result_ == kRunOk; }
  const Token& Peek() const { return tokens_[pos_]; }
  const Token& Next() {
    const Token& token = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
  }
  bool Accept(Tok tok) {
    if (Peek().tok != tok) return false;
    Next();
    return true;
  }
  bool Expect(Tok tok) {
    if (Accept(tok)) return true;
    Fail(kRunSyntax, std::string("expected '") + TokenName(tok) + "', found " + Describe(Peek()));
    return false;
  }
  static std::string Describe(const Token& token) {
    if (token.tok == Tok::kName) return "'" + token.text + "'";
    if (token.tok == Tok::kEnd || token.tok == Tok::kInteger || token.tok == Tok::kReal ||
        token.tok == Tok::kString) {
      return TokenName(token.tok);
    }
    return std::string("'") + TokenName(token.tok) + "'";
  }
  void Fail(int code, const std::string& message) {
    if (!ok()) return;
    result_ = code;
    error_ = "line " + std::to_string(Peek().line) + ": " + message;
  }

  // var name : Kind[ [n] ] [:= expr]
  void ParseVar() {
    Next();
    GlobalDecl decl;
    decl.line = Peek().line;
    if (Peek().tok != Tok::kName) return Fail(kRunSyntax, "expected a variable name");
    decl.name = Next().text;
    if (FindGlobal(*out_, decl.name) >= 0) {
      return Fail(kRunSyntax, "the variable " + decl.name + " is declared twice");
    }
    if (out_->globals.size() >= kMaxGlobals) return Fail(kRunSyntax, "too many variables");
    if (!Expect(Tok::kColon)) return;
    if (Peek().tok != Tok::kName) return Fail(kRunSyntax, "expected a kind after ':'");
    const KindInfo* info = FindKind(Peek().text);
    if (info == nullptr) return Fail(kRunSyntax, "unknown kind " + Peek().text);
    Next();
    decl.kind = info->kind;
    if (decl.kind == DeclaredKind::kString) {
      decl.width = 255;
      if (Accept(Tok::kLBracket)) {
        if (Peek().tok != Tok::kInteger || Peek().integer < 1 ||
            Peek().integer > static_cast<int64_t>(kMaxStringWidth)) {
          return Fail(kRunSyntax,
                      "String[n] takes a width from 1 to " + std::to_string(kMaxStringWidth));
        }
        decl.width = static_cast<uint32_t>(Next().integer);
        if (!Expect(Tok::kRBracket)) return;
      }
    }
    if (Accept(Tok::kAssign)) decl.initial = ParseExpr();
    out_->globals.push_back(std::move(decl));
  }

  void ParseProcedure() {
    Next();
    Procedure procedure;
    procedure.line = Peek().line;
    if (Peek().tok != Tok::kName) return Fail(kRunSyntax, "expected a procedure name");
    procedure.name = Next().text;
    for (const Procedure& other : out_->procedures) {
      if (EqualNoCase(other.name, procedure.name)) {
        return Fail(kRunSyntax, "the procedure " + procedure.name + " is defined twice");
      }
    }
    if (out_->procedures.size() >= kMaxProcedures) return Fail(kRunSyntax, "too many procedures");
    if (Accept(Tok::kLParen) && !Expect(Tok::kRParen)) return;
    ParseBlock(&procedure.body);
    if (!Expect(Tok::kKwEnd)) return;
    out_->procedures.push_back(std::move(procedure));
  }

  // Statements up to 'end', 'else', 'elseif' or the end of the text.
  void ParseBlock(Block* block) {
    if (++depth_ > kMaxNesting) return Fail(kRunSyntax, "blocks nested too deep");
    while (ok()) {
      Tok tok = Peek().tok;
      if (tok == Tok::kSemicolon) {
        Next();
        continue;
      }
      if (tok == Tok::kEnd || tok == Tok::kKwEnd || tok == Tok::kElse || tok == Tok::kElseif) {
        break;
      }
      auto stmt = ParseStatement();
      if (stmt) block->push_back(std::move(stmt));
    }
    --depth_;
  }

  std::unique_ptr<Stmt> ParseStatement() {
    auto stmt = std::make_unique<Stmt>();
    stmt->line = Peek().line;
    const Token& first = Peek();
    if (first.tok == Tok::kIf) {
      Next();
      stmt->kind = Stmt::Kind::kIf;
      do {
        stmt->conditions.push_back(ParseExpr());
        if (!Expect(Tok::kThen)) return nullptr;
        stmt->blocks.emplace_back();
        ParseBlock(&stmt->blocks.back());
      } while (ok() && Accept(Tok::kElseif));
      if (ok() && Accept(Tok::kElse)) {
        stmt->blocks.emplace_back();
        ParseBlock(&stmt->blocks.back());
      }
      if (!Expect(Tok::kKwEnd)) return nullptr;
      return stmt;
    }
    if (first.tok == Tok::kWhile) {
      Next();
      stmt->kind = Stmt::Kind::kWhile;
      stmt->conditions.push_back(ParseExpr());
      if (!Expect(Tok::kDo)) return nullptr;
      stmt->blocks.emplace_back();
      ParseBlock(&stmt->blocks.back());
      if (!Expect(Tok::kKwEnd)) return nullptr;
      return stmt;
    }
    if (first.tok == Tok::kReturn) {
      Next();
      stmt->kind = Stmt::Kind::kReturn;
      return stmt;
    }
    if (first.tok != Tok::kName) {
      Fail(kRunSyntax, "expected a statement, found " + Describe(first));
      return nullptr;
    }
    std::string name = Next().text;
    if (Accept(Tok::kAssign)) {
      stmt->kind = Stmt::Kind::kAssign;
      stmt->global = FindGlobal(*names_, name);
      if (stmt->global < 0) {
        Fail(kRunUnknownName, "unknown variable " + name);
        return nullptr;
      }
      stmt->value = ParseExpr();
      return stmt;
    }
    stmt->kind = Stmt::Kind::kCall;
    stmt->call = ParseCallRest(name, stmt->line);
    return stmt;
  }

  // The arguments of a call whose name was read; none without parentheses.
  std::unique_ptr<Expr> ParseCallRest(const std::string& name, int line) {
    auto call = std::make_unique<Expr>();
    call->kind = Expr::Kind::kCall;
    call->name = name;
    call->line = line;
    if (Accept(Tok::kLParen)) {
      if (!Accept(Tok::kRParen)) {
        do {
          call->args.push_back(ParseExpr());
        } while (ok() && Accept(Tok::kComma));
        Expect(Tok::kRParen);
      }
    }
    return call;
  }

  std::unique_ptr<Expr> Make(Expr::Kind kind, Tok op, int line) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->op = op;
    e->line = line;
    return e;
  }

  std::unique_ptr<Expr> Binary(Tok op, int line, std::unique_ptr<Expr> a, std::unique_ptr<Expr> b) {
    auto e = Make(Expr::Kind::kBinary, op, line);
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
  }

  std::unique_ptr<Expr> ParseExpr() {
    if (++depth_ > kMaxNesting) {
      Fail(kRunSyntax, "expression nested too deep");
      --depth_;
      return Make(Expr::Kind::kLiteral, Tok::kEnd, Peek().line);
    }
    auto e = ParseOr();
    --depth_;
    return e;
  }

  std::unique_ptr<Expr> ParseOr() {
    auto left = ParseAnd();
    while (ok() && Peek().tok == Tok::kOr) {
      int line = Next().line;
      left = Binary(Tok::kOr, line, std::move(left), ParseAnd());
    }
    return left;
  }

  std::unique_ptr<Expr> ParseAnd() {
    auto left = ParseNot();
    while (ok() && Peek().tok == Tok::kAnd) {
      int line = Next().line;
      left = Binary(Tok::kAnd, line, std::move(left), ParseNot());
    }
    return left;
  }

  std::unique_ptr<Expr> ParseNot() {
    if (Peek().tok == Tok::kNot) {
      int line = Next().line;
      auto e = Make(Expr::Kind::kUnary, Tok::kNot, line);
      e->args.push_back(Nested(&Parser::ParseNot));
      return e;
    }
    return ParseComparison();
  }

  std::unique_ptr<Expr> ParseComparison() {
    auto left = ParseConcat();
    for (Tok op : kComparisons) {
      if (ok() && Peek().tok == op) {
        int line = Next().line;
        return Binary(op, line, std::move(left), ParseConcat());
      }
    }
    return left;
  }

  // a .. b .. c groups to the right.
  std::unique_ptr<Expr> ParseConcat() {
    auto left = ParseLevel(kAddLevel, &Parser::ParseMul);
    if (ok() && Peek().tok == Tok::kConcat) {
      int line = Next().line;
      return Binary(Tok::kConcat, line, std::move(left), Nested(&Parser::ParseConcat));
    }
    return left;
  }

  std::unique_ptr<Expr> ParseMul() { return ParseLevel(kMulLevel, &Parser::ParseUnary); }

  std::unique_ptr<Expr> ParseLevel(const Level& level, std::unique_ptr<Expr> (Parser::*next)()) {
    auto left = (this->*next)();
    while (ok() && InLevel(level, Peek().tok)) {
      const Token& op = Next();
      left = Binary(op.tok, op.line, std::move(left), (this->*next)());
    }
    return left;
  }

  // A recursive step that counts towards the nesting bound.
  std::unique_ptr<Expr> Nested(std::unique_ptr<Expr> (Parser::*step)()) {
    if (++depth_ > kMaxNesting) {
      Fail(kRunSyntax, "expression nested too deep");
      --depth_;
      return Make(Expr::Kind::kLiteral, Tok::kEnd, Peek().line);
    }
    auto e = (this->*step)();
    --depth_;
    return e;
  }

  std::unique_ptr<Expr> ParseUnary() {
    if (Peek().tok == Tok::kMinus) {
      int line = Next().line;
      auto e = Make(Expr::Kind::kUnary, Tok::kMinus, line);
      e->args.push_back(Nested(&Parser::ParseUnary));
      return e;
    }
    return ParsePrimary();
  }

  std::unique_ptr<Expr> ParsePrimary() {
    const Token& token = Peek();
    auto e = Make(Expr::Kind::kLiteral, Tok::kEnd, token.line);
    if (!ok()) return e;
    switch (token.tok) {
      case Tok::kInteger:
        e->literal = Value::Integer(token.integer);
        break;
      case Tok::kReal:
        e->literal = Value::Real(token.real);
        break;
      case Tok::kString:
        e->literal = Value::Text(token.text);
        break;
      case Tok::kTrue:
      case Tok::kFalse:
        e->literal = Value::Boolean(token.tok == Tok::kTrue);
        break;
      case Tok::kNone:
        e->literal = Value::None(ValueType::kVoid);
        break;
      case Tok::kLParen: {
        Next();
        auto inner = ParseExpr();
        Expect(Tok::kRParen);
        return inner;
      }
      case Tok::kName: {
        std::string name = Next().text;
        if (Peek().tok == Tok::kLParen) return ParseCallRest(name, token.line);
        int global = FindGlobal(*names_, name);
        if (global < 0) {
          Fail(kRunUnknownName, "unknown variable " + name);
          return e;
        }
        e->kind = Expr::Kind::kGlobal;
        e->global = global;
        return e;
      }
      default:
        Fail(kRunSyntax, "expected a value, found " + Describe(token));
        return e;
    }
    Next();
    return e;
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  const ProgramTree* names_;
  ProgramTree* out_;
  int depth_ = 0;
  int result_ = kRunOk;
  std::string error_;
};

}  // namespace

int FindGlobal(const ProgramTree& program, const std::string& name) {
  for (size_t i = 0; i < program.globals.size(); ++i) {
    if (EqualNoCase(program.globals[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

int ParseProgram(const std::string& source, ProgramTree* tree, std::string* error) {
  std::vector<Token> tokens;
  if (!Tokenize(source, &tokens, error)) return kRunSyntax;
  Parser parser(std::move(tokens), tree, tree);
  int result = parser.ParseProgramText();
  if (result != kRunOk) *error = parser.error();
  return result;
}

int ParseRunText(const std::string& text, const ProgramTree& program, Block* block,
                 std::string* error) {
  std::vector<Token> tokens;
  if (!Tokenize(text, &tokens, error)) return kRunSyntax;
  // The run text sees the program's globals; it declares none of its own.
  Parser parser(std::move(tokens), &program, nullptr);
  int result = parser.ParseStatements(block);
  if (result != kRunOk) *error = parser.error();
  return result;
}

}  // namespace dv::prezen
