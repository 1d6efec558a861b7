// User tables in the catalogue: their rows in the table of tables (system table 0) with the
// stored definition, the columns as _iv_table_columns shows them, and the names the SQL
// translator looks up (tables, sequences, stored queries) in the selected application.
#pragma once

#include <string>
#include <string_view>

#include "sql_translator.h"
#include "table_definition.h"

namespace dv::kernel {

struct ConnectionState;

// The definition of user table `number` from the session's cache or the catalogue; null
// when there is no such table (nothing recorded).
const TableDefinition* LoadTableDefinition(ConnectionState* state, DvNumber number);

// The user table `name` of the selected application; null when there is none.
const TableDefinition* FindUserTable(ConnectionState* state, std::string_view name);

// True when user table `number` belongs to the selected application.
bool IsTableOfSelectedApplication(ConnectionState* state, DvNumber number);

// Gives `table` a number (2 .. kLastTableNumber) and stores it; 0 or the error (recorded).
// The engine's table is made by the caller, in the same transaction.
int InsertTableDefinition(ConnectionState* state, TableDefinition* table);

// Stores a changed definition of an existing table; 0 or the error (recorded).
int UpdateTableDefinition(ConnectionState* state, const TableDefinition& table);

// The name of another table whose foreign key refers to table `number`; empty when none
// does (or the catalogue cannot be read).
std::string ReferencingTable(ConnectionState* state, DvNumber number);

// The kind a column reports: a String longer than the kernel's short texts is a Text.
uint8_t ReportedKind(uint8_t kind, uint32_t length);

// The catalogue's names for the translator.
class CatalogueNames final : public SqlNames {
 public:
  explicit CatalogueNames(ConnectionState* state) : state_(state) {}
  const TableDefinition* FindTable(std::string_view name) override;
  bool FindSequence(std::string_view name, DvNumber* number) override;
  bool FindQuery(std::string_view name, DvNumber* number, std::string* text) override;

 private:
  ConnectionState* state_;
};

// The SELECT of a stored query's definition: the text from its first word SELECT (in any
// case) on, without trailing NULs; empty when it has none.
std::string QueryText(std::string_view definition);

}  // namespace dv::kernel
