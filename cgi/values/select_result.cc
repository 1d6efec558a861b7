// SelectResult: lookups by record and attribute name in a SELECT answer, and its dump.
#include "cgi/values/select_result.h"

#include "cgi/diag/request_log.h"
#include "cgi/values/values_limits.h"
#include "common/letters.h"

namespace dv {

SelectResult::SelectResult(const char* name, const char* statement, uint32_t offset)
    : SqlStatementResult(name, statement),
      rows_(kValuesArrayInitial, kValuesArrayGrowth),
      attributes_(kValuesArrayInitial, kValuesArrayGrowth),
      offset_(offset) {}

SelectResult::~SelectResult() {
  // The rows' variables bear the attributes' names: the rows go first.
  for (int i = 0; i < rows_.Count(); ++i) {
    ResultRow* row = rows_.At(i);
    if (row != nullptr && row->in_arena()) {
      row->~ResultRow();
    } else {
      delete row;
    }
  }
  rows_.ResetStorage();
  attributes_.DeleteAll();
}

ResultRow* SelectResult::NewRow() {
  // Each row holds one variable per attribute: its array is made to that size at once.
  const int capacity = attributes_.Count() > 0 ? attributes_.Count() : kValuesArrayInitial;
  return arena_.New<ResultRow>(&arena_, capacity);
}

int SelectResult::AddRow(ResultRow* row) {
  int index = rows_.Add(row);
  if (index < 0) DiscardRow(row);
  return index;
}

void SelectResult::DiscardRow(ResultRow* row) {
  if (row != nullptr) row->~ResultRow();
}

int SelectResult::Kind() const {
  return 1;
}

int SelectResult::AttributeIndex(const char* name) const {
  if (name == nullptr) return -1;
  for (int i = 0; i < attributes_.Count(); ++i) {
    AttributeDescriptor* attribute = attributes_.At(i);
    if (attribute != nullptr && attribute->name() != nullptr &&
        EqualNoCase(attribute->name(), name))
      return i;
  }
  return -1;
}

Variable* SelectResult::GetValue(uint32_t record, const char* name) {
  if (record >= static_cast<uint32_t>(rows_.Count()) || attributes_.Count() == 0) return nullptr;
  int index = AttributeIndex(name);
  if (index < 0) return nullptr;
  ResultRow* row = rows_.At(static_cast<int>(record));
  return row != nullptr ? row->At(index) : nullptr;
}

uint32_t SelectResult::GetRowCountIfAttribute(const char* name) const {
  return AttributeIndex(name) >= 0 ? GetRowCount() : 0;
}

uint32_t SelectResult::GetRowCount() const {
  return static_cast<uint32_t>(rows_.Count());
}

AttributeDescriptor* SelectResult::FindAttribute(const char* name) const {
  int index = AttributeIndex(name);
  return index >= 0 ? attributes_.At(index) : nullptr;
}

void SelectResult::Dump(RequestLog* log) {
  if (log == nullptr) return;
  log->InfoF("SELECT -- the name: %s (%s) Offset=%lu TotalCount=%lu\n", name(), statement(),
             static_cast<unsigned long>(offset_), static_cast<unsigned long>(total_count_));
  log->Info("the attributes list:\n");
  for (int i = 0; i < attributes_.Count(); ++i) {
    if (attributes_.At(i) != nullptr) attributes_.At(i)->Dump(log);
  }
  log->Info("the records:\n");
  for (int i = 0; i < rows_.Count(); ++i) {
    log->InfoF("    the record number %d:\n", i);
    if (rows_.At(i) != nullptr) rows_.At(i)->Dump(log);
  }
  log->InfoF("the end of SELECT -- the name: %s (%s)\n", name(), statement());
}

}  // namespace dv
