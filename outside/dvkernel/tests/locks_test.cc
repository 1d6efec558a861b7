// Record locks between connections and between processes: a write lock held by one
// connection is refused to another connection and to another process, writes to a locked
// record are refused and change nothing, and locks end with their connection or process.
#include <string>

#include "conformance_fixture.h"

namespace dvtest {
namespace {

using Locks = KernelTest;

std::string Definition(void* c, DvNumber number) {
  char* text = DefinitionLoad(c, number, kDvCategoryWww);
  std::string copy = text != nullptr ? text : "";
  KernelFree(text);
  return copy;
}

TEST_F(Locks, AWriteLockIsRefusedToAnotherConnection) {
  DvNumber number = PutWwwObject(owner_, "index", "původní");
  Block other;
  ConnectAsOwner(other);
  void* a = owner_.handle();
  void* b = other.handle();
  ASSERT_EQ(RecordWriteLock(a, 1, number), 0);
  ASSERT_EQ(RecordWriteLock(a, 1, number), 0);  // a connection's own locks nest
  EXPECT_EQ(RecordWriteLock(b, 1, number), 20);
  EXPECT_EQ(RecordReadLock(b, 1, number), 20);
  EXPECT_EQ(ErrorNumberGet(b), 20);
  // Writes of the other connection are refused and change nothing.
  std::string before = Definition(b, number);
  EXPECT_EQ(VarPartWrite(b, 1, number, 6, 0xFFFF, 0, 5, "jiný"), 20);
  EXPECT_EQ(VarLengthSet(b, 1, number, 6, 0xFFFF, 0), 20);
  EXPECT_EQ(RecordDelete(b, 1, number), 20);
  EXPECT_EQ(Definition(b, number), before);
  // The holder writes.
  EXPECT_EQ(VarLengthSet(a, 1, number, 6, 0xFFFF, 60), 0);
  ASSERT_EQ(RecordWriteUnlock(a, 1, number), 0);
  EXPECT_EQ(RecordWriteLock(b, 1, number), 20);  // still held once
  ASSERT_EQ(RecordWriteUnlock(a, 1, number), 0);
  EXPECT_EQ(RecordWriteUnlock(a, 1, number), 21);
  ASSERT_EQ(RecordWriteLock(b, 1, number), 0);
  EXPECT_EQ(RecordWriteLock(a, 1, number), 20);
  // Disconnecting ends the locks of the connection.
  // Cleanup: the connection is finished with either way.
  (void)ServerDisconnect(b);
  EXPECT_EQ(RecordWriteLock(a, 1, number), 0);
  EXPECT_EQ(RecordWriteUnlock(a, 1, number), 0);
}

TEST_F(Locks, ReadLocksAreSharedAndExcludeWriters) {
  DvNumber number = PutWwwObject(owner_, "sdílený", "x");
  Block other;
  ConnectAsOwner(other);
  void* a = owner_.handle();
  void* b = other.handle();
  ASSERT_EQ(RecordReadLock(a, 1, number), 0);
  ASSERT_EQ(RecordReadLock(b, 1, number), 0);
  EXPECT_EQ(RecordWriteLock(a, 1, number), 20);
  EXPECT_EQ(VarPartWrite(a, 1, number, 6, 0xFFFF, 0, 1, "y"), 20);
  ASSERT_EQ(RecordReadUnlock(b, 1, number), 0);
  // Alone with its read lock, a connection may also write-lock the record.
  ASSERT_EQ(RecordWriteLock(a, 1, number), 0);
  EXPECT_EQ(RecordReadLock(b, 1, number), 20);
  ASSERT_EQ(RecordWriteUnlock(a, 1, number), 0);
  ASSERT_EQ(RecordReadUnlock(a, 1, number), 0);
  EXPECT_EQ(RecordReadUnlock(a, 1, number), 21);
  EXPECT_EQ(RecordWriteLock(b, 1, number), 0);
}

TEST_F(Locks, AnotherProcessIsRefusedAndADeadHoldersLockIsReleased) {
  DvNumber number = PutWwwObject(owner_, "sdílený", "x");
  void* a = owner_.handle();
  std::string record = std::to_string(number);
  {
    // The other process takes the write lock; this one is refused until it dies.
    HelperProcess helper(server_ + " 1 " + record + " write");
    ASSERT_EQ(helper.ReadLine(), "locked");
    EXPECT_EQ(RecordWriteLock(a, 1, number), 20);
    EXPECT_EQ(RecordReadLock(a, 1, number), 20);
    EXPECT_EQ(VarPartWrite(a, 1, number, 6, 0xFFFF, 0, 1, "z"), 20);
    helper.Kill();
  }
  ASSERT_EQ(RecordWriteLock(a, 1, number), 0);
  {
    HelperProcess helper(server_ + " 1 " + record + " read");
    EXPECT_EQ(helper.ReadLine(), "refused 20");
  }
  ASSERT_EQ(RecordWriteUnlock(a, 1, number), 0);
  HelperProcess reader(server_ + " 1 " + record + " read");
  EXPECT_EQ(reader.ReadLine(), "locked");
  EXPECT_EQ(RecordReadLock(a, 1, number), 0);  // shared with the other process
  EXPECT_EQ(RecordWriteLock(a, 1, number), 20);
}

}  // namespace
}  // namespace dvtest
