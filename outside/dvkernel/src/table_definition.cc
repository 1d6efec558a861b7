// Table definitions and their stored form: one line per column, index and foreign key,
// fields separated by tabs, texts escaped so that no tab or line break occurs inside one.
#include "table_definition.h"

#include <cstdlib>

#include "common/letters.h"
#include "value_codec.h"

namespace dv::kernel {
namespace {

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char c = text[++i];
      out.push_back(c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c);
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ',';
    std::string escaped = Escape(names[i]);
    for (char c : escaped) {
      if (c == ',') {
        out += "\\,";
      } else {
        out.push_back(c);
      }
    }
  }
  return out;
}

std::vector<std::string> SplitNames(std::string_view text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
      current.push_back(',');
      ++i;
    } else if (text[i] == ',') {
      names.push_back(Unescape(current));
      current.clear();
    } else {
      current.push_back(text[i]);
      if (text[i] == '\\' && i + 1 < text.size()) current.push_back(text[++i]);
    }
  }
  names.push_back(Unescape(current));
  return names;
}

long Number(std::string_view text) {
  return std::strtol(std::string(text).c_str(), nullptr, 10);
}

struct KindName {
  uint8_t kind;
  const char* name;
};

constexpr KindName kKindNames[] = {
    {kKindBoolean, "BOOLEAN"},     {kKindChar, "CHAR"},     {kKindShort, "SHORT"},
    {kKindInteger, "INTEGER"},     {kKindMoney, "MONEY"},   {kKindReal, "REAL"},
    {kKindString, "CHAR"},         {kKindCSString, "CHAR"}, {kKindCSIString, "CHAR"},
    {kKindBinary, "BINARY"},       {kKindDate, "DATE"},     {kKindTime, "TIME"},
    {kKindTimestamp, "TIMESTAMP"}, {kKindText, "TEXT"},     {kKindNospec, "NOSPEC"},
    {kKindTinyInt, "TINYINT"},     {kKindBigInt, "BIGINT"},
};

}  // namespace

int TableDefinition::FindColumn(std::string_view column) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (dv::EqualNoCase(columns[i].name, column)) return static_cast<int>(i);
  }
  return -1;
}

std::string SerializeTableDefinition(const TableDefinition& table) {
  std::string out = "table\t" + Escape(table.name) + "\n";
  for (const ColumnDefinition& column : table.columns) {
    const DefaultValue& value = column.default_value;
    out += "column\t" + Escape(column.name) + "\t" + std::to_string(column.kind) + "\t" +
           std::to_string(column.length) + "\t" + (column.not_null ? "1" : "0") + "\t" +
           std::to_string(static_cast<int>(value.kind)) + "\t" + Escape(value.literal) + "\t" +
           std::to_string(value.sequence) + "\t" + Escape(value.text) + "\n";
  }
  for (const IndexDefinition& index : table.indexes) {
    out += "index\t" + std::to_string(static_cast<int>(index.type)) + "\t" + Escape(index.name) +
           "\t" + JoinNames(index.columns) + "\t" + Escape(index.by) + "\t" +
           std::to_string(index.id) + "\n";
  }
  for (const ForeignKeyDefinition& key : table.foreign_keys) {
    out += "foreign\t" + Escape(key.name) + "\t" + JoinNames(key.columns) + "\t" +
           std::to_string(key.parent) + "\t" + JoinNames(key.parent_columns) + "\t" +
           std::to_string(static_cast<int>(key.on_update)) + "\t" +
           std::to_string(static_cast<int>(key.on_delete)) + "\n";
  }
  return out;
}

bool ParseTableDefinition(std::string_view text, TableDefinition* table) {
  DvNumber number = table->number;
  *table = TableDefinition();
  table->number = number;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::string_view> fields = SplitFields(text.substr(start, end - start));
    start = end + 1;
    if (fields[0] == "table" && fields.size() == 2) {
      table->name = Unescape(fields[1]);
    } else if (fields[0] == "column" && fields.size() == 9) {
      ColumnDefinition column;
      column.name = Unescape(fields[1]);
      column.kind = static_cast<uint8_t>(Number(fields[2]));
      column.length = static_cast<uint32_t>(Number(fields[3]));
      column.not_null = fields[4] == "1";
      long kind = Number(fields[5]);
      if (kind < DefaultValue::kNone || kind > DefaultValue::kNextValue) return false;
      column.default_value.kind = static_cast<DefaultValue::Kind>(kind);
      column.default_value.literal = Unescape(fields[6]);
      column.default_value.sequence = static_cast<DvNumber>(Number(fields[7]));
      column.default_value.text = Unescape(fields[8]);
      table->columns.push_back(std::move(column));
    } else if (fields[0] == "index" && fields.size() == 6) {
      IndexDefinition index;
      long type = Number(fields[1]);
      if (type < 0 || type > 2) return false;
      index.type = static_cast<IndexType>(type);
      index.name = Unescape(fields[2]);
      index.columns = SplitNames(fields[3]);
      index.by = Unescape(fields[4]);
      index.id = static_cast<uint32_t>(Number(fields[5]));
      table->indexes.push_back(std::move(index));
    } else if (fields[0] == "foreign" && fields.size() == 7) {
      ForeignKeyDefinition key;
      key.name = Unescape(fields[1]);
      key.columns = SplitNames(fields[2]);
      key.parent = static_cast<DvNumber>(Number(fields[3]));
      key.parent_columns = SplitNames(fields[4]);
      key.on_update = static_cast<ReferenceAction>(Number(fields[5]) % 5);
      key.on_delete = static_cast<ReferenceAction>(Number(fields[6]) % 5);
      table->foreign_keys.push_back(std::move(key));
    } else if (!(fields.size() == 1 && fields[0].empty())) {
      return false;
    }
  }
  return !table->name.empty();
}

std::string KindTypeName(uint8_t kind, uint32_t length) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind != kind) continue;
    std::string name = entry.name;
    if (IsStringKind(kind) || kind == kKindBinary) name += "(" + std::to_string(length) + ")";
    return name;
  }
  return "NOSPEC";
}

}  // namespace dv::kernel
