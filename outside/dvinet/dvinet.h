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

// ---- The variables of a program run -------------------------------------------------

// The place where the host program keeps the address of its variables array: the
// NameValueArray (name and value texts) whose virtual operations the library calls to
// read the request variables during a program run. The host stores the array's address
// there before any program runs and a null pointer before it destroys the array; the
// library never owns it. Null until the host stores one.
DVINET_API void** DV_STDCALL GetpdcPromenna(void);
