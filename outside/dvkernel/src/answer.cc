// The answer store of cursors.
#include "answer.h"

#include "common/letters.h"
#include "kernel_limits.h"

namespace dv::kernel {

Answer::Answer(std::vector<AnswerColumn> columns)
    : columns_(std::move(columns)), column_count_(columns_.size()) {}

int Answer::FindColumn(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (dv::EqualNoCase(columns_[i].name, name)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void Answer::SetColumn(size_t column, uint8_t kind, uint16_t length) {
  columns_[column].kind = kind;
  columns_[column].length = length;
  columns_[column].typed = true;
}

void Answer::Reserve(size_t values, size_t bytes) {
  ends_.reserve(values);
  data_.reserve(bytes);
}

void Answer::Trim() {
  // Growth leaves up to as much room again as is used: more than an eighth goes back.
  if (data_.capacity() > data_.size() + data_.size() / 8 + 4096) data_.shrink_to_fit();
  if (ends_.capacity() > ends_.size() + ends_.size() / 8 + 1024) ends_.shrink_to_fit();
}

uint64_t Answer::HeldBytes() const {
  uint64_t names = 0;
  for (const AnswerColumn& column : columns_) names += sizeof(column) + column.name.capacity();
  return sizeof(*this) + data_.capacity() + ends_.capacity() * sizeof(uint32_t) + names;
}

uint64_t Answer::DataBytes() const {
  return data_.size();
}

}  // namespace dv::kernel
