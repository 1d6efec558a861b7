// RowArena: blocks from the C heap, handed out in order, freed together.
#include "cgi/values/row_arena.h"

#include <cstdint>
#include <cstdlib>

namespace dv {
namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);

constexpr size_t RoundUp(size_t size) {
  return (size + kAlignment - 1) & ~(kAlignment - 1);
}

// The block header, rounded so that the first object is aligned.
constexpr size_t kHeaderBytes = RoundUp(sizeof(void*));

}  // namespace

RowArena::~RowArena() {
  while (last_ != nullptr) {
    Block* previous = last_->previous;
    std::free(last_);
    last_ = previous;
  }
}

bool RowArena::StartBlock(size_t size) {
  size_t bytes = next_block_;
  if (bytes < kHeaderBytes + size) bytes = kHeaderBytes + size;
  auto* block = static_cast<Block*>(std::malloc(bytes));
  if (block == nullptr) return false;
  block->previous = last_;
  last_ = block;
  next_ = reinterpret_cast<char*>(block) + kHeaderBytes;
  end_ = reinterpret_cast<char*>(block) + bytes;
  held_ += bytes;
  // Each block twice the last, up to the largest: a small answer stays small, a large one
  // takes few blocks.
  next_block_ = next_block_ < kRowArenaBlockMax / 2 ? next_block_ * 2 : kRowArenaBlockMax;
  return true;
}

void* RowArena::Allocate(size_t size, size_t alignment) {
  // No row or value is near the size limit; an alignment a block cannot give is refused.
  if (size > kRowArenaBlockMax || alignment == 0 || alignment > kAlignment ||
      (alignment & (alignment - 1)) != 0) {
    return nullptr;
  }
  if (size == 0) size = 1;
  // Objects of 8-byte alignment (variables, rows) are packed without padding to 16.
  const auto address = reinterpret_cast<uintptr_t>(next_);
  auto padding = static_cast<size_t>((alignment - address % alignment) % alignment);
  if (next_ == nullptr || static_cast<size_t>(end_ - next_) < padding + size) {
    if (!StartBlock(size)) return nullptr;
    padding = 0;  // a block starts aligned for any object
  }
  char* place = next_ + padding;
  next_ = place + size;
  return place;
}

}  // namespace dv
