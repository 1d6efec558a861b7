// dvviewed: the view editor library: the query and table designers that the connector
// designer and the form wizards open.
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include "dv_api.h"

#ifdef DVVIEWED_BUILDING
#define DVVIEWED_API DV_EXTERN_C DV_EXPORT
#else
#define DVVIEWED_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVVIEWED_API int DV_STDCALL DvviewedInterfaceVersion(void);
