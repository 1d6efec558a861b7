// The kernel operations that the diagnostics call: error numbers and texts, the object
// lookup and partial read behind "_wparams", the clock and the timestamp text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dv_api.h"

namespace dv {

// The kernel connection handle of a request, as the kernel hands it out.
using KernelConnection = void*;

// One abstract seam over dvkernel, so that the error record, the configuration and the
// response can be built and tested before and without a database. The request installs
// the binding over dvkernel (DvKernelAccess) in its error record; tests install fakes.
// Every operation mirrors the kernel operation of the same name: 0 is success.
class KernelAccess {
 public:
  virtual ~KernelAccess() = default;

  // The last error of the connection (16-bit); 128 means ErrorDetailGet holds the number.
  virtual int ErrorNumberGet(KernelConnection connection) = 0;
  virtual int ErrorDetailGet(KernelConnection connection) = 0;
  // The kernel's text of error `number`, NUL-terminated within `size` bytes (empty when
  // the kernel has none).
  virtual void ErrorTextGet(KernelConnection connection, int number, char* buffer, size_t size) = 0;

  // The object `name` of `category` in the selected application: 0 and its number, or
  // nonzero when there is none.
  virtual DvResult ObjectFind(KernelConnection connection, const char* name, int category,
                              DvNumber* object) = 0;

  // Up to `length` bytes from `offset` of the variable-length column `column` of record
  // `record` of table `table`; `*read` gets the number of bytes read. 0 on success.
  virtual DvResult VarPartRead(KernelConnection connection, DvNumber table, DvNumber record,
                               int column, DvNumber index, uint32_t offset, uint32_t length,
                               void* buffer, uint32_t* read) = 0;

  // The current local date and time as a kernel timestamp (TodayGet and NowGet).
  virtual DvTimestamp CurrentTimestamp() = 0;
  // The text of `timestamp` in kernel format `format`, NUL-terminated within `size`.
  virtual void TimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size) = 0;
};

}  // namespace dv
