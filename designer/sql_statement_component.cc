// The SQL statement component: its text, list row, variable following, and the services
// that learn its result columns through the SQL cursor seam.
#include "designer/sql_statement_component.h"

#include <new>
#include <vector>

#include "common/letters.h"
#include "designer/connector.h"
#include "designer/connector_windows.h"
#include "designer/designer_limits.h"
#include "designer/expression_types.h"
#include "designer/sql_cursors.h"
#include "designer/variable_references.h"

namespace dv {
namespace {

bool IsLeadingSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

std::string_view SkipLeading(std::string_view text) {
  while (!text.empty() && IsLeadingSpace(text.front())) text.remove_prefix(1);
  return text;
}

bool ConsumeWord(std::string_view* text, std::string_view word) {
  int covered = PrefixLengthNoCase(*text, word);
  if (covered < 0) return false;
  text->remove_prefix(static_cast<size_t>(covered));
  return true;
}

bool IsTableNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsTableNameChar(char c) {
  return IsTableNameStart(c) || (c >= '0' && c <= '9');
}

// Collects the names of an attribute enumeration into a list.
int CollectResultColumn(const char* name, void* context) {
  return static_cast<NameListBuilder*>(context)->Add(name) ? 1 : 0;
}

// The first sample value of `values` named `name` (without regard to case), or null.
SampleValue* FindSample(const SampleValueArray& values, std::string_view name) {
  for (int i = 0; i < values.Count(); ++i) {
    SampleValue* value = values.At(i);
    if (value != nullptr && value->name && EqualNoCase(*value->name, name)) return value;
  }
  return nullptr;
}

}  // namespace

bool SQLStatementComponent::WriteText(ProcessHeapText* out) const {
  bool ok = out->Append("SQLStatement:");
  if (ok && result_name) {
    ok = out->Append(" ") && out->Append(*result_name);
    if (ok && range_start) {
      ok = out->Append("[") && out->Append(*range_start) &&
           (!range_count || (out->Append("+") && out->Append(*range_count))) && out->Append("]");
    } else if (ok && date_attribute && time_attribute) {
      ok = out->Append("(`") && out->Append(*date_attribute) && out->Append("`,`") &&
           out->Append(*time_attribute) && out->Append("`)");
    }
  }
  ok = ok && out->Append("\r\n");
  if (ok && text && !text->empty()) ok = AppendPrefixedLines(out, "+ ", *text);
  return ok;
}

std::string SQLStatementComponent::ListContent(bool list_box) const {
  if (result_name) return *result_name;
  if (!text) return "<prázdný>";
  std::string_view body(*text);
  while (!body.empty() && (body.front() == ' ' || body.front() == '\t')) body.remove_prefix(1);
  std::string line(body.substr(0, body.find('\n')));
  if (list_box && line.size() > kListBoxLineMax) line.resize(CutUtf8(line, kListBoxLineMax));
  return line;
}

void SQLStatementComponent::RenameVariable(std::string_view old_name, std::string_view new_name) {
  if (text) RenameVariableReferences(&*text, old_name, new_name);
}

void SQLStatementComponent::RemoveVariable(std::string_view name, int) {
  if (text) RemoveVariableReferences(&*text, name);
}

ConnectorComponent* SQLStatementComponent::Clone() const {
  return new (std::nothrow) SQLStatementComponent(*this);
}

bool SQLStatementComponent::IsSelectStatement() const {
  if (!text) return false;
  std::string_view rest = SkipLeading(*text);
  return ConsumeWord(&rest, "SELECT");
}

bool SQLStatementComponent::GetInsertTable(std::string* table) const {
  if (!date_attribute || !time_attribute) return false;
  return IsInsertIntoTable(table);
}

bool SQLStatementComponent::IsInsertIntoTable(std::string* table) const {
  if (!text) return false;
  std::string_view rest = SkipLeading(*text);
  if (!ConsumeWord(&rest, "INSERT")) return false;
  rest = SkipLeading(rest);
  if (!ConsumeWord(&rest, "INTO")) return false;
  rest = SkipLeading(rest);
  std::string_view name;
  if (!rest.empty() && rest.front() == '`') {
    size_t close = rest.find('`', 1);
    if (close == std::string_view::npos || close == 1) return false;
    name = rest.substr(1, close - 1);
  } else {
    if (rest.empty() || !IsTableNameStart(rest.front())) return false;
    size_t end = 1;
    while (end < rest.size() && IsTableNameChar(rest[end])) ++end;
    name = rest.substr(0, end);
  }
  if (table != nullptr) table->assign(name);
  return true;
}

OptionalText SQLStatementComponent::GetTestSql(void* owner, Connector& connector) const {
  std::string table;
  if (GetInsertTable(&table)) return "SELECT * FROM `" + table + "`";
  std::string source = text.value_or("");
  // The sample value of every name referenced, in order of appearance, once per name.
  SampleValueArray samples;
  bool incomplete = false;
  bool any = false;
  ForEachReference(source, [&](size_t line_offset, const CitationSpan& span) {
    any = true;
    std::string_view name =
        std::string_view(source).substr(line_offset + span.name_start, span.name_length);
    if (FindSample(samples, name) == nullptr) {
      SampleValue* known = FindSample(connector.sample_values(), name);
      auto* copy = known != nullptr
                       ? new (std::nothrow) SampleValue(std::string(name), known->value)
                       : new (std::nothrow) SampleValue(std::string(name), std::string());
      if (copy != nullptr && samples.Add(copy) < 0) delete copy;
      if (known == nullptr || !known->value) incomplete = true;
    }
    return span.start + span.length;
  });
  if (!any) return source;
  if (incomplete && Windows().ShowSampleValuesDialog(owner, connector, samples) != kWindowOk) {
    return std::nullopt;
  }
  // The text with every reference replaced by its value (right to left keeps offsets valid).
  struct Replacement {
    size_t start;
    size_t length;
    std::string value;
  };
  std::vector<Replacement> replacements;
  ForEachReference(source, [&](size_t line_offset, const CitationSpan& span) {
    std::string_view name =
        std::string_view(source).substr(line_offset + span.name_start, span.name_length);
    SampleValue* sample = FindSample(samples, name);
    replacements.push_back({line_offset + span.start, span.length,
                            sample != nullptr ? sample->value.value_or("") : ""});
    return span.start + span.length;
  });
  std::string result = source;
  for (auto it = replacements.rbegin(); it != replacements.rend(); ++it) {
    result.replace(it->start, it->length, it->value);
  }
  // The values go back to the connector.
  for (int i = 0; i < samples.Count(); ++i) {
    SampleValue* typed = samples.At(i);
    SampleValue* known = FindSample(connector.sample_values(), *typed->name);
    if (known == nullptr) {
      auto* added = new (std::nothrow) SampleValue(*typed);
      if (added != nullptr && connector.sample_values().Add(added) < 0) delete added;
      connector.SetModified();
    } else if (known->value != typed->value) {
      known->value = typed->value;
      connector.SetModified();
    }
  }
  return result;
}

char* SQLStatementComponent::GetResultColumns(Connector& connector, void* owner) const {
  if (!IsSelectStatement() && !GetInsertTable(nullptr)) return nullptr;
  OptionalText sql = GetTestSql(owner, connector);
  if (!sql) return nullptr;
  SqlCursorService& cursors = SqlCursors();
  DvNumber cursor = DV_NO_NUMBER;
  if (cursors.CursorOpen(connector.connection(), sql->c_str(), &cursor) != 0) return nullptr;
  NameListBuilder list;
  int enumerated =
      cursors.AttributesEnumerate(connector.connection(), cursor, CollectResultColumn, &list);
  cursors.CursorClose(connector.connection(), cursor);
  if (enumerated == 0) return nullptr;
  return list.Release();
}

int SQLStatementComponent::GetColumnType(void* owner, Connector& connector,
                                         const char* column) const {
  if (column == nullptr || (!IsSelectStatement() && !GetInsertTable(nullptr))) return kTypeError;
  OptionalText sql = GetTestSql(owner, connector);
  if (!sql) return kTypeError;
  SqlCursorService& cursors = SqlCursors();
  DvNumber cursor = DV_NO_NUMBER;
  if (cursors.CursorOpen(connector.connection(), sql->c_str(), &cursor) != 0) return kTypeError;
  int kind = 0;
  int exists = cursors.AttributeInfoGet(connector.connection(), cursor, column, &kind);
  cursors.CursorClose(connector.connection(), cursor);
  return exists != 0 ? TranslatorTypeOfValueKind(kind) : kTypeError;
}

}  // namespace dv
