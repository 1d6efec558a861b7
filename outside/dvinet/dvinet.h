// dvinet: the run-time support library: the state of a connector's program run (the
// exported request variables, program labels, error texts and log buffer).
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include "dv_api.h"

#ifdef DVINET_BUILDING
#define DVINET_API DV_EXTERN_C DV_EXPORT
#else
#define DVINET_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVINET_API int DV_STDCALL DvinetInterfaceVersion(void);
