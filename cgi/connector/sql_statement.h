// SqlStatement: an SQLStatement block of a connector: its pieces ("+" lines and #ifexists
// parts), its name, the read-back attributes and the range of records read.
#pragma once

#include <cstdint>
#include <string>

#include "cgi/connector/connector_statement.h"
#include "cgi/connector/sql_pieces.h"

namespace dv {

// Kind 1. Owns its pieces and texts. Execute hands the statement to the run's SQL evaluator.
class SqlStatement : public ConnectorStatement {
 public:
  // `name` empty: unnamed. `count` 0xFFFFFFFF reads every record.
  SqlStatement(int32_t line, std::string name, std::string first_attribute,
               std::string second_attribute, uint32_t offset, uint32_t count);

  int Kind() const override { return kSqlStatementKind; }
  // "SQLStatement: unnamed\n", "SQLStatement %s (`%s`,`%s`)\n" or "SQLStatement %s
  // [%u+%u]\n", then the pieces.
  void Dump(RequestLog* log) const override;
  int Execute(RequestEnvironment* request, ConnectorRun* run) override;

  SqlPieceArray* pieces() { return &pieces_; }
  const SqlPieceArray& pieces() const { return pieces_; }
  const std::string& name() const { return name_; }
  uint32_t offset() const { return offset_; }
  uint32_t count() const { return count_; }

 private:
  SqlPieceArray pieces_;
  std::string name_;
  std::string first_attribute_;
  std::string second_attribute_;
  uint32_t offset_;
  uint32_t count_;
};

}  // namespace dv
