// SelectResult: the answer of a SELECT: the attribute descriptors and the records read from
// its cursor, from a given offset.
#pragma once

#include <cstdint>

#include "cgi/values/attribute_descriptor.h"
#include "cgi/values/result_row.h"
#include "cgi/values/row_arena.h"
#include "cgi/values/sql_statement_result.h"

namespace dv {

// Created empty when a SELECT has opened its cursor; the attribute callback fills the
// descriptors, the record count sets TotalCount and the reader appends one row per record.
// From then on it is read only. Owns its rows and descriptors; the variables GetValue
// hands out stay owned by their rows. The rows the reader makes (NewRow) and their
// variables lie in the answer's arena; rows made with new may be added too.
class SelectResult : public SqlStatementResult {
 public:
  SelectResult(const char* name, const char* statement, uint32_t offset);
  // Deletes the descriptors, then the rows.
  ~SelectResult() override;

  int Kind() const override;  // 1
  // Null when `record` is not below the number of rows, when there are no attributes, or
  // when no attribute has the name (compared without regard to case).
  Variable* GetValue(uint32_t record, const char* name) override;
  uint32_t GetRowCountIfAttribute(const char* name) const override;
  // "SELECT -- the name: ..." with the descriptors and the records, then the closing line.
  void Dump(RequestLog* log) override;
  // The virtual operations that follow the base ones.
  virtual uint32_t GetRowCount() const;
  // The first descriptor whose name equals `name` without regard to case, or null.
  virtual AttributeDescriptor* FindAttribute(const char* name) const;

  // A new empty row in the answer's arena, not yet among its rows; null when memory is
  // short. The caller adds it (AddRow) or gives it back (DiscardRow).
  ResultRow* NewRow();
  // Appends a row from NewRow: its index, or -1 when memory is short (the row is then
  // given back).
  int AddRow(ResultRow* row);
  // Destroys a row from NewRow that was not added; its storage stays with the arena.
  void DiscardRow(ResultRow* row);

  // The storage of the rows, their variables and their short texts.
  RowArena& arena() { return arena_; }
  ResultRowArray& rows() { return rows_; }
  AttributeDescriptorArray& attributes() { return attributes_; }
  uint32_t offset() const { return offset_; }
  uint32_t total_count() const { return total_count_; }
  void SetTotalCount(uint32_t count) { total_count_ = count; }

 private:
  // The position of the first descriptor named `name`, or -1.
  int AttributeIndex(const char* name) const;

  // Declared first, so that it goes after the rows it holds.
  RowArena arena_;
  ResultRowArray rows_;
  AttributeDescriptorArray attributes_;
  uint32_t offset_;
  uint32_t total_count_ = 0;
};

}  // namespace dv
