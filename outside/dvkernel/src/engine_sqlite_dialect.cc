// The SQLite dialect: how the translator's pieces and the kernel's tables look in SQLite.
// Tables are STRICT; each column carries a CHECK that keeps its values inside its kind;
// dates, times and timestamps are ISO texts, money a decimal amount.
#include <cstdio>
#include <cstring>

#include "common/letters.h"
#include "engine_sqlite.h"
#include "value_codec.h"

namespace dv::kernel {
namespace {

struct FunctionName {
  const char* dorvane;
  const char* engine;
};

// The functions of Dorvane SQL and what runs them.
constexpr FunctionName kFunctions[] = {
    {"COUNT", "count"},
    {"SUM", "sum"},
    {"AVG", "avg"},
    {"MIN", "min"},
    {"MAX", "max"},
    {"ABS", "abs"},
    {"ROUND", "round"},
    {"COALESCE", "coalesce"},
    {"NULLIF", "nullif"},
    {"IFNULL", "ifnull"},
    {"LENGTH", "length"},
    {"CHAR_LENGTH", "length"},
    {"CHARACTER_LENGTH", "length"},
    {"UPPER", "dv_upper"},
    {"LOWER", "dv_lower"},
    {"SUBSTRING", "substr"},
    {"SUBSTR", "substr"},
    {"TRIM", "trim"},
    {"LTRIM", "ltrim"},
    {"RTRIM", "rtrim"},
    {"REPLACE", "replace"},
    {"CHR", "char"},
    {"STR2INT", "dv_str2int"},
    {"STR2REAL", "dv_str2real"},
    {"STR2DATE", "dv_str2date"},
    {"STR2TIME", "dv_str2time"},
    {"STR2TIMESTAMP", "dv_str2timestamp"},
};

const char* StorageType(uint8_t kind) {
  switch (kind) {
    case kKindBoolean:
    case kKindShort:
    case kKindInteger:
    case kKindTinyInt:
    case kKindBigInt:
      return "INT";  // not INTEGER: an INTEGER PRIMARY KEY would stand for the row id
    case kKindMoney:
    case kKindReal:
      return "REAL";
    case kKindBinary:
    case kKindNospec:
      return "BLOB";
    default:
      return "TEXT";
  }
}

// Kinds whose values need more than the storage type to stay valid.
bool NeedsCheck(uint8_t kind) {
  switch (kind) {
    case kKindMoney:
    case kKindReal:
    case kKindBigInt:
    case kKindText:
    case kKindBinary:
    case kKindNospec:
      return false;
    default:
      return true;
  }
}

std::string QuoteText(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out = "X'";
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out + "'";
}

const char* ActionText(ReferenceAction action) {
  switch (action) {
    case ReferenceAction::kCascade:
      return "CASCADE";
    case ReferenceAction::kSetNull:
      return "SET NULL";
    case ReferenceAction::kSetDefault:
      return "SET DEFAULT";
    case ReferenceAction::kRestrict:
      return "RESTRICT";
    default:
      return "NO ACTION";
  }
}

class SqliteDialect final : public SqlDialect {
 public:
  std::string Identifier(std::string_view name) const override {
    // SQLite folds only ASCII letters when it compares names; the kernel's other letters
    // are put into upper case here, so that names compare without regard to case.
    std::string folded;
    size_t at = 0;
    while (at < name.size()) {
      char32_t code = 0;
      size_t size = dv::DecodeUtf8(name.substr(at), &code);
      if (size == 0) size = 1;
      if (code >= 0x80) {
        folded += dv::ToUpper(name.substr(at, size));
      } else {
        folded.append(name.substr(at, size));
      }
      at += size;
    }
    std::string out = "\"";
    for (char c : folded) {
      if (c == '"') out += '"';
      out += c;
    }
    return out + "\"";
  }

  std::string Table(DvNumber table) const override { return "\"t_" + std::to_string(table) + "\""; }

  std::string Placeholder(size_t index) const override { return "?" + std::to_string(index); }

  std::string Boolean(bool value) const override { return value ? "1" : "0"; }

  std::string Clock(ClockValue value) const override {
    switch (value) {
      case ClockValue::kDate:
        return "date('now','localtime')";
      case ClockValue::kTime:
        return "strftime('%H:%M:%f','now','localtime')";
      default:
        return "datetime('now','localtime')";
    }
  }

  // SQLite hands these operators to functions of the same names, which the kernel defines
  // (engine_sqlite_functions.cc): regexp is contains, match is prefix, glob is similar.
  std::string Operator(TextOperator op) const override {
    switch (op) {
      case TextOperator::kContains:
        return "REGEXP";
      case TextOperator::kPrefix:
        return "MATCH";
      default:
        return "GLOB";
    }
  }

  bool Function(std::string_view name, std::string* engine_name) const override {
    for (const FunctionName& entry : kFunctions) {
      if (name == entry.dorvane) {
        *engine_name = entry.engine;
        return true;
      }
    }
    return false;
  }

  std::string CastType(uint8_t kind) const override {
    const char* type = StorageType(kind);
    return std::strcmp(type, "INT") == 0 ? "INTEGER" : type;
  }

  std::string NextValue(DvNumber sequence) const override {
    return "dv_nextval(" + std::to_string(sequence) + ")";
  }

  std::string CurrentValue(DvNumber sequence) const override {
    return "dv_currval(" + std::to_string(sequence) + ")";
  }

  std::string View(CatalogueView view) const override {
    if (view == CatalogueView::kObjects) {
      return "(SELECT 0 AS \"DELETED\", char(o.category) AS \"CATEGORY\","
             " COALESCE(a.uuid, o.uuid) AS \"APL_UUID\", o.name COLLATE DV_NOCASE AS \"OBJ_NAME\","
             " o.folder AS \"FOLDER\", dv_timestamp_text(o.modified) AS \"MODIFIED\","
             " o.definition AS \"DEFIN\", o.flags AS \"FLAGS\""
             " FROM dv_objects o LEFT JOIN dv_objects a ON a.number = o.application)";
    }
    return "(SELECT t.name COLLATE DV_NOCASE AS \"TABLE_NAME\","
           " c.name COLLATE DV_NOCASE AS \"COLUMN_NAME\", c.position AS \"POSITION\","
           " c.kind AS \"DATA_TYPE\", c.length AS \"LENGTH\", c.default_text AS \"DEFAULT_VALUE\","
           " c.not_null AS \"NOT_NULL\""
           " FROM dv_columns c JOIN dv_tables t ON t.number = c.table_number"
           " WHERE t.application = dv_application())";
  }

  std::vector<ViewColumn> ViewColumns(CatalogueView view) const override {
    if (view == CatalogueView::kObjects) {
      return {{"DELETED", kKindBoolean, 0},  {"CATEGORY", kKindChar, 1},
              {"APL_UUID", kKindBinary, 12}, {"OBJ_NAME", kKindString, 31},
              {"FOLDER", kKindShort, 0},     {"MODIFIED", kKindTimestamp, 0},
              {"DEFIN", kKindText, 0},       {"FLAGS", kKindTinyInt, 0}};
    }
    return {{"TABLE_NAME", kKindString, 31}, {"COLUMN_NAME", kKindString, 31},
            {"POSITION", kKindInteger, 0},   {"DATA_TYPE", kKindInteger, 0},
            {"LENGTH", kKindInteger, 0},     {"DEFAULT_VALUE", kKindText, 0},
            {"NOT_NULL", kKindBoolean, 0}};
  }

  std::vector<std::string> CreateTable(const TableDefinition& table) const override {
    std::string sql = "CREATE TABLE " + Table(table.number) + "(";
    for (size_t i = 0; i < table.columns.size(); ++i) {
      if (i > 0) sql += ", ";
      sql += ColumnText(table.columns[i], true);
    }
    for (const IndexDefinition& index : table.indexes) {
      if (index.type == IndexType::kPrimary) sql += ", PRIMARY KEY(" + Names(index.columns) + ")";
    }
    for (const ForeignKeyDefinition& key : table.foreign_keys) {
      sql += ", FOREIGN KEY(" + Names(key.columns) + ") REFERENCES " + Table(key.parent) + "(" +
             Names(key.parent_columns) + ") ON UPDATE " + ActionText(key.on_update) +
             " ON DELETE " + ActionText(key.on_delete);
    }
    sql += ") STRICT";
    std::vector<std::string> statements{sql};
    for (size_t i = 0; i < table.indexes.size(); ++i) {
      for (std::string& index : CreateIndex(table, i)) statements.push_back(index);
    }
    return statements;
  }

  std::vector<std::string> AddColumn(const TableDefinition& table, size_t column) const override {
    const ColumnDefinition& added = table.columns[column];
    bool constant = added.default_value.kind != DefaultValue::kCurrentDate &&
                    added.default_value.kind != DefaultValue::kCurrentTime &&
                    added.default_value.kind != DefaultValue::kCurrentTimestamp &&
                    added.default_value.kind != DefaultValue::kNextValue;
    if (added.not_null && (!constant || added.default_value.kind == DefaultValue::kNone ||
                           added.default_value.kind == DefaultValue::kNull)) {
      return {};  // the existing rows would break NOT NULL
    }
    // A default that is not a constant comes with RedefineTable afterwards.
    return {"ALTER TABLE " + Table(table.number) + " ADD COLUMN " + ColumnText(added, constant)};
  }

  std::vector<std::string> CreateIndex(const TableDefinition& table, size_t i) const override {
    const IndexDefinition& index = table.indexes[i];
    if (index.type == IndexType::kPrimary) return {};
    std::string name =
        "\"t_" + std::to_string(table.number) + "_" + std::to_string(index.id) + "\"";
    return {
        std::string(index.type == IndexType::kUnique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
        name + " ON " + Table(table.number) + "(" + Names(index.columns) + ")"};
  }

  std::string DropTable(DvNumber table) const override { return "DROP TABLE " + Table(table); }

 private:
  std::string Names(const std::vector<std::string>& names) const {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out += ", ";
      out += Identifier(names[i]);
    }
    return out;
  }

  std::string DefaultText(const DefaultValue& value) const {
    switch (value.kind) {
      case DefaultValue::kNull:
        return "NULL";
      case DefaultValue::kNumber:
        return value.literal;  // the parser took it as a number's digits
      case DefaultValue::kText:
        return QuoteText(value.literal);
      case DefaultValue::kBlob:
        return Hex(value.literal);
      case DefaultValue::kBoolean:
        return value.literal == "1" ? "1" : "0";
      case DefaultValue::kCurrentDate:
        return "(" + Clock(ClockValue::kDate) + ")";
      case DefaultValue::kCurrentTime:
        return "(" + Clock(ClockValue::kTime) + ")";
      case DefaultValue::kCurrentTimestamp:
        return "(" + Clock(ClockValue::kTimestamp) + ")";
      case DefaultValue::kNextValue:
        return "(" + NextValue(value.sequence) + ")";
      default:
        return std::string();
    }
  }

  std::string ColumnText(const ColumnDefinition& column, bool with_default) const {
    std::string text = Identifier(column.name) + " " + StorageType(column.kind);
    if (column.not_null) text += " NOT NULL";
    if (with_default && column.default_value.kind != DefaultValue::kNone) {
      text += " DEFAULT " + DefaultText(column.default_value);
    }
    if (NeedsCheck(column.kind)) {
      // The constraint is named after the column, so that a refusal names it.
      text += " CONSTRAINT " + Identifier(column.name) + " CHECK(dv_fits(" +
              std::to_string(column.kind) + ", " + std::to_string(column.length) + ", " +
              Identifier(column.name) + "))";
    }
    return text;
  }
};

}  // namespace

const SqlDialect& SqliteDialectInstance() {
  static const SqliteDialect dialect;
  return dialect;
}

bool SqliteTableNumber(const char* name, DvNumber* number) {
  if (name == nullptr || name[0] != 't' || name[1] != '_' || name[2] == '\0') return false;
  unsigned value = 0;
  for (const char* c = name + 2; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || value > 0xFFFF) return false;
    value = value * 10 + (*c - '0');
  }
  if (value > 0xFFFE) return false;
  *number = static_cast<DvNumber>(value);
  return true;
}

}  // namespace dv::kernel
