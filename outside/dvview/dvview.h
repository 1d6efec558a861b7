// dvview: the view control: the OLE class factory and served object of DVOLE417, the
// kernel context and the kernel status.
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include <stdint.h>

#include "dv_api.h"

#ifdef DVVIEW_BUILDING
#define DVVIEW_API DV_EXTERN_C DV_EXPORT
#else
#define DVVIEW_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVVIEW_API int DV_STDCALL DvviewInterfaceVersion(void);

// The kernel context that the view control shares with the object server: how the control
// restricts the server and which tables it offers.
typedef struct DvViewContext {
  uint8_t mode;          // 2: the control decides which of the server's commands run
  uint8_t table_filter;  // nonzero: only tables whose flags have bit 0 are offered
} DvViewContext;

// The process's kernel connection handle: a block of DV_CONNECTION_BLOCK_SIZE bytes that
// the control owns, prepared (ConnectionInit) at the first call; null when it cannot be
// prepared. The same block for every call.
DVVIEW_API void* DV_STDCALL GetCdp(void);

// The process's kernel context (mode 0 and no table filter until the control sets them).
DVVIEW_API DvViewContext* DV_STDCALL GetKernelContext(void);

// The object server's kernel status as the control shows it: 6 while a server is
// connected, 0 otherwise. GetKrnlStat answers the last value set (0 at first).
DVVIEW_API void DV_STDCALL SetKrnlStat(int status);
DVVIEW_API int DV_STDCALL GetKrnlStat(void);
