// RowArena: the storage of the rows of one SELECT answer and of their variables, carved
// from a few large blocks and given back all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "cgi/values/values_limits.h"

namespace dv {

// An answer of many thousand rows would otherwise make a heap block per row and per value:
// the allocator's time, a header per block, and pages touched by nothing but headers. The
// arena hands out storage in order from blocks that grow from kRowArenaFirstBlock to
// kRowArenaBlockMax bytes, and frees the blocks when it is destroyed. It destroys no object:
// whoever makes an object in it runs its destructor (ResultRow, SelectResult). Used on one
// thread.
class RowArena {
 public:
  RowArena() = default;
  // Frees every block; the objects made in them must have been destroyed.
  ~RowArena();
  RowArena(const RowArena&) = delete;
  RowArena& operator=(const RowArena&) = delete;

  // `size` bytes aligned to `alignment` (a power of two, at most that of any object), valid
  // as long as the arena; null when memory is short.
  void* Allocate(size_t size, size_t alignment = alignof(std::max_align_t));

  // A new T made from `arguments` in the arena, or null when memory is short. The caller
  // runs ~T (not delete).
  template <class T, class... Arguments>
  T* New(Arguments&&... arguments) {
    static_assert(alignof(T) <= alignof(std::max_align_t) && sizeof(T) <= kRowArenaBlockMax,
                  "an object the arena's blocks cannot hold");
    // Most objects fit in the current block: taken inline, with no call per row and value.
    void* place = TakeFromBlock(sizeof(T), alignof(T));
    if (place == nullptr) place = Allocate(sizeof(T), alignof(T));
    return place != nullptr ? new (place) T(std::forward<Arguments>(arguments)...) : nullptr;
  }

  // Uninitialised room for `count` objects of type T side by side, or null when memory is
  // short; the caller makes and destroys each object in place.
  template <class T>
  T* NewArray(int count) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "an object the blocks cannot align");
    if (count <= 0 || static_cast<size_t>(count) > kRowArenaBlockMax / sizeof(T)) return nullptr;
    const size_t size = sizeof(T) * static_cast<size_t>(count);
    void* place = TakeFromBlock(size, alignof(T));
    if (place == nullptr) place = Allocate(size, alignof(T));
    return static_cast<T*>(place);
  }

  // Bytes of the blocks held (for the benchmarks and tests).
  size_t HeldBytes() const { return held_; }

 private:
  struct Block {
    Block* previous;
  };
  // `size` bytes (at least 1) aligned to `alignment` (a power of two) from the current
  // block, or null when it has no room (or there is no block yet).
  void* TakeFromBlock(size_t size, size_t alignment) {
    const auto start = (reinterpret_cast<uintptr_t>(next_) + alignment - 1) & ~(alignment - 1);
    if (next_ == nullptr || start + size > reinterpret_cast<uintptr_t>(end_)) return nullptr;
    next_ = reinterpret_cast<char*>(start + size);
    return reinterpret_cast<char*>(start);
  }
  // Starts a block with room for at least `size` bytes; false when memory is short.
  bool StartBlock(size_t size);

  Block* last_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t next_block_ = kRowArenaFirstBlock;
  size_t held_ = 0;
};

}  // namespace dv
