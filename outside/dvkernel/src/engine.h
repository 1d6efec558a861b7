// The database engine behind the kernel's SQL, as the engine-neutral parts (the statement
// runner, the cursors, the data definition) see it: statements prepared from the
// dialect's SQL, stepped, and read as stored values. The SQLite engine is engine_sqlite.cc;
// another engine implements these classes and its SqlDialect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sql_dialect.h"
#include "table_definition.h"
#include "value_codec.h"

namespace dv::kernel {

struct ConnectionState;

// Where a column of an answer comes from.
struct ColumnOrigin {
  DvNumber table = DV_NO_NUMBER;  // a user table
  std::string column;             // its column (as the engine names it)
};

// One prepared statement. Operations that fail record the error in the connection and
// answer its number (the kernel's).
class EngineStatement {
 public:
  virtual ~EngineStatement() = default;
  // Binds value `index` (from 1). The bytes of a text or Blob are not copied: they stay
  // valid until the statement has run and is reset.
  virtual int Bind(size_t index, const StoredView& value) = 0;
  // The next row: 0 with *row true (a row), false (done), or the error's number.
  virtual int Step(bool* row) = 0;
  // Makes the statement ready to run again (bindings are replaced by the next Bind).
  virtual void Reset() = 0;
  virtual int ColumnCount() const = 0;
  virtual std::string ColumnName(int column) const = 0;
  // The user table and column behind an answer's column; false for an expression.
  virtual bool Origin(int column, ColumnOrigin* origin) const = 0;
  virtual void Column(int column, StoredValue* value) const = 0;
  // The bytes of a text or Blob column of the current row without a copy.
  virtual std::string_view ColumnBytes(int column) const = 0;
  virtual StoredValue::Type ColumnType(int column) const = 0;
  virtual int64_t ColumnInteger(int column) const = 0;
  virtual double ColumnReal(int column) const = 0;
  // A column of the current row in one look-up: its type and its integer, real or bytes
  // (not copied, valid until the next Step or Reset).
  virtual void ColumnView(int column, StoredView* view) const = 0;
};

class Engine {
 public:
  virtual ~Engine() = default;
  virtual const SqlDialect& dialect() const = 0;
  // Prepares engine SQL; `user` marks a statement that a login wrote (its rights apply).
  virtual int Prepare(const std::string& sql, bool user, std::unique_ptr<EngineStatement>* out) = 0;
  // Runs engine SQL without an answer (DDL, transaction control).
  virtual int Execute(const std::string& sql) = 0;
  // Records changed by the last INSERT, UPDATE or DELETE.
  virtual int64_t Changes() const = 0;
  // Whether a transaction is open on the connection.
  virtual bool InTransaction() const = 0;
  // Begins a transaction that takes the write lock at once (waiting the connection's busy
  // time), commits it, rolls it back.
  virtual int Begin() = 0;
  virtual int Commit() = 0;
  virtual int Rollback() = 0;
  // Savepoints for the parts of a statement that must succeed together.
  virtual int Savepoint(const char* name) = 0;
  virtual int Release(const char* name) = 0;
  virtual int RollbackTo(const char* name) = 0;
  // Replaces the definition of an existing engine table in place, for changes that keep
  // its stored rows as they are (defaults, lengths, ranges).
  virtual int RedefineTable(const TableDefinition& table) = 0;
  // A number that changes when another connection commits a change to the database.
  virtual int64_t DataVersion() = 0;
  // Sets whether user statements are prepared and stepped now (their rights apply).
  virtual void SetUserStatement(bool user) = 0;
};

// Makes the engine for a connected state (the SQLite engine over state->db): functions,
// collations and the rights hook are installed. Null when that fails.
std::unique_ptr<Engine> MakeEngine(ConnectionState* state);

}  // namespace dv::kernel
