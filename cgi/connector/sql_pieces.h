// The pieces of a connector SQL statement's text ("+" lines and #ifexists parts) and the
// composition of a statement's text from them.
#pragma once

#include <cstdint>

#include "cgi/diag/kernel_access.h"
#include "common/pointer_array.h"

namespace dv {

class ErrorRecord;
class RequestLog;

// One piece of an SQL statement's text, owned by the statement (or by the part of an
// #ifexists piece) that holds it.
class SqlPiece {
 public:
  explicit SqlPiece(int32_t line) : line_(line) {}
  SqlPiece(const SqlPiece&) = delete;
  SqlPiece& operator=(const SqlPiece&) = delete;

  // The virtual operations, in this order: destructor, Dump, Kind.
  virtual ~SqlPiece() = default;
  virtual void Dump(RequestLog* log) const = 0;
  // 1 text piece, 2 #ifexists piece.
  virtual int Kind() const = 0;

  int32_t line() const { return line_; }

 private:
  int32_t line_;
};

using SqlPieceArray = ObjectArray<SqlPiece>;

inline constexpr int kSqlTextPieceKind = 1;
inline constexpr int kIfExistsPieceKind = 2;

// The text of one "+" line, after the "+" and the white space behind it (copied).
class SqlTextPiece : public SqlPiece {
 public:
  SqlTextPiece(int32_t line, const char* text);
  ~SqlTextPiece() override;
  // False when the copy failed for lack of memory.
  bool ok() const { return text_ != nullptr; }
  const char* text() const { return text_ != nullptr ? text_ : ""; }

  // "+ %s\n".
  void Dump(RequestLog* log) const override;
  int Kind() const override { return kSqlTextPieceKind; }

 private:
  char* text_;
};

// An #ifexists ... #then ... #else ... #endif part: a SELECT condition and two parts, each
// of text pieces and nested #ifexists pieces (all owned).
class IfExistsPiece : public SqlPiece {
 public:
  explicit IfExistsPiece(int32_t line);
  ~IfExistsPiece() override = default;

  SqlPieceArray* condition() { return &condition_; }
  SqlPieceArray* then_part() { return &then_part_; }
  SqlPieceArray* else_part() { return &else_part_; }
  const SqlPieceArray& condition() const { return condition_; }
  const SqlPieceArray& then_part() const { return then_part_; }
  const SqlPieceArray& else_part() const { return else_part_; }

  // "#ifexists\n", the condition, "#then\n", the then part, "#else\n", the else part,
  // "#endif\n".
  void Dump(RequestLog* log) const override;
  int Kind() const override { return kIfExistsPieceKind; }

  // Composes and runs the condition (it must be a SELECT, error 63) and answers the
  // composed then part when its cursor holds records, else the composed else part (an
  // empty part gives ""). A new text (free with std::free), or null after the error was
  // reported (20, 57, 63, or those of a nested part).
  char* ComposeText(RequestLog* log, ErrorRecord* errors, KernelConnection connection) const;

 private:
  SqlPieceArray condition_;
  SqlPieceArray then_part_;
  SqlPieceArray else_part_;
};

// Joins `pieces` in order, each after one blank (so the text begins with a blank): a text
// piece gives its text, an #ifexists piece the part its condition chooses. A new text (free
// with std::free), or null after the error was reported.
char* ComposeSqlText(RequestLog* log, ErrorRecord* errors, KernelConnection connection,
                     const SqlPieceArray& pieces);

}  // namespace dv
