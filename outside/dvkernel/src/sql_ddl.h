// The parser of Dorvane SQL's data definition: CREATE TABLE (the column types, defaults,
// PRIMARY KEY ... BY, inline INDEX and UNIQUE, foreign keys with their actions), ALTER
// TABLE (ADD, ALTER column SET DEFAULT or type, DROP), CREATE SEQUENCE with its options in
// any order, DROP TABLE and DROP SEQUENCE. It builds statements; ddl_executor.cc runs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sql_lexer.h"
#include "sql_translator.h"
#include "table_definition.h"

namespace dv::kernel {

// A foreign key whose parent is the table being created.
constexpr DvNumber kSelfReference = 0xFFFE;

struct SequenceOptions {
  int64_t start = 1;
  bool start_given = false;
  int64_t increment = 1;
  int64_t minimum = 0;
  bool minimum_given = false;
  int64_t maximum = 0;
  bool maximum_given = false;
  bool cycle = false;
  int64_t cache = 0;
  bool order = false;
};

enum class AlterAction {
  kAddColumn,
  kAddIndex,
  kSetDefault,
  kDropDefault,
  kChangeType,
  kDropColumn,
  kDropConstraint,
};

struct DdlStatement {
  StatementKind kind = StatementKind::kEmpty;
  std::string name;          // the table or sequence
  TableDefinition table;     // CREATE TABLE: the new table (number not yet given)
  SequenceOptions sequence;  // CREATE SEQUENCE
  // ALTER TABLE
  AlterAction action = AlterAction::kAddColumn;
  ColumnDefinition column;  // kAddColumn; kSetDefault (name, default); kChangeType (kind, length)
  IndexDefinition index;    // kAddIndex
  std::string target;       // kDropColumn, kDropConstraint, kDropDefault: the name
};

// Parses one DDL statement; false with the error (60 syntax, 61 unknown names, 62 a
// default that does not fit its column, 68 a form the kernel does not carry out).
bool ParseDdl(const std::vector<Token>& tokens, SqlNames& names, DdlStatement* out,
              TranslationError* error);

}  // namespace dv::kernel
