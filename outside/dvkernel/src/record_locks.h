// Record locks of a connection over the server's lock file: counted per record (a
// connection's own locks nest), shared for reading and exclusive for writing.
#pragma once

#include "connection_state.h"

namespace dv::kernel {

// Takes one more read or write lock on (table, record); 0, or 20 (recorded) when another
// connection holds a conflicting lock.
int AcquireRecordLock(ConnectionState* state, DvNumber table, DvNumber record, bool write);

// Gives one lock back; 21 (recorded) when the connection holds none of that kind.
int ReleaseRecordLock(ConnectionState* state, DvNumber table, DvNumber record, bool write);

// Holds (table, record) exclusively for one write of the connection, unless the
// connection holds a write lock already; releases it when the scope ends. `result` is 0,
// or 20 (recorded) when another connection holds a lock on the record.
class WriteGuard {
 public:
  WriteGuard(ConnectionState* state, DvNumber table, DvNumber record);
  ~WriteGuard();
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;
  int result() const { return result_; }

 private:
  ConnectionState* state_;
  DvNumber table_;
  DvNumber record_;
  bool taken_ = false;
  int result_ = 0;
};

}  // namespace dv::kernel
