// The watch of the servers' registration: windows to post to exist only on Windows.
#include "dvkernel.h"
#include "kernel_errors.h"

DVKERNEL_API DvResult DV_STDCALL ServerWatchStart(void* window) {
  return dv::kernel::kErrNotSupported;
}

DVKERNEL_API DvResult DV_STDCALL ServerWatchStop(void* window) { return 0; }
