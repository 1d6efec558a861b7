// DDL on the catalogue and the engine. Changes that keep the stored rows as they are
// (defaults, lengths, ranges) redefine the engine's table in place; a new column is added
// in place; an index is created. Forms that would rebuild a table are refused.
#include "ddl_executor.h"

#include "catalogue.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "engine.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "sequences.h"
#include "sql_session.h"
#include "sqlite3.h"
#include "table_catalogue.h"

namespace dv::kernel {
namespace {

constexpr const char* kSavepoint = "dv_ddl";

// Kinds whose values the engine stores alike: a change among them keeps the rows.
int StorageFamily(uint8_t kind) {
  switch (kind) {
    case kKindBoolean:
    case kKindShort:
    case kKindInteger:
    case kKindTinyInt:
    case kKindBigInt:
      return 1;
    case kKindMoney:
    case kKindReal:
      return 2;
    case kKindBinary:
    case kKindNospec:
      return 3;
    default:
      return 4;
  }
}

int RunAll(Engine& engine, const std::vector<std::string>& statements) {
  for (const std::string& sql : statements) {
    if (int error = engine.Execute(sql)) return error;
  }
  return 0;
}

uint32_t NextIndexId(const TableDefinition& table) {
  uint32_t id = 0;
  for (const IndexDefinition& index : table.indexes) {
    if (index.id > id) id = index.id;
  }
  return id + 1;
}

const TableDefinition* TableOrFail(ConnectionState* state, const std::string& name) {
  const TableDefinition* table = FindUserTable(state, name);
  if (table == nullptr) Fail(state, kErrSqlUnknownName, "unknown table: " + name);
  return table;
}

int CreateTable(ConnectionState* state, const DdlStatement& statement, uint32_t* result) {
  Engine& engine = *state->sql->engine;
  TableDefinition table = statement.table;
  uint32_t id = 1;
  for (IndexDefinition& index : table.indexes) index.id = id++;
  if (int error = InsertTableDefinition(state, &table)) return error;
  bool self = false;
  for (ForeignKeyDefinition& key : table.foreign_keys) {
    if (key.parent == kSelfReference) {
      key.parent = table.number;
      self = true;
    }
  }
  if (self) {
    if (int error = UpdateTableDefinition(state, table)) return error;
  }
  if (int error = RunAll(engine, engine.dialect().CreateTable(table))) return error;
  *result = table.number;
  return 0;
}

// Every stored value of column `index` must fit `column` before the column changes.
int CheckExistingValues(ConnectionState* state, const TableDefinition& table, int index,
                        const ColumnDefinition& column) {
  Engine& engine = *state->sql->engine;
  const SqlDialect& dialect = engine.dialect();
  std::unique_ptr<EngineStatement> scan;
  std::string sql = "SELECT " + dialect.Identifier(table.columns[index].name) + " FROM " +
                    dialect.Table(table.number);
  if (int error = engine.Prepare(sql, false, &scan)) return error;
  while (true) {
    bool row = false;
    if (int error = scan->Step(&row)) return error;
    if (!row) return 0;
    StoredValue value;
    scan->Column(0, &value);
    if (!FitsColumn(column.kind, column.length, value)) {
      return Fail(state, kErrSqlWrongType,
                  "a stored value of the column " + column.name + " does not fit " +
                      KindTypeName(column.kind, column.length));
    }
  }
}

int AlterTable(ConnectionState* state, const DdlStatement& statement) {
  Engine& engine = *state->sql->engine;
  const TableDefinition* found = TableOrFail(state, statement.name);
  if (found == nullptr) return kErrSqlUnknownName;
  TableDefinition table = *found;
  switch (statement.action) {
    case AlterAction::kAddColumn: {
      if (table.FindColumn(statement.column.name) >= 0) {
        return Fail(
            state, kErrNameTaken,
            "the table " + table.name + " has a column " + statement.column.name + " already");
      }
      if (table.columns.size() >= kMaxColumns)
        return Fail(state, kErrNotSupported, "too many columns");
      table.columns.push_back(statement.column);
      std::vector<std::string> add = engine.dialect().AddColumn(table, table.columns.size() - 1);
      if (add.empty()) {
        return Fail(state, kErrNotSupported,
                    "a new NOT NULL column needs a constant default for the existing records");
      }
      if (int error = UpdateTableDefinition(state, table)) return error;
      if (int error = RunAll(engine, add)) return error;
      return engine.RedefineTable(table);
    }
    case AlterAction::kAddIndex: {
      IndexDefinition index = statement.index;
      for (const std::string& column : index.columns) {
        if (table.FindColumn(column) < 0) {
          return Fail(state, kErrSqlUnknownName,
                      "the table " + table.name + " has no column " + column);
        }
      }
      index.id = NextIndexId(table);
      table.indexes.push_back(index);
      if (int error = UpdateTableDefinition(state, table)) return error;
      return RunAll(engine, engine.dialect().CreateIndex(table, table.indexes.size() - 1));
    }
    case AlterAction::kSetDefault:
    case AlterAction::kDropDefault:
    case AlterAction::kChangeType: {
      const std::string& name =
          statement.action == AlterAction::kChangeType ? statement.column.name : statement.target;
      int index = table.FindColumn(name);
      if (index < 0) {
        return Fail(state, kErrSqlUnknownName,
                    "the table " + table.name + " has no column " + name);
      }
      ColumnDefinition& column = table.columns[index];
      if (statement.action == AlterAction::kSetDefault) {
        column.default_value = statement.column.default_value;
      } else if (statement.action == AlterAction::kDropDefault) {
        column.default_value = DefaultValue();
      } else {
        if (StorageFamily(column.kind) != StorageFamily(statement.column.kind)) {
          return Fail(state, kErrNotSupported,
                      "the column " + column.name + " keeps values of its kind: " +
                          KindTypeName(column.kind, column.length) + " cannot become " +
                          KindTypeName(statement.column.kind, statement.column.length));
        }
        ColumnDefinition changed = column;
        changed.kind = statement.column.kind;
        changed.length = statement.column.length;
        if (int error = CheckExistingValues(state, table, index, changed)) return error;
        column.kind = changed.kind;
        column.length = changed.length;
      }
      if (int error = UpdateTableDefinition(state, table)) return error;
      return engine.RedefineTable(table);
    }
    default:
      return Fail(state, kErrNotSupported,
                  "DROP COLUMN and DROP CONSTRAINT are not supported: they would renumber "
                  "the columns that rights refer to");
  }
}

}  // namespace

int ExecuteDdl(ConnectionState* state, const DdlStatement& statement, uint32_t* result) {
  *result = 0;
  Engine& engine = *state->sql->engine;
  bool own_transaction = !engine.InTransaction();
  int error = own_transaction ? engine.Begin() : engine.Savepoint(kSavepoint);
  if (error != 0) return error;
  switch (statement.kind) {
    case StatementKind::kCreateTable:
      error = CreateTable(state, statement, result);
      break;
    case StatementKind::kCreateSequence: {
      DvNumber number = DV_NO_NUMBER;
      error = CreateSequence(state, statement.name, statement.sequence, &number);
      if (error == 0) *result = number;
      break;
    }
    case StatementKind::kDropTable: {
      const TableDefinition* table = TableOrFail(state, statement.name);
      error = table == nullptr ? kErrSqlUnknownName : DropTable(state, table->number);
      break;
    }
    case StatementKind::kDropSequence:
      error = DropSequence(state, statement.name);
      break;
    case StatementKind::kAlterTable:
      error = AlterTable(state, statement);
      break;
    default:
      error = Fail(state, kErrNotSupported, "not a data definition statement");
      break;
  }
  // The definitions this statement cached are the changed ones, or gone with a rollback.
  FlushSqlCaches(state, false);
  state->object_cache.clear();
  if (error != 0) {
    LastError kept = state->error;
    if (own_transaction) {
      engine.Rollback();
    } else {
      engine.RollbackTo(kSavepoint);
    }
    state->error = kept;
    return error;
  }
  if (own_transaction) return engine.Commit();
  return engine.Release(kSavepoint);
}

}  // namespace dv::kernel
