// Fuzz target sql_translator: Dorvane SQL through the kernel's lexer, statement splitting
// and classification, the DML translator (with and without stored query expansion) and the
// DDL parser, against fixed names. Every engine statement that comes out is prepared by
// SQLite over the tables it names: it must be exactly one statement, with one bound value
// per placeholder, so that no text of the input becomes a second engine statement.
//
// Input: the SQL text.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "connection_state.h"
#include "engine_sqlite.h"
#include "fuzz/fuzz_input.h"
#include "sql_ddl.h"
#include "sql_lexer.h"
#include "sql_translator.h"
#include "sqlite3.h"

namespace {

using dv::fuzz::Check;
using namespace dv::kernel;

constexpr DvNumber kOrdersTable = 5;
constexpr DvNumber kNewTable = 6;

// The tables "orders" and "people", the sequence "ids" and the stored query "named".
class FixedNames final : public SqlNames {
 public:
  FixedNames() {
    orders_.number = kOrdersTable;
    orders_.name = "Orders";
    orders_.columns = {
        ColumnDefinition{"id", 4, 0, true, {}}, ColumnDefinition{"name", 7, 20, false, {}},
        ColumnDefinition{"day", 11, 0, false, {}}, ColumnDefinition{"price", 5, 0, false, {}}};
  }
  const TableDefinition* FindTable(std::string_view name) override {
    return SameIdentifier(name, "orders") ? &orders_ : nullptr;
  }
  bool FindSequence(std::string_view name, DvNumber* number) override {
    if (!SameIdentifier(name, "ids")) return false;
    *number = 7;
    return true;
  }
  bool FindQuery(std::string_view name, DvNumber* number, std::string* text) override {
    if (!SameIdentifier(name, "named")) return false;
    *number = 9;
    *text = "SELECT name, id FROM orders WHERE id > :a";
    return true;
  }
  const TableDefinition& orders() const { return orders_; }

 private:
  TableDefinition orders_;
};

// An engine database with the user table and the catalogue tables the dialect reads, and
// the kernel's functions (never called: statements are only prepared).
sqlite3* EngineDatabase(FixedNames& names) {
  static sqlite3* db = nullptr;
  static ConnectionState state;
  if (db != nullptr) return db;
  Check(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK,
        "an engine database opens");
  Check(InstallSqliteFunctions(db, &state) == SQLITE_OK, "the kernel's functions install");
  sqlite3_set_authorizer(db, nullptr, nullptr);
  std::vector<std::string> statements = SqliteDialectInstance().CreateTable(names.orders());
  statements.push_back(
      "CREATE TABLE dv_objects(number, category, uuid, name, folder, modified, definition, "
      "flags, application)");
  statements.push_back("CREATE TABLE dv_tables(number, name, application)");
  statements.push_back(
      "CREATE TABLE dv_columns(table_number, name, position, kind, length, default_text, "
      "not_null)");
  for (const std::string& sql : statements) {
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
          "the fixed tables are made");
  }
  return db;
}

// Prepares `sql`: when SQLite reads it, it must be one statement that takes `values`
// bound values (or any number when `values` is negative).
void CheckEngineStatement(sqlite3* db, const std::string& sql, int values) {
  Check(std::memchr(sql.data(), '\0', sql.size()) == nullptr, "engine SQL holds no NUL");
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) !=
      SQLITE_OK) {
    return;
  }
  Check(statement != nullptr, "the engine SQL is a statement");
  while (tail != nullptr && *tail != '\0' && std::strchr(" \t\r\n", *tail) != nullptr) ++tail;
  Check(tail == nullptr || *tail == '\0', "the engine SQL is one statement");
  if (values >= 0) {
    Check(sqlite3_bind_parameter_count(statement) <= values,
          "every placeholder of the engine SQL has its bound value");
  }
  sqlite3_finalize(statement);
}

void Dml(const std::vector<Token>& tokens, FixedNames& names, sqlite3* db) {
  static const std::vector<std::string> kParameters = {"A", "B", "X"};
  for (bool sources_only : {false, true}) {
    TranslateOptions options;
    options.parameters = &kParameters;
    options.sources_only = sources_only;
    TranslatedStatement out;
    TranslationError error;
    if (!TranslateDml(tokens, names, SqliteDialectInstance(), options, &out, &error)) {
      Check(error.number != 0, "a refused statement names its error");
      continue;
    }
    for (int parameter : out.into) {
      Check(parameter >= 0 && parameter < static_cast<int>(kParameters.size()),
            "an INTO target is a host parameter");
    }
    for (const BoundValue& value : out.values) {
      Check(value.parameter >= -1 && value.parameter < static_cast<int>(kParameters.size()),
            "a bound parameter is a host parameter");
    }
    if (!sources_only) CheckEngineStatement(db, out.sql, static_cast<int>(out.values.size()));
  }
}

void Ddl(const std::vector<Token>& tokens, FixedNames& names, sqlite3* db) {
  DdlStatement ddl;
  TranslationError error;
  if (!ParseDdl(tokens, names, &ddl, &error)) {
    Check(error.number != 0, "a refused statement names its error");
    return;
  }
  if (ddl.kind != StatementKind::kCreateTable) return;
  TableDefinition table = ddl.table;
  table.number = kNewTable;
  for (ForeignKeyDefinition& key : table.foreign_keys) {
    if (key.parent == kSelfReference) key.parent = kNewTable;
  }
  // The stored form reads back the same.
  std::string stored = SerializeTableDefinition(table);
  TableDefinition back;
  Check(ParseTableDefinition(stored, &back), "a stored table definition reads back");
  Check(SerializeTableDefinition(back) == stored, "a stored table definition reads back the same");
  for (const std::string& sql : SqliteDialectInstance().CreateTable(table)) {
    CheckEngineStatement(db, sql, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static FixedNames names;
  sqlite3* db = EngineDatabase(names);

  std::vector<Token> tokens;
  std::string error;
  if (!Tokenize(text, &tokens, &error)) {
    Check(!error.empty(), "an unreadable text names its fault");
    return 0;
  }
  Check(!tokens.empty() && tokens.back().kind == TokenKind::kEnd, "the tokens end with the end");
  for (const Token& token : tokens) {
    Check(token.offset <= text.size(), "a token lies in the text");
  }
  for (const std::vector<Token>& statement : SplitStatements(tokens)) {
    Check(!statement.empty() && statement.back().kind == TokenKind::kEnd,
          "a statement ends with the end");
    StatementKind kind;
    if (!ClassifyStatement(statement, &kind)) continue;
    switch (kind) {
      case StatementKind::kSelect:
      case StatementKind::kInsert:
      case StatementKind::kUpdate:
      case StatementKind::kDelete:
        Dml(statement, names, db);
        break;
      case StatementKind::kCreateTable:
      case StatementKind::kCreateSequence:
      case StatementKind::kDropTable:
      case StatementKind::kDropSequence:
      case StatementKind::kAlterTable:
        Ddl(statement, names, db);
        break;
      default:
        break;
    }
  }
  return 0;
}
