// The kernel's definition of a user table: its columns with their kinds, lengths and
// defaults, its keys, indexes and foreign keys. The catalogue keeps it with the table, and
// the engine's table is made from it, so that the two never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dv_api.h"

namespace dv::kernel {

// A column's default: what an INSERT that leaves the column out puts in.
struct DefaultValue {
  enum Kind {
    kNone,  // no default: NULL
    kNull,
    kNumber,   // `literal` holds the number's text
    kText,     // `literal` holds the text
    kBlob,     // `literal` holds the bytes
    kBoolean,  // `literal` "1" or "0"
    kCurrentDate,
    kCurrentTime,
    kCurrentTimestamp,
    kNextValue,  // the next value of sequence `sequence`
  };
  Kind kind = kNone;
  std::string literal;
  DvNumber sequence = DV_NO_NUMBER;
  std::string text;  // the default as the Dorvane SQL wrote it (the catalogue shows it)
};

struct ColumnDefinition {
  std::string name;
  uint8_t kind = 0;     // ValueKind
  uint32_t length = 0;  // String and Char: the most bytes; 0 otherwise
  bool not_null = false;
  DefaultValue default_value;
};

enum class IndexType { kPrimary, kUnique, kIndex };

struct IndexDefinition {
  IndexType type = IndexType::kIndex;
  std::string name;  // the constraint's name ("" when none was given)
  std::vector<std::string> columns;
  std::string by;   // PRIMARY KEY ... BY: the tables named after BY, as written
  uint32_t id = 0;  // numbers the engine's index of the table, stable while it exists
};

enum class ReferenceAction { kNoAction, kCascade, kSetNull, kSetDefault, kRestrict };

struct ForeignKeyDefinition {
  std::string name;
  std::vector<std::string> columns;
  DvNumber parent = DV_NO_NUMBER;  // the referenced table
  std::vector<std::string> parent_columns;
  ReferenceAction on_update = ReferenceAction::kNoAction;
  ReferenceAction on_delete = ReferenceAction::kNoAction;
};

struct TableDefinition {
  DvNumber number = DV_NO_NUMBER;
  std::string name;
  std::vector<ColumnDefinition> columns;  // column k + 1 of the table (0 is the deleted flag)
  std::vector<IndexDefinition> indexes;
  std::vector<ForeignKeyDefinition> foreign_keys;

  // The column of that name (without regard to case), or -1: an index into `columns`.
  int FindColumn(std::string_view column) const;
};

// The stored form of a definition (a text of tab-separated lines) and back; false for a
// text that is not one.
std::string SerializeTableDefinition(const TableDefinition& table);
bool ParseTableDefinition(std::string_view text, TableDefinition* table);

// The Dorvane name of a column kind as CREATE TABLE writes it ("CHAR(20)", "INTEGER").
std::string KindTypeName(uint8_t kind, uint32_t length);

}  // namespace dv::kernel
