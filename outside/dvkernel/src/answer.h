// The answer of a SELECT as a cursor holds it: every value of every record in one byte
// store, in the payload form of its column's kind, with one 32-bit end offset per value.
// No object is made per value or per record; records are read in any order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel_limits.h"
#include "sql_session.h"
#include "value_codec.h"

namespace dv::kernel {

class Answer {
 public:
  explicit Answer(std::vector<AnswerColumn> columns);
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;

  const std::vector<AnswerColumn>& columns() const { return columns_; }
  size_t column_count() const { return column_count_; }
  uint32_t records() const { return records_; }

  // The column of that name (without regard to case) as its number in the cursor (1..),
  // or 0.
  int FindColumn(std::string_view name) const;

  // The bytes of column `column` (0-based in columns()) of record `record` (both valid).
  std::string_view Value(uint32_t record, size_t column) const {
    size_t at = size_t{record} * column_count_ + column;
    uint32_t begin = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(data_.data() + begin, ends_[at] - begin);
  }

  // Building, record by record: each value is appended in column order, then the record
  // is ended. False when the answer would pass the kernel's limit.
  std::string* data() { return &data_; }
  // Inline: the answer's building ends every value with it.
  bool EndValue() {
    uint64_t held = data_.size() + (ends_.size() + 1) * sizeof(uint32_t);
    if (held > kMaxAnswerBytes) return false;
    ends_.push_back(static_cast<uint32_t>(data_.size()));
    return true;
  }
  void EndRecord() { ++records_; }

  // Sets the kind of an expression column once its values are known, converting the
  // stored values from their neutral form (see engine answers in sql_select.cc).
  void SetColumn(size_t column, uint8_t kind, uint16_t length);
  std::vector<uint32_t>* ends() { return &ends_; }

  // Room for `values` values of `bytes` bytes (the size of a like answer before).
  void Reserve(size_t values, size_t bytes);
  // Gives back room the answer does not use, when that is much.
  void Trim();

  uint64_t HeldBytes() const;  // everything the store holds
  uint64_t DataBytes() const;  // the values' bytes

 private:
  std::vector<AnswerColumn> columns_;
  size_t column_count_;  // columns_.size(), which every value's place needs
  std::vector<uint32_t> ends_;
  std::string data_;
  uint32_t records_ = 0;
};

}  // namespace dv::kernel
