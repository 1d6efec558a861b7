// The translator of Dorvane SQL statements into the engine's SQL: it resolves table names
// through the catalogue, turns sequences, catalogue views, stored queries, the Dorvane
// operators and functions into the dialect's forms, and replaces every literal and host
// parameter by a bound value. It reads tokens and writes text: no engine call happens here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sql_dialect.h"
#include "sql_lexer.h"
#include "table_definition.h"
#include "value_codec.h"

namespace dv::kernel {

enum class StatementKind {
  kSelect,
  kInsert,
  kUpdate,
  kDelete,
  kCreateTable,
  kCreateSequence,
  kDropTable,
  kDropSequence,
  kAlterTable,
  kStart,
  kCommit,
  kRollback,
  kEmpty,
};

// The kind of a statement from its first words; false for a statement Dorvane SQL lacks.
bool ClassifyStatement(const std::vector<Token>& tokens, StatementKind* kind);

// Splits the tokens of a text into statements at ";" (each ends with an end token; empty
// statements are left out).
std::vector<std::vector<Token>> SplitStatements(const std::vector<Token>& tokens);

// The names the translator looks up, scoped to the selected application.
class SqlNames {
 public:
  virtual ~SqlNames() = default;
  // A user table, or null.
  virtual const TableDefinition* FindTable(std::string_view name) = 0;
  virtual bool FindSequence(std::string_view name, DvNumber* number) = 0;
  // A stored query (category 3) and its text from its first SELECT on.
  virtual bool FindQuery(std::string_view name, DvNumber* number, std::string* text) = 0;
};

struct TranslationError {
  int number = 0;  // kErrSqlSyntax, kErrSqlUnknownName, kErrNotSupported, ...
  std::string text;
};

// One value the engine statement binds: a literal, or host parameter `parameter`.
struct BoundValue {
  StoredValue value;
  int parameter = -1;
};

// A column of the select list of the outermost SELECT, as far as the text tells.
struct SelectItem {
  bool star = false;     // * or name.*
  bool boolean = false;  // a predicate: the column is Boolean
  // The name the answer gives the column: the alias, else a column's name as written,
  // else the expression's Dorvane text.
  std::string name;
};

struct SourceReference {
  DvNumber number = DV_NO_NUMBER;
  bool query = false;
};

struct TranslatedStatement {
  StatementKind kind = StatementKind::kEmpty;
  std::string sql;
  std::vector<BoundValue> values;        // placeholder i + 1 is values[i]
  std::vector<int> into;                 // SELECT ... INTO: the host parameters, in order
  std::vector<SelectItem> items;         // of the outermost SELECT
  std::vector<DvNumber> tables;          // the user tables the statement reads or writes
  std::vector<DvNumber> sequences;       // sequences named with NEXTVAL or CURRVAL
  std::vector<SourceReference> sources;  // tables and queries named in the text itself
  std::vector<CatalogueView> views;      // catalogue views it reads
  bool next_value = false;               // it takes sequence values: it writes
};

struct TranslateOptions {
  // The names of the host parameters (identifier case); a :name not among them fails.
  const std::vector<std::string>* parameters = nullptr;
  // Stored queries are named as sources but not expanded (QuerySourcesList).
  bool sources_only = false;
};

// Translates one DML statement (SELECT, INSERT, UPDATE, DELETE); false with the error.
bool TranslateDml(const std::vector<Token>& tokens, SqlNames& names, const SqlDialect& dialect,
                  const TranslateOptions& options, TranslatedStatement* out,
                  TranslationError* error);

}  // namespace dv::kernel
