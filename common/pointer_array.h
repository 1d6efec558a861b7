// PointerArray: the growable array of pointers behind every list of dvcgi and dvcedit, and
// the derived arrays that differ only in how they destroy an element.
//
// The layout is an interface: the run-time support library (dvinet) calls the virtual
// operations of the variables array that dvcgi hands it, so the fields and the order of the
// virtual operations below must stay as they are. Add new operations as non-virtual members.
//
// Ownership: an array owns its elements unless its no-delete flag is set; removing or
// clearing then destroys them with the array's DeleteElement. Storage comes zero-filled from
// the C heap. Operations never throw: a failed allocation answers -1 and sets the
// allocation-failed flag, which the owner reads with TakeAllocationFailure.
#pragma once

#include <cstdint>

#include "common/limits.h"

namespace dv {

class PointerArray {
 public:
  // Allocates room for `initial_capacity` elements (a negative value counts as 0). A
  // `growth_step` below 1 counts as 1, so that a full array can always grow. When the
  // storage cannot be allocated the array is empty, has the allocation-failed flag set and
  // no storage; the next Add or InsertAt tries again.
  explicit PointerArray(int initial_capacity = kArrayInitialCapacity,
                        int growth_step = kArrayGrowthStep);

  // Frees the storage. It destroys no element: a derived array that owns its elements
  // calls Clear in its own destructor, while its DeleteElement is still the one in force.
  virtual ~PointerArray();

  PointerArray(const PointerArray&) = delete;
  PointerArray& operator=(const PointerArray&) = delete;

  // Stores `element` at the end. Answers its index, or -1 (flag set, array unchanged) when
  // the storage could not grow.
  virtual int Add(void* element);

  // Stores `element` at `index`, moving the later elements up. An index beyond the count,
  // or a negative one, appends. Answers the index used, or -1 as for Add.
  virtual int InsertAt(int index, void* element);

  // Removes the first occurrence of `element` without destroying it: 1, or 0 when absent.
  virtual int Detach(void* element);

  // Removes the first occurrence of `element` and destroys it (a null element is removed,
  // nothing destroyed): 1, or 0 when absent. This class owns no element type and destroys
  // nothing; the derived arrays below say how they destroy.
  virtual int DeleteElement(void* element);

  // Detach when the no-delete flag is set, else DeleteElement.
  virtual int Erase(void* element);

  // Drops every element without destroying it and starts over with a fresh zero-filled
  // storage of the initial capacity. When that cannot be allocated the array is empty with
  // no storage and the allocation-failed flag is set.
  virtual void ResetStorage();

  // Destroys every element (front first, through DeleteElement), then ResetStorage, in
  // time linear in the count. Each DeleteElement call sees its element as the array's only
  // one, and must not add to the array.
  virtual void DeleteAll();

  // ResetStorage when the no-delete flag is set, else DeleteAll.
  virtual void Clear();

  // Index of the first occurrence of `element`, or -1.
  virtual int IndexOf(const void* element) const;

  // Number of elements. Defined here so that the typed arrays below read it without a call.
  virtual int Count() const { return count_; }

  // Stores `value` in the no-delete flag; nonzero: removing and clearing destroy nothing.
  virtual void SetNoDelete(int value);

  // Answers 1 when an allocation failed since the last call (then clears the flag), else 0.
  virtual int TakeAllocationFailure();

  // The element at `index`, or null when the index, taken as unsigned, is not below the
  // count (so GetAt(-1) is null). The pointer stays the array's when it owns its elements.
  virtual void* GetAt(int index) const {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(count_)) return nullptr;
    return storage_[index];
  }

  // Add, answering the array itself; a failure shows in TakeAllocationFailure.
  virtual PointerArray& Append(void* element);

  // Number of elements the storage holds before it must grow.
  int Capacity() const { return capacity_; }
  // Makes the storage hold at least `capacity` elements at once, for an owner whose count
  // is not bounded in advance (growing by the fixed step alone copies the storage once per
  // step, quadratic in the count). 1, or 0 (flag set, nothing changed) when memory is short.
  int Reserve(int capacity);

 protected:
  // Removes the first occurrence of `element` from the elements in use: 1, or 0 when
  // absent. Destroys nothing; the derived DeleteElement operations build on it.
  int RemoveFirst(const void* element);
  // Sets the allocation-failed flag for an allocation a derived array made itself.
  void NoteAllocationFailure() { allocation_failed_ = 1; }

 private:
  // Makes room for one more element; 0 (flag set, nothing changed) when memory is short.
  int Grow();
  // Allocates a zero-filled storage of the initial capacity (none for capacity 0).
  void AllocateInitial();

  void** storage_ = nullptr;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  int32_t initial_capacity_ = 0;
  int32_t growth_step_ = 1;
  int32_t no_delete_ = 0;
  int32_t allocation_failed_ = 0;
};

// An array of objects of class T, destroyed with `delete` (T has a virtual destructor or is
// a record without one). Later modules name their arrays from it, for example
//   using VariableArray = ObjectArray<Variable>;
// A subclass that overrides DeleteElement must call Clear in its own destructor.
template <class T>
class ObjectArray : public PointerArray {
 public:
  explicit ObjectArray(int initial_capacity = kArrayInitialCapacity,
                       int growth_step = kArrayGrowthStep)
      : PointerArray(initial_capacity, growth_step) {}
  ~ObjectArray() override { Clear(); }

  // Final here, so that a call through a typed array is inlined: lists are read far more
  // often than they change (a citation reads four of them).
  int Count() const final { return PointerArray::Count(); }
  void* GetAt(int index) const final { return PointerArray::GetAt(index); }

  int DeleteElement(void* element) override {
    if (RemoveFirst(element) == 0) return 0;
    delete static_cast<T*>(element);
    return 1;
  }

  // The element at `index`, or null as for GetAt.
  T* At(int index) const { return static_cast<T*>(GetAt(index)); }
  // The last element, or null when the array is empty.
  T* Last() const { return At(Count() - 1); }
};

// An array of blocks from the C heap (malloc, calloc, DuplicateString), destroyed with free:
// plain records such as detail frames and IPv4 addresses.
class PlainArray : public PointerArray {
 public:
  explicit PlainArray(int initial_capacity = kArrayInitialCapacity,
                      int growth_step = kArrayGrowthStep)
      : PointerArray(initial_capacity, growth_step) {}
  ~PlainArray() override;

  int DeleteElement(void* element) override;

  // Removes the first occurrence of `element` and frees it with std::free: 1, or 0 when
  // absent.
  int DeleteElementPlain(void* element);
};

// An array of NUL-terminated strings from the C heap, freed with free.
class StringArray : public PlainArray {
 public:
  explicit StringArray(int initial_capacity = kArrayInitialCapacity,
                       int growth_step = kArrayGrowthStep)
      : PlainArray(initial_capacity, growth_step) {}

  // Adds a copy of `text` (DuplicateString): its index, or -1 when the copy or the growth
  // failed (nothing is kept then; the allocation-failed flag is set). A null text is
  // refused with -1.
  int AddCopy(const char* text);

  // The string at `index`, or null as for GetAt.
  char* At(int index) const { return static_cast<char*>(GetAt(index)); }
};

}  // namespace dv
