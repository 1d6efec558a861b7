// The kernel access of the diagnostics over the real kernel, dvkernel: what the request
// installs in its error record.
#pragma once

#include "cgi/diag/kernel_access.h"

namespace dv {

// Each operation calls the dvkernel operation of the same name; CurrentTimestamp joins
// TodayGet and NowGet. Holds no state; one object may serve every request of a process.
class DvKernelAccess : public KernelAccess {
 public:
  int ErrorNumberGet(KernelConnection connection) override;
  int ErrorDetailGet(KernelConnection connection) override;
  void ErrorTextGet(KernelConnection connection, int number, char* buffer, size_t size) override;
  DvResult ObjectFind(KernelConnection connection, const char* name, int category,
                      DvNumber* object) override;
  DvResult VarPartRead(KernelConnection connection, DvNumber table, DvNumber record, int column,
                       DvNumber index, uint32_t offset, uint32_t length, void* buffer,
                       uint32_t* read) override;
  DvTimestamp CurrentTimestamp() override;
  void TimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size) override;
};

}  // namespace dv
