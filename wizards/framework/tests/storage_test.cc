// Kept configurations in "_fwstorage" through the SQLite kernel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer_test_support.h"
#include "dvkernel.h"
#include "kernel_fixture.h"
#include "wizards/framework/configuration_storage.h"

namespace dv {
namespace {

// Each test runs configuration lists through LoadSavedConfigurations and StoreSavedConfigurations
// on a live connection, then looks at the stored object directly. StoredValue and PutValue go past
// the code under test to the kernel calls, so a test can compare raw bytes or plant a value that
// the store would not write. The cases cover a round trip, a value that cannot be decoded, and a
// store or delete refused because a second session holds a lock. Messages shown on the way are
// collected in the presentation member.
class StorageTest : public dvtest::KernelFixture {
 protected:
  // The stored value, or "<none>" without the object.
  std::string StoredValue() {
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(connection(), kStorageObjectName, kDvCategorySetup, &number) != 0) {
      return "<none>";
    }
    uint32_t length = 0;
    // EXPECT is used in this helper because the ASSERT macros need a function returning void, and
    // this one returns the string.
    EXPECT_EQ(VarLengthGet(connection(), 1, number, kDvObjColDefinition, 0xFFFF, &length), 0);
    std::string value(length, '\0');
    uint32_t read = 0;
    if (length > 0) {
      EXPECT_EQ(VarPartRead(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0, length,
                            value.data(), &read),
                0);
    }
    return value;
  }
  // Creates the object only when it is missing, so the helper can also overwrite an earlier value.
  void PutValue(const std::string& value) {
    DvNumber number = DV_NO_NUMBER;
    if (ObjectFind(connection(), kStorageObjectName, kDvCategorySetup, &number) != 0) {
      ASSERT_EQ(ObjectCreate(connection(), kStorageObjectName, kDvCategorySetup, &number), 0);
    }
    ASSERT_EQ(VarPartWrite(connection(), 1, number, kDvObjColDefinition, 0xFFFF, 0,
                           static_cast<uint32_t>(value.size()), value.data()),
              0);
    // Writing a part covers only the bytes given; setting the length afterwards cuts off the tail
    // of a longer earlier value.
    ASSERT_EQ(VarLengthSet(connection(), 1, number, kDvObjColDefinition, 0xFFFF,
                           static_cast<uint32_t>(value.size())),
              0);
  }
  // Returns a heap entry meant to be handed straight to a list's Add. A null stream writes nothing
  // at all, which makes the entry one that the store drops.
  static SavedConfiguration* Entry(const char* name, const char* stream, int type) {
    auto* entry = new SavedConfiguration;
    entry->SetName(name);
    if (stream != nullptr) entry->WriteString(stream);
    entry->SetType(type);
    entry->SetVersion(1);
    return entry;
  }
  dvtest::RecordingPresentation presentation_;
};

TEST_F(StorageTest, StoreAndLoadBackDroppingEmptyEntries) {
  SavedConfigurationArray list;
  ASSERT_EQ(LoadSavedConfigurations(list, connection()), StorageResult::kDone);
  EXPECT_EQ(list.Count(), 0);  // no object: an empty list
  ASSERT_TRUE(StoreSavedConfigurations(list, connection(), nullptr));
  EXPECT_EQ(StoredValue(), "<none>");  // storing nothing creates nothing

  list.Add(Entry("první", "a", 1));
  list.Add(Entry("prázdná", nullptr, 2));  // its wizard wrote nothing
  list.Add(Entry("třetí", "bc", 3));
  ASSERT_TRUE(StoreSavedConfigurations(list, connection(), nullptr));
  // The store removes the empty entry from the caller's own list, not just from the bytes written:
  // three were added and two remain.
  EXPECT_EQ(list.Count(), 2);
  std::vector<uint8_t> expected;
  // Encoded only after the store, when the list has already lost its empty entry, so both sides
  // describe the same two entries.
  EncodeSavedConfigurations(list, &expected);
  EXPECT_EQ(StoredValue(), std::string(expected.begin(), expected.end()));

  SavedConfigurationArray read;
  ASSERT_EQ(LoadSavedConfigurations(read, connection()), StorageResult::kDone);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_STREQ(read.At(0)->name(), "první");
  EXPECT_STREQ(read.At(1)->name(), "třetí");
  EXPECT_EQ(read.At(1)->wizard_type(), 3);

  // A shorter list replaces the value whole; deleting the last entry deletes the object.
  read.DeleteElement(read.At(1));
  ASSERT_TRUE(StoreSavedConfigurations(read, connection(), nullptr));
  SavedConfigurationArray one;
  ASSERT_EQ(LoadSavedConfigurations(one, connection()), StorageResult::kDone);
  EXPECT_EQ(one.Count(), 1);
  one.Clear();
  ASSERT_TRUE(StoreSavedConfigurations(one, connection(), nullptr));
  EXPECT_EQ(StoredValue(), "<none>");
  EXPECT_TRUE(presentation_.messages.empty());
}

TEST_F(StorageTest, ADamagedValueFailsTheLoadAndStaysAsItWas) {
  // The literal is split because a, b and c are hex digits and would otherwise be taken into the
  // last escape. The length 7 is given explicitly since the zero bytes would end a C string early.
  const std::string damaged("\x05\x00\x00\x00" "abc", 7);
  PutValue(damaged);
  SavedConfigurationArray list;
  // The list starts with an entry so that the count of 0 below proves a failed load empties it.
  list.Add(Entry("stará", "x", 1));
  EXPECT_EQ(LoadSavedConfigurations(list, connection()), StorageResult::kDamaged);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(StoredValue(), damaged);
}

TEST_F(StorageTest, AFailedStoreRollsBackAndKeepsTheOldValue) {
  SavedConfigurationArray list;
  list.Add(Entry("stará", "x", 1));
  ASSERT_TRUE(StoreSavedConfigurations(list, connection(), nullptr));
  // Taken before the lock, this is the value both refused operations must leave behind.
  const std::string old_value = StoredValue();

  // Another session holds the object's row: the write is refused.
  DvNumber number = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(connection(), kStorageObjectName, kDvCategorySetup, &number), 0);
  dv::scratch::ConnectionBlock other;
  ASSERT_EQ(dv::scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
  ASSERT_EQ(RecordWriteLock(other.handle(), 1, number), 0);

  // The new value is longer than the old one, so a partly applied write would show in the
  // comparison with old_value.
  list.Add(Entry("nová", "a much longer stream than before", 1));
  EXPECT_FALSE(StoreSavedConfigurations(list, connection(), nullptr));
  ASSERT_EQ(presentation_.messages.size(), 1u);
  // A result of 0 from rfind with start position 0 means the message begins with this text; what
  // follows is not checked.
  EXPECT_EQ(presentation_.messages[0].rfind("Průvodce - chyba: Uschované parametry se", 0), 0u);
  ASSERT_EQ(RecordWriteUnlock(other.handle(), 1, number), 0);
  (void)ServerDisconnect(other.handle());
  EXPECT_EQ(StoredValue(), old_value);

  // Deleting is refused the same way and keeps the object.
  ASSERT_EQ(dv::scratch::ConnectAsOwner(other.handle(), server_, "App"), "");
  // The lock is taken again on a new connection, because the earlier one was unlocked and
  // disconnected before the value was compared.
  ASSERT_EQ(RecordWriteLock(other.handle(), 1, number), 0);
  // Storing an empty list over an existing object takes the deleting path, not the writing one.
  SavedConfigurationArray empty;
  EXPECT_FALSE(StoreSavedConfigurations(empty, connection(), nullptr));
  (void)RecordWriteUnlock(other.handle(), 1, number);
  (void)ServerDisconnect(other.handle());
  EXPECT_EQ(StoredValue(), old_value);
}

}  // namespace
}  // namespace dv
