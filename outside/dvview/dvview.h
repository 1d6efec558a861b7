// dvview: the view control: the OLE class factory and served object of DVOLE417, the
// kernel context and the kernel status.
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include "dv_api.h"

#ifdef DVVIEW_BUILDING
#define DVVIEW_API DV_EXTERN_C DV_EXPORT
#else
#define DVVIEW_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVVIEW_API int DV_STDCALL DvviewInterfaceVersion(void);
