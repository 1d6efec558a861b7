// The catalogue on SQLite: schema, settings and the rows of the system tables. Every
// statement binds its values as parameters; no name or text is ever spliced into SQL,
// except the SQLite names of tables, which the kernel itself makes ("t_<number>").
#include "catalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calendar.h"
#include "catalogue_read.h"
#include "common/letters.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "random_bytes.h"
#include "rights.h"
#include "sqlite3.h"
#include "table_catalogue.h"

namespace dv::kernel {

Statement::Statement(sqlite3* db, const char* sql) {
  prepare_result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
}

Statement::Statement(ConnectionState* state, const char* sql) {
  std::vector<KeptStatement>& kept = state->kept_statements;
  bool held = false;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].sql != sql) continue;
    if (kept[i].in_use) {
      held = true;
      continue;
    }
    kept[i].in_use = true;
    statement_ = kept[i].statement;
    prepare_result_ = SQLITE_OK;
    kept_by_ = state;
    kept_index_ = i;
    return;
  }
  // Kept, but not prepared as persistent: that hint only keeps a statement's parse out of
  // the connection's lookaside memory, and there the parse of a request's statements saves
  // about a hundred heap blocks and twenty fresh pages of its short process.
  prepare_result_ = sqlite3_prepare_v2(state->db, sql, -1, &statement_, nullptr);
  if (prepare_result_ != SQLITE_OK || statement_ == nullptr || held) return;
  kept.push_back(KeptStatement{sql, statement_, true});
  kept_by_ = state;
  kept_index_ = kept.size() - 1;
}

Statement::~Statement() {
  if (kept_by_ != nullptr) {
    std::vector<KeptStatement>& kept = kept_by_->kept_statements;
    if (kept_index_ < kept.size() && kept[kept_index_].statement == statement_) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
      kept[kept_index_].in_use = false;
      return;
    }
  }
  sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, int64_t value) {
  if (statement_ != nullptr) sqlite3_bind_int64(statement_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  if (statement_ != nullptr) {
    sqlite3_bind_text(statement_, index, text.data() == nullptr ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  return *this;
}

Statement& Statement::BindBlob(int index, const void* data, size_t size) {
  if (statement_ != nullptr) {
    sqlite3_bind_blob(statement_, index, size == 0 ? "" : data, static_cast<int>(size),
                      SQLITE_TRANSIENT);
  }
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (statement_ != nullptr) sqlite3_bind_null(statement_, index);
  return *this;
}

int Statement::Step() {
  if (statement_ == nullptr) return prepare_result_ == SQLITE_OK ? SQLITE_MISUSE : prepare_result_;
  return sqlite3_step(statement_);
}

int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

std::string Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

namespace {

// The database of a state whose catalogue read has ended.
sqlite3* AfterCatalogueRead(ConnectionState* state) {
  EndCatalogueRead(state);
  return state->db;
}

}  // namespace

WriteScope::WriteScope(ConnectionState* state) : WriteScope(AfterCatalogueRead(state)) {}

WriteScope::WriteScope(sqlite3* db) : db_(db) {
  savepoint_ = sqlite3_get_autocommit(db) == 0;
  begin_result_ = Exec(db, savepoint_ ? "SAVEPOINT dvkernel_write" : "BEGIN IMMEDIATE");
  open_ = begin_result_ == SQLITE_OK;
}

WriteScope::~WriteScope() {
  if (!open_) return;
  if (savepoint_) {
    Exec(db_, "ROLLBACK TO dvkernel_write");
    Exec(db_, "RELEASE dvkernel_write");
  } else {
    Exec(db_, "ROLLBACK");
  }
}

int WriteScope::Commit() {
  if (!open_) return begin_result_;
  int result = Exec(db_, savepoint_ ? "RELEASE dvkernel_write" : "COMMIT");
  if (result == SQLITE_OK) open_ = false;
  return result;
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string NameKey(std::string_view name) {
  return dv::ToUpper(name);
}

DvTimestamp NowTimestamp() {
  CivilDate date;
  ClockTime time;
  LocalNow(&date, &time);
  return EncodeTimestamp(EncodeDate(date), EncodeTime(time));
}

int CheckEngine(ConnectionState* state, int code) {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return 0;
  return FailEngine(state, code);
}

namespace {

constexpr const char* kSchema[] = {
    "CREATE TABLE dv_settings(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID",
    // System table 1: every object of the catalogue but tables and users.
    "CREATE TABLE dv_objects("
    " number INTEGER PRIMARY KEY CHECK(number BETWEEN 1 AND 65534),"
    " category INTEGER NOT NULL CHECK(category BETWEEN 0 AND 255),"
    " application INTEGER NOT NULL,"
    " name TEXT NOT NULL, name_key TEXT NOT NULL,"
    " folder INTEGER NOT NULL DEFAULT 0,"
    " modified INTEGER NOT NULL DEFAULT 0,"
    " flags INTEGER NOT NULL DEFAULT 0 CHECK(flags BETWEEN 0 AND 255),"
    " uuid BLOB,"
    " definition BLOB NOT NULL DEFAULT x'',"
    " UNIQUE(application, category, name_key))",
    // System table 0: the tables; rows 0 and 1 are the system tables themselves.
    "CREATE TABLE dv_tables("
    " number INTEGER PRIMARY KEY CHECK(number BETWEEN 0 AND 65534),"
    " application INTEGER NOT NULL,"
    " name TEXT NOT NULL, name_key TEXT NOT NULL,"
    " sql_name TEXT,"
    " flags INTEGER NOT NULL DEFAULT 0,"
    " modified INTEGER NOT NULL DEFAULT 0,"
    " definition BLOB,"
    " UNIQUE(application, name_key))",
    "INSERT INTO dv_tables(number, application, name, name_key) VALUES"
    " (0, 0, 'TABTAB', 'TABTAB'), (1, 0, 'OBJTAB', 'OBJTAB')",
    "CREATE TABLE dv_users("
    " number INTEGER PRIMARY KEY CHECK(number BETWEEN 1 AND 65534),"
    " name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
    " given_name TEXT NOT NULL DEFAULT '', family_name TEXT NOT NULL DEFAULT '',"
    " title TEXT NOT NULL DEFAULT '', identification TEXT NOT NULL DEFAULT '',"
    " password_hash TEXT,"
    " created INTEGER NOT NULL)",
    "CREATE TABLE dv_memberships("
    " user INTEGER NOT NULL REFERENCES dv_users(number) ON DELETE CASCADE,"
    " role INTEGER NOT NULL REFERENCES dv_objects(number) ON DELETE CASCADE,"
    " PRIMARY KEY(user, role)) WITHOUT ROWID",
    "CREATE TABLE dv_messages(id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
    " pid INTEGER NOT NULL, login TEXT NOT NULL, text TEXT NOT NULL)",
};

// The tables of SQL (schema version 2): the columns of user tables as the catalogue view
// _iv_table_columns shows them, the state of sequences, and rights records.
constexpr const char* kSqlSchema[] = {
    "CREATE TABLE IF NOT EXISTS dv_columns("
    " table_number INTEGER NOT NULL REFERENCES dv_tables(number) ON DELETE CASCADE,"
    " position INTEGER NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL,"
    " length INTEGER NOT NULL, default_text TEXT, not_null INTEGER NOT NULL,"
    " PRIMARY KEY(table_number, position)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS dv_sequences("
    " number INTEGER PRIMARY KEY REFERENCES dv_objects(number) ON DELETE CASCADE,"
    " start INTEGER NOT NULL, increment INTEGER NOT NULL, minimum INTEGER NOT NULL,"
    " maximum INTEGER NOT NULL, cycle INTEGER NOT NULL, cache INTEGER NOT NULL,"
    " ordered INTEGER NOT NULL, last INTEGER, used INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS dv_rights("
    " subject_category INTEGER NOT NULL, subject INTEGER NOT NULL,"
    " target_table INTEGER NOT NULL, target_record INTEGER NOT NULL,"
    " rights BLOB NOT NULL,"
    " PRIMARY KEY(subject_category, subject, target_table, target_record)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS dv_rights_target ON dv_rights(target_table, target_record)",
};

std::string HexOf(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

int PutSetting(sqlite3* db, const char* key, const std::string& value) {
  Statement insert(db, "INSERT INTO dv_settings(key, value) VALUES(?1, ?2)");
  insert.Bind(1, key).Bind(2, value);
  int result = insert.Step();
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// The application that scopes `category` in the state: 0 for server-wide categories.
// Answers false (error recorded) when an application is needed and none is selected.
bool ScopeOf(ConnectionState* state, int category, int64_t* application) {
  if (!IsApplicationScoped(category)) {
    *application = 0;
    return true;
  }
  if (!state->application.selected) {
    Fail(state, kErrNoApplication);
    return false;
  }
  *application = state->application.number;
  return true;
}

int NotFound(ConnectionState* state, int category, std::string_view name) {
  int number = category == kDvCategoryUser          ? kErrNoSuchUser
               : category == kDvCategoryApplication ? kErrNoSuchApplication
               : category == kDvCategoryTable       ? kErrNoSuchTable
                                                    : kErrNoSuchObject;
  return Fail(state, number, std::string(ErrorCatalogueText(number)) + ": " + std::string(name));
}

// The lowest free number above the highest in use, else the lowest gap.
int NextNumber(ConnectionState* state, const char* table, int64_t* number) {
  std::string sql = std::string("SELECT COALESCE(MAX(number), 0) + 1 FROM ") + table;
  Statement highest(state->db, sql.c_str());
  int result = highest.Step();
  if (result != SQLITE_ROW) return CheckEngine(state, result);
  *number = highest.Int(0);
  if (*number < kFirstObjectNumber) *number = kFirstObjectNumber;
  if (*number <= kLastObjectNumber) return 0;
  sql = std::string("SELECT a.number + 1 FROM ") + table +
        " a WHERE a.number + 1 <= 65534"
        " AND a.number >= 0 AND NOT EXISTS (SELECT 1 FROM " +
        table + " b WHERE b.number = a.number + 1) ORDER BY a.number LIMIT 1";
  Statement gap(state->db, sql.c_str());
  result = gap.Step();
  if (result == SQLITE_ROW) {
    *number = gap.Int(0);
    return 0;
  }
  return Fail(state, kErrValueTooLong, "the catalogue holds 65534 entries already");
}

}  // namespace

bool IsApplicationScoped(int category) {
  return category != kDvCategoryApplication && category != kDvCategoryUser;
}

int CreateSchema(sqlite3* db, uint32_t kdf_iterations) {
  int result = Exec(db, "PRAGMA journal_mode=WAL");
  if (result != SQLITE_OK) return result;
  WriteScope scope(db);
  if (scope.begin_result() != SQLITE_OK) return scope.begin_result();
  char pragma[80];
  std::snprintf(pragma, sizeof(pragma), "PRAGMA application_id=%d", kApplicationId);
  if ((result = Exec(db, pragma)) != SQLITE_OK) return result;
  std::snprintf(pragma, sizeof(pragma), "PRAGMA user_version=%d", kSchemaVersion);
  if ((result = Exec(db, pragma)) != SQLITE_OK) return result;
  for (const char* sql : kSchema) {
    if ((result = Exec(db, sql)) != SQLITE_OK) return result;
  }
  for (const char* sql : kSqlSchema) {
    if ((result = Exec(db, sql)) != SQLITE_OK) return result;
  }
  uint8_t uuid[16];
  if (!RandomBytes(uuid, sizeof(uuid))) return SQLITE_ERROR;
  if ((result = PutSetting(db, "format", "Dorvane server database")) != SQLITE_OK ||
      (result = PutSetting(db, "kdf_iterations", std::to_string(kdf_iterations))) != SQLITE_OK ||
      (result = PutSetting(db, "server_uuid", HexOf(uuid, sizeof(uuid)))) != SQLITE_OK ||
      (result = PutSetting(db, "created", std::to_string(NowTimestamp()))) != SQLITE_OK) {
    return result;
  }
  return scope.Commit();
}

int CheckSchema(sqlite3* db, ConnectionState* state) {
  Statement id(db, "PRAGMA application_id");
  int result = id.Step();
  if (result == SQLITE_NOTADB) return kErrNotServerDatabase;
  if (result != SQLITE_ROW) return kErrCannotOpenServer;
  if (id.Int(0) != kApplicationId) return kErrNotServerDatabase;
  Statement version(db, "PRAGMA user_version");
  if (version.Step() != SQLITE_ROW) return kErrCannotOpenServer;
  if (version.Int(0) > kSchemaVersion) return kErrNewerDatabase;
  if (version.Int(0) < kFirstSchemaVersion) return kErrNotServerDatabase;
  state->schema_version = version.Int(0);
  Statement setting(db, "SELECT value FROM dv_settings WHERE key = 'kdf_iterations'");
  if (setting.Step() != SQLITE_ROW) return kErrNotServerDatabase;
  int64_t iterations = std::atoll(setting.Text(0).c_str());
  if (iterations < kMinKdfIterations || iterations > kMaxKdfIterations) {
    return kErrNotServerDatabase;
  }
  state->kdf_iterations = static_cast<uint32_t>(iterations);
  return 0;
}

int UpgradeSchema(sqlite3* db, int64_t found) {
  if (found < kSchemaVersion) {
    WriteScope scope(db);
    if (scope.begin_result() != SQLITE_OK) return scope.begin_result();
    for (const char* sql : kSqlSchema) {
      if (int result = Exec(db, sql); result != SQLITE_OK) return result;
    }
    char pragma[80];
    std::snprintf(pragma, sizeof(pragma), "PRAGMA user_version=%d", kSchemaVersion);
    if (int result = Exec(db, pragma); result != SQLITE_OK) return result;
    if (int result = scope.Commit(); result != SQLITE_OK) return result;
  }
  // Another connection in the rollback journal keeps the mode: the next connection
  // switches.
  Exec(db, "PRAGMA journal_mode=WAL");
  return SQLITE_OK;
}

int FindObjectNumber(ConnectionState* state, std::string_view name, int category,
                     DvNumber* number) {
  if (category < 0 || category > 255) return Fail(state, kErrInvalidArgument, "no such category");
  if (name.empty() || name.size() > kMaxNameBytes) return NotFound(state, category, name);
  int64_t application;
  if (!ScopeOf(state, category, &application)) return kErrNoApplication;
  std::string key = NameKey(name);
  if (const DvNumber* kept = KeptFind(state, category, application, key)) {
    *number = *kept;
    return 0;
  }
  int result;
  int64_t found = -1;
  if (category == kDvCategoryUser) {
    Statement find(state->db, "SELECT number FROM dv_users WHERE name_key = ?1");
    find.Bind(1, key);
    result = find.Step();
    if (result == SQLITE_ROW) found = find.Int(0);
  } else if (category == kDvCategoryTable) {
    Statement find(state->db,
                   "SELECT number FROM dv_tables WHERE name_key = ?1 AND application = ?2");
    find.Bind(1, key).Bind(2, application);
    result = find.Step();
    if (result == SQLITE_ROW) found = find.Int(0);
  } else {
    Statement find(state,
                   "SELECT number FROM dv_objects"
                   " WHERE name_key = ?1 AND category = ?2 AND application = ?3");
    find.Bind(1, key).Bind(2, category).Bind(3, application);
    result = find.Step();
    if (result == SQLITE_ROW) found = find.Int(0);
  }
  if (result != SQLITE_ROW && result != SQLITE_DONE) return CheckEngine(state, result);
  if (found < 0) return NotFound(state, category, name);
  *number = static_cast<DvNumber>(found);
  KeepFind(state, category, application, key, *number);
  return 0;
}

namespace {

// An object's row by number; the application's UUID is read through the same statement.
constexpr const char kLoadObjectSql[] =
    "SELECT category, application, name, folder, modified, flags, uuid"
    " FROM dv_objects WHERE number = ?1";
constexpr int kLoadObjectUuid = 6;

int ReadObjectRow(ConnectionState* state, DvNumber number, ObjectRow* row) {
  // Two look-ups by number rather than a join: the join costs more to prepare than both
  // cost to run, and a request prepares it anew. Both run one kept statement, in turn.
  std::string own_uuid;
  {
    Statement load(state, kLoadObjectSql);
    load.Bind(1, number);
    int result = load.Step();
    if (result == SQLITE_DONE) {
      return Fail(state, kErrNoSuchRecord, "no object numbered " + std::to_string(number));
    }
    if (result != SQLITE_ROW) return CheckEngine(state, result);
    row->number = number;
    row->category = static_cast<int>(load.Int(0));
    row->application = static_cast<DvNumber>(load.Int(1));
    row->name = load.Text(2);
    row->folder = static_cast<uint16_t>(load.Int(3));
    row->modified = static_cast<DvTimestamp>(load.Int(4));
    row->flags = static_cast<uint8_t>(load.Int(5));
    own_uuid = load.Blob(kLoadObjectUuid);
  }
  // An object of an application carries the application's UUID, when it has one.
  if (row->application != 0) {
    Statement owner(state, kLoadObjectSql);
    owner.Bind(1, row->application);
    int found = owner.Step();
    if (found != SQLITE_ROW && found != SQLITE_DONE) return CheckEngine(state, found);
    if (found == SQLITE_ROW && !owner.IsNull(kLoadObjectUuid)) {
      row->uuid = owner.Blob(kLoadObjectUuid);
      return 0;
    }
  }
  row->uuid = std::move(own_uuid);
  return 0;
}

}  // namespace

int LoadObject(ConnectionState* state, DvNumber number, ObjectRow* row) {
  if (const ObjectRow* kept = KeptLoad(state, number)) {
    *row = *kept;
    return 0;
  }
  if (int error = ReadObjectRow(state, number, row)) return error;
  KeepLoad(state, *row);
  return 0;
}

int InsertObject(ConnectionState* state, std::string_view name, int category, DvNumber* number) {
  int64_t application;
  if (!ScopeOf(state, category, &application)) return kErrNoApplication;
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  std::string key = NameKey(name);
  Statement taken(state->db,
                  "SELECT 1 FROM dv_objects WHERE name_key = ?1 AND category = ?2"
                  " AND application = ?3");
  taken.Bind(1, key).Bind(2, category).Bind(3, application);
  int result = taken.Step();
  if (result == SQLITE_ROW) {
    return Fail(state, kErrNameTaken, "the name is already taken: " + std::string(name));
  }
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  int64_t next = 0;
  if (int error = NextNumber(state, "dv_objects", &next)) return error;
  Statement insert(state->db,
                   "INSERT INTO dv_objects(number, category, application, name, name_key,"
                   " modified, uuid) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  insert.Bind(1, next).Bind(2, category).Bind(3, application).Bind(4, name).Bind(5, key);
  insert.Bind(6, NowTimestamp());
  if (category == kDvCategoryApplication) {
    uint8_t uuid[12];
    if (!RandomBytes(uuid, sizeof(uuid))) return Fail(state, kErrInternal, "no random source");
    insert.BindBlob(7, uuid, sizeof(uuid));
  } else {
    insert.BindNull(7);
  }
  result = insert.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  result = scope.Commit();
  if (result != SQLITE_OK) return CheckEngine(state, result);
  *number = static_cast<DvNumber>(next);
  return 0;
}

int ReadDefinition(ConnectionState* state, DvNumber number, std::string* definition) {
  Statement read(state->db, "SELECT definition FROM dv_objects WHERE number = ?1");
  read.Bind(1, number);
  int result = read.Step();
  if (result == SQLITE_DONE) {
    return Fail(state, kErrNoSuchRecord, "no object numbered " + std::to_string(number));
  }
  if (result != SQLITE_ROW) return CheckEngine(state, result);
  *definition = read.Blob(0);
  return 0;
}

int WriteDefinition(ConnectionState* state, DvNumber number, const std::string& definition) {
  EndCatalogueRead(state);
  Statement write(state->db,
                  "UPDATE dv_objects SET definition = ?1, modified = ?2 WHERE number = ?3");
  write.BindBlob(1, definition.data(), definition.size()).Bind(2, NowTimestamp()).Bind(3, number);
  int result = write.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  if (sqlite3_changes(state->db) == 0) {
    return Fail(state, kErrNoSuchRecord, "no object numbered " + std::to_string(number));
  }
  return 0;
}

int WriteObjectColumn(ConnectionState* state, DvNumber number, int column, int64_t value) {
  EndCatalogueRead(state);
  const char* sql = column == kDvObjColFlags
                        ? "UPDATE dv_objects SET flags = ?1, modified = ?2 WHERE number = ?3"
                        : "UPDATE dv_objects SET folder = ?1, modified = ?2 WHERE number = ?3";
  Statement write(state->db, sql);
  write.Bind(1, value).Bind(2, NowTimestamp()).Bind(3, number);
  int result = write.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  if (sqlite3_changes(state->db) == 0) {
    return Fail(state, kErrNoSuchRecord, "no object numbered " + std::to_string(number));
  }
  return 0;
}

int DeleteObject(ConnectionState* state, DvNumber number) {
  ObjectRow row;
  if (int error = LoadObject(state, number, &row)) return error;
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  if (row.category == kDvCategoryApplication) {
    Statement contents(state->db,
                       "SELECT (SELECT COUNT(*) FROM dv_objects WHERE application = ?1)"
                       " + (SELECT COUNT(*) FROM dv_tables WHERE application = ?1)");
    contents.Bind(1, number);
    int result = contents.Step();
    if (result != SQLITE_ROW) return CheckEngine(state, result);
    if (contents.Int(0) > 0) {
      return Fail(state, kErrNotEmpty, "the application still holds objects: " + row.name);
    }
  }
  Statement erase(state->db, "DELETE FROM dv_objects WHERE number = ?1");
  erase.Bind(1, number);
  int result = erase.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  // Rights on the object, and a role's rights, go with it.
  result = DeleteRightsOfTarget(state, 1, number);
  if (result == SQLITE_OK && row.category == kDvCategoryRole) {
    result = DeleteRightsOfSubject(state, number, kDvCategoryRole);
  }
  if (result != SQLITE_OK) return CheckEngine(state, result);
  result = scope.Commit();
  return result == SQLITE_OK ? 0 : CheckEngine(state, result);
}

int DropTable(ConnectionState* state, DvNumber number) {
  if (number <= 1) return Fail(state, kErrReadOnlyColumn, "a system table cannot be dropped");
  // Dropping a parent would empty its children through their foreign keys and leave the
  // keys pointing nowhere: the children go first.
  std::string child = ReferencingTable(state, number);
  if (!child.empty()) {
    return Fail(state, kErrSqlConstraint, "the table " + child + " refers to this table");
  }
  std::string sql_name;
  {
    Statement find(state->db, "SELECT sql_name FROM dv_tables WHERE number = ?1");
    find.Bind(1, number);
    int found = find.Step();
    if (found == SQLITE_DONE) {
      return Fail(state, kErrNoSuchTable, "no table numbered " + std::to_string(number));
    }
    if (found != SQLITE_ROW) return CheckEngine(state, found);
    sql_name = find.Text(0);
  }
  int result;
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  // The SQLite names of tables are the kernel's own ("t_<number>"); anything else in the
  // column is refused rather than spliced into SQL.
  if (!sql_name.empty()) {
    if (sql_name.size() > 2 + 5 || sql_name.rfind("t_", 0) != 0 ||
        sql_name.find_first_not_of("0123456789", 2) != std::string::npos) {
      return Fail(state, kErrInternal, "the table's store name is not the kernel's");
    }
    result = Exec(state->db, ("DROP TABLE IF EXISTS \"" + sql_name + "\"").c_str());
    if (result != SQLITE_OK) return CheckEngine(state, result);
  }
  Statement erase(state->db, "DELETE FROM dv_tables WHERE number = ?1");
  erase.Bind(1, number);
  result = erase.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  result = DeleteRightsOfTarget(state, 0, number);
  if (result == SQLITE_OK) result = DeleteRightsOfTarget(state, number, DV_NO_NUMBER);
  if (result != SQLITE_OK) return CheckEngine(state, result);
  result = scope.Commit();
  return result == SQLITE_OK ? 0 : CheckEngine(state, result);
}

int ListObjects(ConnectionState* state, int category, std::vector<DvObjectEntry>* entries) {
  if (category < 0 || category > 255) return Fail(state, kErrInvalidArgument, "no such category");
  int64_t application;
  if (!ScopeOf(state, category, &application)) return kErrNoApplication;
  const char* sql = category == kDvCategoryUser ? "SELECT number, name, 0, 0, created FROM dv_users"
                    : category == kDvCategoryTable
                        ? "SELECT number, name, flags, 0, modified FROM dv_tables"
                          " WHERE application = ?2 AND number > 1"
                        : "SELECT number, name, flags, folder, modified FROM dv_objects"
                          " WHERE category = ?1 AND application = ?2";
  Statement list(state->db, sql);
  list.Bind(1, category).Bind(2, application);
  entries->clear();
  int result;
  while ((result = list.Step()) == SQLITE_ROW) {
    DvObjectEntry entry{};
    std::string name = list.Text(1);
    CopyOut(name, entry.name, sizeof(entry.name));
    entry.number = static_cast<DvNumber>(list.Int(0));
    entry.flags = static_cast<uint8_t>(list.Int(2));
    entry.category = static_cast<uint8_t>(category);
    entry.folder = static_cast<uint16_t>(list.Int(3));
    entry.modified = static_cast<DvTimestamp>(list.Int(4));
    entries->push_back(entry);
  }
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  std::sort(entries->begin(), entries->end(), [](const DvObjectEntry& a, const DvObjectEntry& b) {
    int order = dv::CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.number < b.number;
  });
  return 0;
}

}  // namespace dv::kernel
