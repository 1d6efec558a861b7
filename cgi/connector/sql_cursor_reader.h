// Reading an SQL answer from its cursor into a SelectResult: the attributes through the
// kernel's enumeration callback AddAttributeToSelect, the record count, and the records.
#pragma once

#include <cstdint>
#include <mutex>

#include "cgi/diag/kernel_access.h"
#include "dv_api.h"

namespace dv {

class ErrorRecord;
class RequestLog;
class SelectResult;

// The critical section of the attribute callback's process-wide state. Every attribute
// enumeration holds it from storing that state until the enumeration returns, so that two
// threads never fill each other's answer. It lives for the whole process.
std::mutex& SqlAttributeSection();

// An open cursor of the kernel, closed when this goes out of scope unless Close ran, so that
// no path leaves it open.
class CursorGuard {
 public:
  CursorGuard(KernelConnection connection, uint16_t cursor)
      : connection_(connection), cursor_(cursor) {}
  ~CursorGuard();
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;
  // CursorClose: the kernel's result (0 success); the cursor counts as closed either way.
  int Close();
  // Hands the cursor on without closing it: the new holder closes it.
  void Release() { open_ = false; }

 private:
  KernelConnection connection_;
  uint16_t cursor_;
  bool open_ = true;
};

// The log lines of a cursor reader's failures, each with the statement text for "%s".
struct CursorReadMessages {
  const char* enumerate;
  const char* count;
  const char* close;
};

// The messages of a SELECT answer and of the read-back after an INSERT.
extern const CursorReadMessages kSelectCursorMessages;
extern const CursorReadMessages kReadBackCursorMessages;

// Reads answers for one connector run; borrows the log, the error record and the connection.
class SqlCursorReader {
 public:
  SqlCursorReader(RequestLog* log, ErrorRecord* errors, KernelConnection connection)
      : log_(log), errors_(errors), connection_(connection) {}

  // Fills the answer's attribute descriptors from the cursor (AttributesEnumerate with
  // AddAttributeToSelect under the attribute section). 0 after error 20 (and the
  // callback's own errors), with the message's log line.
  [[nodiscard]] int EnumerateAttributes(SelectResult* answer, uint16_t cursor, const char* message);

  // Reads the whole answer: the attributes, the record count as TotalCount, then records
  // offset ... end - 1, where end is the smallest of TotalCount, `record_limit` and
  // offset + count, compared as unsigned (-1 does not limit; the sum does not wrap). So the
  // record limit bounds the record index, not the number read. The cursor is closed on
  // every path; 0 after the error was reported.
  [[nodiscard]] int ReadCursor(SelectResult* answer, uint16_t cursor, int32_t record_limit,
                               uint32_t offset, uint32_t count, const CursorReadMessages& messages);

  // One record as a new row: a variable per attribute, named after it. 0 after error 20 (or
  // the reader's own error); the row is then dropped.
  [[nodiscard]] int ReadCursorRecord(SelectResult* answer, uint16_t cursor, uint32_t record);

 private:
  RequestLog* log_;
  ErrorRecord* errors_;
  KernelConnection connection_;
};

}  // namespace dv

// The kernel's attribute callback, exported by dvcgi under this name: the attribute's name,
// then its kind, multiplicity and declared length as the kernel passes them (not used: the
// callback asks AttributeInfoGet). Appends the descriptor of a readable kind to the answer
// being filled; other kinds are left out with a warning line. 1 to go on, 0 after an error.
// Only valid while SqlCursorReader::EnumerateAttributes runs.
extern "C" DV_EXPORT int DV_STDCALL AddAttributeToSelect(const char* name, uint8_t kind,
                                                         uint8_t multiplicity, uint16_t length);
