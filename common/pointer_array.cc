// PointerArray: growth, insertion and removal over a zero-filled pointer storage, and the
// destroying operations of the plain and string arrays.
#include "common/pointer_array.h"

#include <cstdlib>
#include <cstring>

#include "common/test_alloc.h"
#include "common/text_helpers.h"

namespace dv {

PointerArray::PointerArray(int initial_capacity, int growth_step)
    : initial_capacity_(initial_capacity > 0 ? initial_capacity : 0),
      growth_step_(growth_step > 0 ? growth_step : 1) {
  AllocateInitial();
}

PointerArray::~PointerArray() {
  std::free(storage_);
}

void PointerArray::AllocateInitial() {
  storage_ = nullptr;
  capacity_ = 0;
  count_ = 0;
  if (initial_capacity_ == 0) return;
  storage_ = static_cast<void**>(HeapAllocZeroed(initial_capacity_, sizeof(void*)));
  if (storage_ == nullptr) {
    allocation_failed_ = 1;
    return;
  }
  capacity_ = initial_capacity_;
}

int PointerArray::Grow() {
  // Without storage (a failed construction or reset) the first block is the initial
  // capacity again; otherwise the storage grows by one step.
  int64_t wanted = int64_t{capacity_} + growth_step_;
  if (storage_ == nullptr && initial_capacity_ > wanted) wanted = initial_capacity_;
  if (wanted > INT32_MAX) {
    allocation_failed_ = 1;
    return 0;
  }
  return Reserve(static_cast<int>(wanted));
}

int PointerArray::Reserve(int capacity) {
  // Without storage (a failed construction or reset) the capacity is 0.
  if (capacity <= capacity_) return 1;
  auto* grown = static_cast<void**>(HeapAllocZeroed(static_cast<size_t>(capacity), sizeof(void*)));
  if (grown == nullptr) {
    allocation_failed_ = 1;
    return 0;
  }
  if (count_ > 0) std::memcpy(grown, storage_, sizeof(void*) * static_cast<size_t>(count_));
  std::free(storage_);
  storage_ = grown;
  capacity_ = capacity;
  return 1;
}

int PointerArray::Add(void* element) {
  if ((storage_ == nullptr || count_ >= capacity_) && Grow() == 0) return -1;
  storage_[count_] = element;
  return count_++;
}

int PointerArray::InsertAt(int index, void* element) {
  if (index < 0 || index > count_) index = count_;
  if ((storage_ == nullptr || count_ >= capacity_) && Grow() == 0) return -1;
  std::memmove(storage_ + index + 1, storage_ + index,
               sizeof(void*) * static_cast<size_t>(count_ - index));
  storage_[index] = element;
  ++count_;
  return index;
}

int PointerArray::RemoveFirst(const void* element) {
  // Only the slots in use are searched: the zero-filled rest must never match null.
  int index = IndexOf(element);
  if (index < 0) return 0;
  std::memmove(storage_ + index, storage_ + index + 1,
               sizeof(void*) * static_cast<size_t>(count_ - index - 1));
  --count_;
  storage_[count_] = nullptr;
  return 1;
}

int PointerArray::Detach(void* element) {
  return RemoveFirst(element);
}

int PointerArray::DeleteElement(void* element) {
  return RemoveFirst(element);
}

int PointerArray::Erase(void* element) {
  return no_delete_ ? Detach(element) : DeleteElement(element);
}

void PointerArray::ResetStorage() {
  std::free(storage_);
  AllocateInitial();
}

void PointerArray::DeleteAll() {
  // Front first, each element shown to DeleteElement as the only one of the array: its
  // removal then moves nothing, where removing the front of the whole array would move
  // the rest down once per element (quadratic in the count).
  void** all = storage_;
  const int32_t count = count_;
  const int32_t capacity = capacity_;
  for (int32_t i = 0; i < count; ++i) {
    storage_ = all + i;
    count_ = 1;
    capacity_ = 1;
    void* element = all[i];
    // A DeleteElement that failed to remove its element must not stall the loop.
    if (DeleteElement(element) == 0) RemoveFirst(element);
  }
  storage_ = all;
  count_ = 0;
  capacity_ = capacity;
  ResetStorage();
}

void PointerArray::Clear() {
  if (no_delete_) {
    ResetStorage();
  } else {
    DeleteAll();
  }
}

int PointerArray::IndexOf(const void* element) const {
  for (int i = 0; i < count_; ++i) {
    if (storage_[i] == element) return i;
  }
  return -1;
}

void PointerArray::SetNoDelete(int value) {
  no_delete_ = value;
}

int PointerArray::TakeAllocationFailure() {
  int failed = allocation_failed_ ? 1 : 0;
  allocation_failed_ = 0;
  return failed;
}

PointerArray& PointerArray::Append(void* element) {
  Add(element);
  return *this;
}

PlainArray::~PlainArray() {
  Clear();
}

int PlainArray::DeleteElement(void* element) {
  return DeleteElementPlain(element);
}

int PlainArray::DeleteElementPlain(void* element) {
  if (RemoveFirst(element) == 0) return 0;
  std::free(element);
  return 1;
}

int StringArray::AddCopy(const char* text) {
  if (text == nullptr) return -1;
  char* copy = DuplicateString(text);
  if (copy == nullptr) {
    NoteAllocationFailure();
    return -1;
  }
  int index = Add(copy);
  if (index < 0) std::free(copy);
  return index;
}

}  // namespace dv
