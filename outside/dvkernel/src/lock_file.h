// The server's lock file: byte-range locks that the operating system keeps per open file
// (Linux: open-file-description locks; Windows: LockFileEx on a handle). Each connection
// opens the file itself, so its locks conflict with those of every other connection, in
// this process or another, and the system drops them when the connection closes the file
// or its process dies: a dead holder never leaves a lock behind.
//
// The file holds no data. Byte kSlotBase + i is client slot i (held exclusively while a
// connection is connected); byte kRecordBase + (table << 16 | record) is a record's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace dv::kernel {

class LockFile {
 public:
  static constexpr uint64_t kSlotBase = 0;
  static constexpr uint64_t kRecordBase = uint64_t{1} << 20;

  enum class Mode { kShared, kExclusive };

  // Opens (creating when missing) the lock file at `path`; null when it cannot be opened.
  static std::unique_ptr<LockFile> Open(const std::string& path);
  ~LockFile();  // closes the file: every lock of this object ends
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Takes the first free client slot below `max_clients`; false when all are held.
  bool TakeClientSlot(uint32_t max_clients);

  // Tries, without waiting, to hold byte `offset` (not yet held by this object) in `mode`.
  bool TryLock(uint64_t offset, Mode mode);

  // Converts this object's lock on `offset` to `to`; false when another holder refuses
  // it, and then this object still holds its former lock. Linux converts atomically;
  // Windows releases and takes again (so in the instant between, another connection may
  // take the byte, and a refused conversion may lose the former lock: see README.md).
  bool Convert(uint64_t offset, Mode to);
  void Unlock(uint64_t offset);

  // The byte of a record's lock.
  static uint64_t RecordOffset(uint16_t table, uint16_t record) {
    return kRecordBase + (uint64_t{table} << 16 | record);
  }

 private:
  LockFile() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dv::kernel
