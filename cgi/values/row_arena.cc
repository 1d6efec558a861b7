// RowArena: blocks from the C heap, handed out in order, freed together.
#include "cgi/values/row_arena.h"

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

void* RowArena::Allocate(size_t size) {
  if (size > kRowArenaBlockMax) return nullptr;  // no row or value is near this size
  size = RoundUp(size == 0 ? 1 : size);
  if (static_cast<size_t>(end_ - next_) < size && !StartBlock(size)) return nullptr;
  void* place = next_;
  next_ += size;
  return place;
}

}  // namespace dv
