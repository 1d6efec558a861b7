// Record locks: the exported lock operations and the write guard that every write of the
// catalogue takes, so that a record locked by another connection is never changed.
#include "record_locks.h"

#include <string>

#include "dvkernel.h"

namespace dv::kernel {
namespace {

uint32_t KeyOf(DvNumber table, DvNumber record) {
  return uint32_t{table} << 16 | record;
}

int Locked(ConnectionState* state, DvNumber table, DvNumber record) {
  return Fail(state, kErrRecordLocked,
              "record " + std::to_string(record) + " of table " + std::to_string(table) +
                  " is locked by another connection");
}

}  // namespace

int AcquireRecordLock(ConnectionState* state, DvNumber table, DvNumber record, bool write) {
  uint32_t key = KeyOf(table, record);
  uint64_t offset = LockFile::RecordOffset(table, record);
  auto found = state->record_locks.find(key);
  bool held = found != state->record_locks.end();
  bool exclusive = held && found->second.writes > 0;
  if (!held) {
    LockFile::Mode mode = write ? LockFile::Mode::kExclusive : LockFile::Mode::kShared;
    if (!state->locks->TryLock(offset, mode)) return Locked(state, table, record);
    found = state->record_locks.emplace(key, RecordLockCount()).first;
  } else if (write && !exclusive) {
    if (!state->locks->Convert(offset, LockFile::Mode::kExclusive)) {
      return Locked(state, table, record);
    }
  }
  (write ? found->second.writes : found->second.reads) += 1;
  return 0;
}

int ReleaseRecordLock(ConnectionState* state, DvNumber table, DvNumber record, bool write) {
  auto found = state->record_locks.find(KeyOf(table, record));
  int* count = found == state->record_locks.end()
                   ? nullptr
                   : (write ? &found->second.writes : &found->second.reads);
  if (count == nullptr || *count == 0) {
    return Fail(state, kErrNotLocked,
                std::string("this connection holds no ") + (write ? "write" : "read") +
                    " lock on record " + std::to_string(record) + " of table " +
                    std::to_string(table));
  }
  --*count;
  uint64_t offset = LockFile::RecordOffset(table, record);
  if (found->second.reads == 0 && found->second.writes == 0) {
    state->locks->Unlock(offset);
    state->record_locks.erase(found);
  } else if (write && found->second.writes == 0) {
    // Back to reading only; should the conversion be refused the connection keeps the
    // exclusive lock, which covers its reads.
    state->locks->Convert(offset, LockFile::Mode::kShared);
  }
  return 0;
}

WriteGuard::WriteGuard(ConnectionState* state, DvNumber table, DvNumber record)
    : state_(state), table_(table), record_(record) {
  auto found = state->record_locks.find(KeyOf(table, record));
  if (found != state->record_locks.end() && found->second.writes > 0) return;
  result_ = AcquireRecordLock(state, table, record, true);
  taken_ = result_ == 0;
}

WriteGuard::~WriteGuard() {
  if (taken_) ReleaseRecordLock(state_, table_, record_, true);
}

}  // namespace dv::kernel

using namespace dv::kernel;

namespace {

DvResult LockOperation(void* connection, DvNumber table, DvNumber record, bool write,
                       bool acquire) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (table == DV_NO_NUMBER || record == DV_NO_NUMBER) return Fail(state, kErrInvalidArgument);
  int error = acquire ? AcquireRecordLock(state, table, record, write)
                      : ReleaseRecordLock(state, table, record, write);
  return error != 0 ? error : Succeed(state);
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL RecordReadLock(void* connection, DvNumber table, DvNumber record) {
  return LockOperation(connection, table, record, false, true);
}

DVKERNEL_API DvResult DV_STDCALL RecordReadUnlock(void* connection, DvNumber table,
                                                  DvNumber record) {
  return LockOperation(connection, table, record, false, false);
}

DVKERNEL_API DvResult DV_STDCALL RecordWriteLock(void* connection, DvNumber table,
                                                 DvNumber record) {
  return LockOperation(connection, table, record, true, true);
}

DVKERNEL_API DvResult DV_STDCALL RecordWriteUnlock(void* connection, DvNumber table,
                                                   DvNumber record) {
  return LockOperation(connection, table, record, true, false);
}
