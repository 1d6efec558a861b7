// The SQLite engine: prepared statements over the connection's database, transactions that
// take the write lock at once, savepoints, and table redefinition in place through
// SQLite's schema table (for defaults, lengths and ranges, which leave the rows as they are).
#include "engine_sqlite.h"

#include "catalogue.h"
#include "catalogue_read.h"
#include "connection_state.h"
#include "engine.h"
#include "kernel_errors.h"
#include "sql_session.h"
#include "sqlite3.h"

namespace dv::kernel {
namespace {

class SqliteStatement final : public EngineStatement {
 public:
  SqliteStatement(ConnectionState* state, sqlite3_stmt* statement)
      : state_(state), statement_(statement) {}
  ~SqliteStatement() override { sqlite3_finalize(statement_); }

  int Bind(size_t index, const StoredView& value) override {
    int i = static_cast<int>(index);
    int result;
    switch (value.type) {
      case StoredValue::kInteger:
        result = sqlite3_bind_int64(statement_, i, value.integer);
        break;
      case StoredValue::kReal:
        result = sqlite3_bind_double(statement_, i, value.real);
        break;
      case StoredValue::kText:
        result = sqlite3_bind_text(statement_, i, value.bytes.data(),
                                   static_cast<int>(value.bytes.size()), SQLITE_STATIC);
        break;
      case StoredValue::kBlob:
        result = sqlite3_bind_blob(statement_, i, value.bytes.data(),
                                   static_cast<int>(value.bytes.size()), SQLITE_STATIC);
        break;
      default:
        result = sqlite3_bind_null(statement_, i);
        break;
    }
    return result == SQLITE_OK ? 0 : SqliteFailure(state_, result);
  }

  int Step(bool* row) override {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
      *row = true;
      return 0;
    }
    *row = false;
    if (result == SQLITE_DONE) return 0;
    // The failing step's extended code comes from reset as well; take the connection's.
    int code = sqlite3_extended_errcode(state_->db);
    sqlite3_reset(statement_);
    return SqliteFailure(state_, code == SQLITE_OK ? result : code);
  }

  // Every run binds each value anew, so the old bindings are left in place (their bytes
  // are never read before they are replaced).
  void Reset() override { sqlite3_reset(statement_); }

  int ColumnCount() const override { return sqlite3_column_count(statement_); }

  std::string ColumnName(int column) const override {
    const char* name = sqlite3_column_name(statement_, column);
    return name == nullptr ? std::string() : std::string(name);
  }

  bool Origin(int column, ColumnOrigin* origin) const override {
    const char* table = sqlite3_column_table_name(statement_, column);
    const char* name = sqlite3_column_origin_name(statement_, column);
    DvNumber number;
    if (table == nullptr || name == nullptr || !SqliteTableNumber(table, &number)) return false;
    origin->table = number;
    origin->column = name;
    return true;
  }

  StoredValue::Type ColumnType(int column) const override {
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_INTEGER:
        return StoredValue::kInteger;
      case SQLITE_FLOAT:
        return StoredValue::kReal;
      case SQLITE_TEXT:
        return StoredValue::kText;
      case SQLITE_BLOB:
        return StoredValue::kBlob;
      default:
        return StoredValue::kNull;
    }
  }

  int64_t ColumnInteger(int column) const override {
    return sqlite3_column_int64(statement_, column);
  }

  double ColumnReal(int column) const override { return sqlite3_column_double(statement_, column); }

  std::string_view ColumnBytes(int column) const override {
    const void* data = sqlite3_column_type(statement_, column) == SQLITE_BLOB
                           ? sqlite3_column_blob(statement_, column)
                           : static_cast<const void*>(sqlite3_column_text(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    return data == nullptr ? std::string_view()
                           : std::string_view(static_cast<const char*>(data), size);
  }

  void ColumnView(int column, StoredView* view) const override {
    // The value is read where the statement holds it: a connection is used by one thread
    // at a time, and each column call would look the column up again.
    sqlite3_value* value = sqlite3_column_value(statement_, column);
    switch (sqlite3_value_type(value)) {
      case SQLITE_INTEGER:
        view->type = StoredValue::kInteger;
        view->integer = sqlite3_value_int64(value);
        return;
      case SQLITE_FLOAT:
        view->type = StoredValue::kReal;
        view->real = sqlite3_value_double(value);
        return;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        bool blob = sqlite3_value_type(value) == SQLITE_BLOB;
        view->type = blob ? StoredValue::kBlob : StoredValue::kText;
        const void* data = blob ? sqlite3_value_blob(value)
                                : static_cast<const void*>(sqlite3_value_text(value));
        int size = sqlite3_value_bytes(value);
        view->bytes = data == nullptr ? std::string_view()
                                      : std::string_view(static_cast<const char*>(data), size);
        return;
      }
      default:
        view->type = StoredValue::kNull;
        return;
    }
  }

  void Column(int column, StoredValue* value) const override {
    value->type = ColumnType(column);
    switch (value->type) {
      case StoredValue::kInteger:
        value->integer = ColumnInteger(column);
        break;
      case StoredValue::kReal:
        value->real = ColumnReal(column);
        break;
      case StoredValue::kText:
      case StoredValue::kBlob:
        value->bytes = std::string(ColumnBytes(column));
        break;
      default:
        break;
    }
  }

 private:
  ConnectionState* state_;
  sqlite3_stmt* statement_;
};

class SqliteEngine final : public Engine {
 public:
  explicit SqliteEngine(ConnectionState* state) : state_(state) {}
  ~SqliteEngine() override { sqlite3_finalize(data_version_); }

  const SqlDialect& dialect() const override { return SqliteDialectInstance(); }

  int Prepare(const std::string& sql, bool user, std::unique_ptr<EngineStatement>* out) override {
    sqlite3_stmt* statement = nullptr;
    SetUserStatement(user);
    int result = sqlite3_prepare_v2(state_->db, sql.c_str(), static_cast<int>(sql.size()),
                                    &statement, nullptr);
    SetUserStatement(false);
    if (result != SQLITE_OK) {
      int code = sqlite3_extended_errcode(state_->db);
      sqlite3_finalize(statement);
      return SqliteFailure(state_, code == SQLITE_OK ? result : code);
    }
    if (statement == nullptr) return Fail(state_, kErrSqlSyntax, "an empty statement");
    *out = std::make_unique<SqliteStatement>(state_, statement);
    return 0;
  }

  int Execute(const std::string& sql) override {
    int result = sqlite3_exec(state_->db, sql.c_str(), nullptr, nullptr, nullptr);
    return result == SQLITE_OK ? 0 : SqliteFailure(state_, sqlite3_extended_errcode(state_->db));
  }

  int64_t Changes() const override { return sqlite3_changes64(state_->db); }

  // A catalogue read is no transaction of the statements: the first write ends it.
  bool InTransaction() const override {
    return sqlite3_get_autocommit(state_->db) == 0 && !InCatalogueRead(state_);
  }

  int Begin() override {
    EndCatalogueRead(state_);
    return Execute("BEGIN IMMEDIATE");
  }
  int Commit() override { return Execute("COMMIT"); }
  int Rollback() override { return Execute("ROLLBACK"); }

  int Savepoint(const char* name) override { return Execute(std::string("SAVEPOINT ") + name); }
  int Release(const char* name) override { return Execute(std::string("RELEASE ") + name); }
  int RollbackTo(const char* name) override {
    int result = Execute(std::string("ROLLBACK TO ") + name);
    Execute(std::string("RELEASE ") + name);
    return result;
  }

  int RedefineTable(const TableDefinition& table) override {
    std::vector<std::string> create = dialect().CreateTable(table);
    std::string name = "t_" + std::to_string(table.number);
    if (int error = Savepoint("dv_redefine")) return error;
    int64_t version = 0;
    {
      Statement read(state_->db, "PRAGMA schema_version");
      if (read.Step() != SQLITE_ROW) {
        RollbackTo("dv_redefine");
        return SqliteFailure(state_, sqlite3_extended_errcode(state_->db));
      }
      version = read.Int(0);
    }
    int result = Exec(state_->db, "PRAGMA writable_schema=ON");
    if (result == SQLITE_OK) {
      Statement write(state_->db,
                      "UPDATE sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2");
      write.Bind(1, create[0]).Bind(2, name);
      result = write.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(state_->db);
    }
    if (result == SQLITE_OK) {
      result = Exec(state_->db, ("PRAGMA schema_version=" + std::to_string(version + 1)).c_str());
    }
    int off = Exec(state_->db, "PRAGMA writable_schema=OFF");
    if (result == SQLITE_OK) result = off;
    if (result != SQLITE_OK) {
      int error = SqliteFailure(state_, result);
      RollbackTo("dv_redefine");
      return error;
    }
    return Release("dv_redefine");
  }

  int64_t DataVersion() override {
    if (data_version_ == nullptr &&
        sqlite3_prepare_v2(state_->db, "PRAGMA data_version", -1, &data_version_, nullptr) !=
            SQLITE_OK) {
      return -1;
    }
    int64_t version =
        sqlite3_step(data_version_) == SQLITE_ROW ? sqlite3_column_int64(data_version_, 0) : -1;
    sqlite3_reset(data_version_);
    return version;
  }

  void SetUserStatement(bool user) override {
    if (state_->sql == nullptr) return;
    state_->sql->user_statement = user;
    if (user) state_->sql->denial.clear();
  }

 private:
  ConnectionState* state_;
  sqlite3_stmt* data_version_ = nullptr;
};

}  // namespace

std::unique_ptr<Engine> MakeEngine(ConnectionState* state) {
  if (state->db == nullptr) return nullptr;
  if (InstallSqliteFunctions(state->db, state) != SQLITE_OK) return nullptr;
  return std::make_unique<SqliteEngine>(state);
}

}  // namespace dv::kernel
