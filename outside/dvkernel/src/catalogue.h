// The catalogue access layer: the SQLite schema of a server database and the reads and
// writes of its system tables that the operations share. Everything that knows table
// and column names of the store is here (and in README.md, which documents the layout).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "connection_state.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dv::kernel {

// The SQLite application id of a server database ("DVK5") and its schema version.
constexpr int32_t kApplicationId = 0x44564B35;
constexpr int kSchemaVersion = 2;
// Version 1 (the first release) lacks the tables of SQL: columns, sequences, rights.
constexpr int kFirstSchemaVersion = 1;

// One prepared statement, finalised when the object dies.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  // The statement of `sql`, a string literal, kept prepared for the connection of `state`:
  // prepared on its first use, and reset with its bindings cleared when this goes, so that
  // it holds no read transaction between uses. While one Statement holds it, another of the
  // same text is prepared for itself alone.
  Statement(ConnectionState* state, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepare_result() const { return prepare_result_; }
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, const void* data, size_t size);
  Statement& BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  int64_t Int(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepare_result_;
  // The connection whose kept statement this is, and its entry there; null for a
  // statement of its own.
  ConnectionState* kept_by_ = nullptr;
  size_t kept_index_ = 0;
};

// A write that commits whole or not at all. Outside a transaction of the connection it is
// an immediate transaction; inside one (SQL of a later release) a savepoint.
class WriteScope {
 public:
  explicit WriteScope(sqlite3* db);
  ~WriteScope();  // rolls back unless committed
  int begin_result() const { return begin_result_; }
  int Commit();

 private:
  sqlite3* db_;
  bool savepoint_ = false;
  bool open_ = false;
  int begin_result_;
};

// Runs SQL without results; SQLite's result code.
int Exec(sqlite3* db, const char* sql);

// The key under which names are found: the name in upper case (Czech letters included).
std::string NameKey(std::string_view name);

// Creates the schema of a new, empty database. SQLite result code.
int CreateSchema(sqlite3* db, uint32_t kdf_iterations);

// Checks that an opened database is a server database of a version this kernel reads and
// loads its settings (and the schema version found) into the state; 0 or the kernel error
// number.
int CheckSchema(sqlite3* db, ConnectionState* state);

// Brings a server database whose schema version CheckSchema found to be `found` up to this
// one and switches it to the write-ahead log (readers and one writer at once); SQLite's
// result code.
int UpgradeSchema(sqlite3* db, int64_t found);

// An object row of the object table (system table 1).
struct ObjectRow {
  DvNumber number = DV_NO_NUMBER;
  int category = 0;
  DvNumber application = 0;
  std::string name;
  uint16_t folder = 0;
  DvTimestamp modified = 0;
  uint8_t flags = 0;
  std::string uuid;
};

// True for categories whose objects belong to an application.
bool IsApplicationScoped(int category);

// Looks up by name (without regard to case): tables (0) in the table of tables, users (1)
// in the user table, everything else in the object table. 0, or the kernel error number
// (recorded in the state).
int FindObjectNumber(ConnectionState* state, std::string_view name, int category, DvNumber* number);

// Reads object `number` of the object table; 0 or an error (recorded).
int LoadObject(ConnectionState* state, DvNumber number, ObjectRow* row);

// Inserts a new object of the selected application (an application for category 7).
int InsertObject(ConnectionState* state, std::string_view name, int category, DvNumber* number);

// The definition bytes of an object; 0 or an error (recorded).
int ReadDefinition(ConnectionState* state, DvNumber number, std::string* definition);

// Replaces the definition and the change time; 0 or an error (recorded).
int WriteDefinition(ConnectionState* state, DvNumber number, const std::string& definition);

// Sets column `column` (folder or flags) of an object; 0 or an error (recorded).
int WriteObjectColumn(ConnectionState* state, DvNumber number, int column, int64_t value);

// Deletes an object (an application only when empty); 0 or an error (recorded).
int DeleteObject(ConnectionState* state, DvNumber number);

// Drops a table of the table of tables with its SQLite table; 0 or an error (recorded).
int DropTable(ConnectionState* state, DvNumber number);

// The entries of a category in the scope of ObjectFind, sorted by name without regard to
// case; 0 or an error (recorded).
int ListObjects(ConnectionState* state, int category, std::vector<DvObjectEntry>* entries);

// The current time as a kernel timestamp.
DvTimestamp NowTimestamp();

// Engine error from `code` unless it is SQLITE_OK / ROW / DONE.
int CheckEngine(ConnectionState* state, int code);

}  // namespace dv::kernel
