// Tests of PointerArray and its derived arrays: growth, insertion, removal, ownership and
// the allocation-failed flag, including the layout that the run-time library relies on.
#include "common/pointer_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/test_alloc.h"

namespace dv {
namespace {

// An element that counts its destructions.
struct Probe {
  explicit Probe(int* deaths) : deaths(deaths) {}
  virtual ~Probe() { ++*deaths; }
  int* deaths;
};
using ProbeArray = ObjectArray<Probe>;

// Disarms any injected allocation failure a test left behind.
class PointerArrayTest : public ::testing::Test {
 protected:
  void TearDown() override { FailNthAllocation(0); }
  int slot_[128] = {};
  void* Item(int i) { return &slot_[i]; }
};

TEST_F(PointerArrayTest, HoldsTenThenGrowsByTheStep) {
  PointerArray array(10, 10);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(array.Add(Item(i)), i);
  EXPECT_EQ(array.Capacity(), 10);
  EXPECT_EQ(array.Add(Item(10)), 10);
  EXPECT_EQ(array.Capacity(), 20);
  EXPECT_EQ(array.Count(), 11);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(array.GetAt(i), Item(i));
  EXPECT_EQ(array.TakeAllocationFailure(), 0);
}

TEST_F(PointerArrayTest, InsertAtPlacesShiftsAndClampsStrayIndexes) {
  struct Case {
    int index;
    int expected_index;
    const char* expected_order;  // digits: slots of the elements after the insertion
  };
  const Case cases[] = {
      {0, 0, "9012"},          // at the front
      {1, 1, "0912"},          // inside
      {3, 3, "0129"},          // at the count: appends
      {7, 3, "0129"},          // beyond the count: appends
      {-1, 3, "0129"},         // negative: appends
      {INT32_MIN, 3, "0129"},  // negative: appends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    PointerArray array(3, 1);  // full before the insertion: it must grow first
    for (int i = 0; i < 3; ++i) array.Add(Item(i));
    EXPECT_EQ(array.InsertAt(c.index, Item(9)), c.expected_index);
    ASSERT_EQ(array.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(array.GetAt(i), Item(c.expected_order[i] - '0'));
  }
}

TEST_F(PointerArrayTest, InsertAtOnAnEmptyArray) {
  PointerArray array(0, 2);
  EXPECT_EQ(array.InsertAt(5, Item(1)), 0);
  EXPECT_EQ(array.InsertAt(0, Item(0)), 0);
  EXPECT_EQ(array.GetAt(0), Item(0));
  EXPECT_EQ(array.GetAt(1), Item(1));
}

TEST_F(PointerArrayTest, GetAtOutsideTheCountIsNull) {
  PointerArray array;
  array.Add(Item(0));
  EXPECT_EQ(array.GetAt(-1), nullptr);
  EXPECT_EQ(array.GetAt(1), nullptr);
  EXPECT_EQ(array.GetAt(9), nullptr);  // inside the capacity, outside the count
  EXPECT_EQ(array.GetAt(INT32_MIN), nullptr);
}

TEST_F(PointerArrayTest, RemovalFindsTheFirstOccurrenceOnly) {
  PointerArray array;
  array.Append(Item(0)).Append(Item(1)).Append(Item(0));
  EXPECT_EQ(array.IndexOf(Item(0)), 0);
  EXPECT_EQ(array.Detach(Item(0)), 1);
  EXPECT_EQ(array.GetAt(0), Item(1));
  EXPECT_EQ(array.IndexOf(Item(0)), 1);
  EXPECT_EQ(array.Detach(Item(5)), 0);
  EXPECT_EQ(array.DeleteElement(Item(5)), 0);
  EXPECT_EQ(array.Count(), 2);
}

TEST_F(PointerArrayTest, NullIsFoundOnlyAmongTheElementsInUse) {
  // The free slots of the storage are zero; a search for null must not match them.
  PointerArray array(10, 10);
  array.Add(Item(0));
  EXPECT_EQ(array.IndexOf(nullptr), -1);
  EXPECT_EQ(array.Detach(nullptr), 0);
  EXPECT_EQ(array.Count(), 1);
  array.Add(nullptr);
  EXPECT_EQ(array.IndexOf(nullptr), 1);
  EXPECT_EQ(array.Detach(nullptr), 1);
  EXPECT_EQ(array.Count(), 1);
}

TEST_F(PointerArrayTest, OwningArrayDestroysWhatItRemoves) {
  int deaths = 0;
  auto* kept = new Probe(&deaths);
  {
    ProbeArray array;
    auto* first = new Probe(&deaths);
    array.Add(first);
    array.Add(kept);
    array.Add(new Probe(&deaths));
    array.Add(nullptr);
    EXPECT_EQ(array.At(0), first);
    EXPECT_EQ(array.Last(), nullptr);
    EXPECT_EQ(array.DeleteElement(nullptr), 1);  // removed, nothing to destroy
    EXPECT_EQ(array.Erase(first), 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(array.Detach(kept), 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(array.Count(), 1);
  }  // the destructor destroys the element left
  EXPECT_EQ(deaths, 2);
  delete kept;
}

TEST_F(PointerArrayTest, NoDeleteEraseAndClearDestroyNothing) {
  int deaths = 0;
  Probe a(&deaths);
  Probe b(&deaths);
  {
    ProbeArray array;
    array.SetNoDelete(1);
    array.Add(&a);
    array.Add(&b);
    EXPECT_EQ(array.Erase(&a), 1);
    EXPECT_EQ(array.Count(), 1);
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(deaths, 0);
    array.Add(&b);
  }  // still no-delete when the array dies
  EXPECT_EQ(deaths, 0);
}

TEST_F(PointerArrayTest, ClearAndDeleteAllDestroyEveryElementAndRestoreTheCapacity) {
  int deaths = 0;
  ProbeArray array(2, 3);
  for (int i = 0; i < 6; ++i) array.Add(new Probe(&deaths));
  EXPECT_EQ(array.Capacity(), 8);
  array.Clear();
  EXPECT_EQ(deaths, 6);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 2);
  array.Add(new Probe(&deaths));
  array.DeleteAll();
  EXPECT_EQ(deaths, 7);
}

// DeleteAll goes front first through DeleteElement, also over null and repeated elements.
TEST_F(PointerArrayTest, DeleteAllDestroysFrontFirst) {
  struct OrderArray : PlainArray {
    std::string* order;
    explicit OrderArray(std::string* order) : order(order) {}
    ~OrderArray() override { Clear(); }
    int DeleteElement(void* element) override {
      *order += element != nullptr ? static_cast<const char*>(element) : "-";
      return RemoveFirst(element);  // the texts are not the array's to free
    }
  };
  std::string order;
  {
    OrderArray array(&order);
    for (const char* text : {"a", "b", "c", "b"}) array.Add(const_cast<char*>(text));
    array.Add(nullptr);
    array.Add(const_cast<char*>("d"));
    array.DeleteAll();
    EXPECT_EQ(array.Count(), 0);
    array.Add(const_cast<char*>("e"));
  }
  EXPECT_EQ(order, "abcb-de");
}

TEST_F(PointerArrayTest, ResetStorageDropsWithoutDestroying) {
  PointerArray array(4, 4);
  for (int i = 0; i < 6; ++i) array.Add(Item(i));
  array.ResetStorage();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 4);
  EXPECT_EQ(array.GetAt(0), nullptr);
}

// Reserve grows the storage at once and keeps the elements; it never shrinks, and a failed
// one changes nothing but the flag.
TEST_F(PointerArrayTest, ReserveGrowsAtOnceAndKeepsTheElements) {
  PointerArray array(2, 2);
  array.Add(Item(0));
  array.Add(Item(1));
  EXPECT_EQ(array.Reserve(100), 1);
  EXPECT_EQ(array.Capacity(), 100);
  EXPECT_EQ(array.Reserve(10), 1);
  EXPECT_EQ(array.Capacity(), 100);
  for (int i = 2; i < 100; ++i) array.Add(Item(i));
  EXPECT_EQ(array.Capacity(), 100);
  EXPECT_EQ(array.GetAt(0), Item(0));
  EXPECT_EQ(array.GetAt(99), Item(99));
  FailNthAllocation(1);
  EXPECT_EQ(array.Reserve(1000), 0);
  EXPECT_EQ(array.Capacity(), 100);
  EXPECT_EQ(array.Count(), 100);
  EXPECT_EQ(array.GetAt(99), Item(99));
  EXPECT_EQ(array.TakeAllocationFailure(), 1);
}

TEST_F(PointerArrayTest, FailedGrowthChangesNothing) {
  PointerArray array(2, 2);
  array.Add(Item(0));
  array.Add(Item(1));
  FailNthAllocation(1);
  EXPECT_EQ(array.Add(Item(2)), -1);
  EXPECT_EQ(array.Count(), 2);
  EXPECT_EQ(array.Capacity(), 2);
  EXPECT_EQ(array.GetAt(0), Item(0));
  EXPECT_EQ(array.GetAt(1), Item(1));
  EXPECT_EQ(array.TakeAllocationFailure(), 1);
  EXPECT_EQ(array.TakeAllocationFailure(), 0);
  FailNthAllocation(1);
  EXPECT_EQ(array.InsertAt(0, Item(2)), -1);
  EXPECT_EQ(array.GetAt(0), Item(0));
  EXPECT_EQ(array.TakeAllocationFailure(), 1);
  // Append reports through the flag alone.
  FailNthAllocation(1);
  EXPECT_EQ(&array.Append(Item(2)), &array);
  EXPECT_EQ(array.Count(), 2);
  EXPECT_EQ(array.TakeAllocationFailure(), 1);
}

TEST_F(PointerArrayTest, FailedConstructionIsEmptyAndTheFirstAddTriesAgain) {
  FailNthAllocation(1);
  PointerArray array(10, 10);
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 0);
  EXPECT_EQ(array.GetAt(0), nullptr);
  EXPECT_EQ(array.TakeAllocationFailure(), 1);
  EXPECT_EQ(array.Add(Item(0)), 0);
  EXPECT_EQ(array.Capacity(), 10);
  EXPECT_EQ(array.TakeAllocationFailure(), 0);
}

TEST_F(PointerArrayTest, FailedResetKeepsTheFlagUntilTaken) {
  PointerArray array(4, 4);
  array.Add(Item(0));
  FailNthAllocation(1);
  array.ResetStorage();
  EXPECT_EQ(array.Count(), 0);
  EXPECT_EQ(array.Capacity(), 0);
  array.Add(Item(1));  // succeeds, the earlier failure is still reported
  EXPECT_EQ(array.TakeAllocationFailure(), 1);
  EXPECT_EQ(array.GetAt(0), Item(1));
}

TEST_F(PointerArrayTest, NonPositiveSizesStillGrow) {
  PointerArray array(-5, 0);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(array.Add(Item(i)), i);
  EXPECT_EQ(array.Capacity(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(array.GetAt(i), Item(i));
}

TEST_F(PointerArrayTest, PlainAndStringArraysFreeTheirBlocks) {
  // Leaks and wrong frees show under the sanitizers.
  PlainArray plain(1, 1);
  void* block = std::malloc(4);
  plain.Add(block);
  plain.Add(std::malloc(4));
  EXPECT_EQ(plain.DeleteElementPlain(block), 1);
  EXPECT_EQ(plain.DeleteElementPlain(block), 0);

  StringArray strings;
  EXPECT_EQ(strings.AddCopy("first"), 0);
  EXPECT_EQ(strings.AddCopy("second"), 1);
  EXPECT_EQ(strings.AddCopy(nullptr), -1);
  EXPECT_STREQ(strings.At(1), "second");
  EXPECT_EQ(strings.Erase(strings.At(0)), 1);
  EXPECT_STREQ(strings.At(0), "second");

  FailNthAllocation(1);
  EXPECT_EQ(strings.AddCopy("lost"), -1);
  EXPECT_EQ(strings.TakeAllocationFailure(), 1);
  EXPECT_EQ(strings.Count(), 1);
}

TEST_F(PointerArrayTest, StringArrayFreesTheCopyWhenTheArrayCannotGrow) {
  StringArray strings(1, 1);
  strings.AddCopy("one");
  FailNthAllocation(2);  // the copy succeeds, the growth fails
  EXPECT_EQ(strings.AddCopy("two"), -1);
  EXPECT_EQ(strings.Count(), 1);
  EXPECT_EQ(strings.TakeAllocationFailure(), 1);
}

#if defined(__GNUC__)
// The run-time support library calls the operations of the variables array by their place
// in the table of virtual operations, so that order is part of the interface.
template <class Member>
std::ptrdiff_t VirtualSlot(Member member) {
  // Itanium C++ ABI (g++ on both targets): a pointer to a virtual member holds 1 + the
  // operation's offset in the table.
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof(raw) == sizeof(member));
  std::memcpy(&raw, &member, sizeof(raw));
  EXPECT_EQ(raw.pointer & 1, 1u);
  return static_cast<std::ptrdiff_t>((raw.pointer - 1) / sizeof(void*));
}

TEST(PointerArrayLayoutTest, VirtualOperationsKeepTheirOrder) {
  // Slots 0 and 1 are the two destructors; the operations follow in the fixed order.
  const std::ptrdiff_t slots[] = {
      VirtualSlot(&PointerArray::Add),         VirtualSlot(&PointerArray::InsertAt),
      VirtualSlot(&PointerArray::Detach),      VirtualSlot(&PointerArray::DeleteElement),
      VirtualSlot(&PointerArray::Erase),       VirtualSlot(&PointerArray::ResetStorage),
      VirtualSlot(&PointerArray::DeleteAll),   VirtualSlot(&PointerArray::Clear),
      VirtualSlot(&PointerArray::IndexOf),     VirtualSlot(&PointerArray::Count),
      VirtualSlot(&PointerArray::SetNoDelete), VirtualSlot(&PointerArray::TakeAllocationFailure),
      VirtualSlot(&PointerArray::GetAt),       VirtualSlot(&PointerArray::Append),
  };
  for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) EXPECT_EQ(slots[i], 2 + i) << i;
}

TEST(PointerArrayLayoutTest, FieldsAreTheTableThenStorageThenSixWords) {
  EXPECT_EQ(sizeof(PointerArray), 2 * sizeof(void*) + 6 * sizeof(int32_t));
}
#endif

}  // namespace
}  // namespace dv
