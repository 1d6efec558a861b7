// User tables in the catalogue on SQLite: a table's row in dv_tables holds its stored
// definition; dv_columns repeats its columns for the catalogue view.
#include "table_catalogue.h"

#include <cctype>

#include "catalogue.h"
#include "common/letters.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "sql_session.h"
#include "sqlite3.h"
#include "value_codec.h"

namespace dv::kernel {
namespace {

int WriteColumns(ConnectionState* state, const TableDefinition& table) {
  Statement clear(state->db, "DELETE FROM dv_columns WHERE table_number = ?1");
  clear.Bind(1, table.number);
  int result = clear.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const ColumnDefinition& column = table.columns[i];
    Statement insert(state->db,
                     "INSERT INTO dv_columns(table_number, position, name, kind, length,"
                     " default_text, not_null) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, table.number).Bind(2, static_cast<int64_t>(i + 1)).Bind(3, column.name);
    insert.Bind(4, ReportedKind(column.kind, column.length)).Bind(5, column.length);
    if (column.default_value.kind == DefaultValue::kNone) {
      insert.BindNull(6);
    } else {
      insert.Bind(6, column.default_value.text);
    }
    insert.Bind(7, column.not_null ? 1 : 0);
    if ((result = insert.Step()) != SQLITE_DONE) return CheckEngine(state, result);
  }
  return 0;
}

}  // namespace

uint8_t ReportedKind(uint8_t kind, uint32_t length) {
  return IsStringKind(kind) && length > kMaxShortTextBytes ? uint8_t{kKindText} : kind;
}

namespace {

// Table `number` as the session's cache holds it, or null.
const TableDefinition* CachedTable(SqlSession* session, DvNumber number) {
  if (session == nullptr) return nullptr;
  auto cached = session->tables.find(number);
  return cached != session->tables.end() ? &cached->second : nullptr;
}

// The parsed `definition` of table `number`, kept in the session's cache (null when it
// does not parse or there is no session).
const TableDefinition* KeepTableDefinition(SqlSession* session, DvNumber number,
                                           std::string_view definition) {
  TableDefinition table;
  table.number = number;
  if (!ParseTableDefinition(definition, &table)) return nullptr;
  if (session == nullptr) return nullptr;
  return &session->tables.emplace(number, std::move(table)).first->second;
}

}  // namespace

const TableDefinition* LoadTableDefinition(ConnectionState* state, DvNumber number) {
  SqlSession* session = state->sql.get();
  if (const TableDefinition* cached = CachedTable(session, number)) return cached;
  if (number < 2 || number > kLastTableNumber) return nullptr;
  Statement load(state->db, "SELECT definition FROM dv_tables WHERE number = ?1");
  load.Bind(1, number);
  if (load.Step() != SQLITE_ROW) return nullptr;
  return KeepTableDefinition(session, number, load.Blob(0));
}

const TableDefinition* FindUserTable(ConnectionState* state, std::string_view name) {
  if (!state->application.selected || name.empty() || name.size() > kMaxNameBytes) return nullptr;
  // The definition comes with the number: one statement to prepare where a find and a
  // load were two (a request prepares each anew).
  Statement find(state->db,
                 "SELECT number, definition FROM dv_tables WHERE name_key = ?1"
                 " AND application = ?2 AND number > 1");
  find.Bind(1, NameKey(name)).Bind(2, state->application.number);
  if (find.Step() != SQLITE_ROW) return nullptr;
  auto number = static_cast<DvNumber>(find.Int(0));
  SqlSession* session = state->sql.get();
  if (const TableDefinition* cached = CachedTable(session, number)) return cached;
  if (number < 2 || number > kLastTableNumber) return nullptr;
  return KeepTableDefinition(session, number, find.Blob(1));
}

bool IsTableOfSelectedApplication(ConnectionState* state, DvNumber number) {
  if (!state->application.selected) return false;
  Statement owner(state->db, "SELECT application FROM dv_tables WHERE number = ?1");
  owner.Bind(1, number);
  return owner.Step() == SQLITE_ROW && owner.Int(0) == state->application.number;
}

int InsertTableDefinition(ConnectionState* state, TableDefinition* table) {
  if (!state->application.selected) return Fail(state, kErrNoApplication);
  std::string key = NameKey(table->name);
  Statement taken(state->db, "SELECT 1 FROM dv_tables WHERE name_key = ?1 AND application = ?2");
  taken.Bind(1, key).Bind(2, state->application.number);
  int result = taken.Step();
  if (result == SQLITE_ROW)
    return Fail(state, kErrNameTaken, "the table exists already: " + table->name);
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  // The lowest free number above the highest in use, else the lowest gap.
  int64_t number = 0;
  {
    Statement highest(state->db, "SELECT COALESCE(MAX(number), 1) + 1 FROM dv_tables");
    if ((result = highest.Step()) != SQLITE_ROW) return CheckEngine(state, result);
    number = highest.Int(0);
  }
  if (number > kLastTableNumber) {
    Statement gap(state->db,
                  "SELECT a.number + 1 FROM dv_tables a WHERE a.number >= 1 AND a.number < ?1"
                  " AND NOT EXISTS (SELECT 1 FROM dv_tables b WHERE b.number = a.number + 1)"
                  " ORDER BY a.number LIMIT 1");
    gap.Bind(1, kLastTableNumber);
    if (gap.Step() != SQLITE_ROW) {
      return Fail(state, kErrValueTooLong, "the server holds the most tables it can");
    }
    number = gap.Int(0);
  }
  table->number = static_cast<DvNumber>(number);
  Statement insert(state->db,
                   "INSERT INTO dv_tables(number, application, name, name_key, sql_name,"
                   " modified, definition) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  std::string definition = SerializeTableDefinition(*table);
  insert.Bind(1, number).Bind(2, state->application.number).Bind(3, table->name).Bind(4, key);
  insert.Bind(5, "t_" + std::to_string(number)).Bind(6, NowTimestamp());
  insert.BindBlob(7, definition.data(), definition.size());
  if ((result = insert.Step()) != SQLITE_DONE) return CheckEngine(state, result);
  if (int error = WriteColumns(state, *table)) return error;
  if (state->sql != nullptr) state->sql->tables[table->number] = *table;
  return 0;
}

int UpdateTableDefinition(ConnectionState* state, const TableDefinition& table) {
  std::string definition = SerializeTableDefinition(table);
  Statement update(state->db,
                   "UPDATE dv_tables SET definition = ?1, modified = ?2 WHERE number = ?3");
  update.BindBlob(1, definition.data(), definition.size()).Bind(2, NowTimestamp());
  update.Bind(3, table.number);
  int result = update.Step();
  if (result != SQLITE_DONE) return CheckEngine(state, result);
  if (int error = WriteColumns(state, table)) return error;
  if (state->sql != nullptr) state->sql->tables[table.number] = table;
  return 0;
}

std::string ReferencingTable(ConnectionState* state, DvNumber number) {
  Statement tables(state->db, "SELECT number, definition FROM dv_tables WHERE number > 1");
  while (tables.Step() == SQLITE_ROW) {
    TableDefinition table;
    table.number = static_cast<DvNumber>(tables.Int(0));
    if (table.number == number || !ParseTableDefinition(tables.Blob(1), &table)) continue;
    for (const ForeignKeyDefinition& key : table.foreign_keys) {
      if (key.parent == number) return table.name;
    }
  }
  return std::string();
}

const TableDefinition* CatalogueNames::FindTable(std::string_view name) {
  return FindUserTable(state_, name);
}

bool CatalogueNames::FindSequence(std::string_view name, DvNumber* number) {
  if (!state_->application.selected || name.empty() || name.size() > kMaxNameBytes) return false;
  Statement find(state_->db,
                 "SELECT number FROM dv_objects WHERE name_key = ?1 AND category = ?2"
                 " AND application = ?3");
  find.Bind(1, NameKey(name)).Bind(2, kDvCategorySequence).Bind(3, state_->application.number);
  if (find.Step() != SQLITE_ROW) return false;
  *number = static_cast<DvNumber>(find.Int(0));
  return true;
}

bool CatalogueNames::FindQuery(std::string_view name, DvNumber* number, std::string* text) {
  if (!state_->application.selected || name.empty() || name.size() > kMaxNameBytes) return false;
  Statement find(state_->db,
                 "SELECT number, definition FROM dv_objects WHERE name_key = ?1 AND category = ?2"
                 " AND application = ?3");
  find.Bind(1, NameKey(name)).Bind(2, kDvCategoryQuery).Bind(3, state_->application.number);
  if (find.Step() != SQLITE_ROW) return false;
  *number = static_cast<DvNumber>(find.Int(0));
  *text = QueryText(find.Blob(1));
  return true;
}

std::string QueryText(std::string_view definition) {
  size_t end = definition.find('\0');
  if (end != std::string_view::npos) definition = definition.substr(0, end);
  for (size_t at = 0; at + 6 <= definition.size(); ++at) {
    bool word_start = at == 0 || !(std::isalnum(static_cast<unsigned char>(definition[at - 1])) ||
                                   definition[at - 1] == '_');
    if (word_start && dv::EqualNoCase(definition.substr(at, 6), "SELECT")) {
      bool word_end = at + 6 == definition.size() ||
                      !(std::isalnum(static_cast<unsigned char>(definition[at + 6])) ||
                        definition[at + 6] == '_');
      if (word_end) return std::string(definition.substr(at));
    }
  }
  return std::string();
}

}  // namespace dv::kernel
