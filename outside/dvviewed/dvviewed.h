// dvviewed: the view editor library: the query and table designers that the connector
// designer and the form wizards open.
//
// Operations follow dv_api.h. The designers are modal windows over a kernel connection;
// `object` is -1 for a new query or table (the only use the library has).
#pragma once

#include "dv_api.h"

#ifdef DVVIEWED_BUILDING
#define DVVIEWED_API DV_EXTERN_C DV_EXPORT
#else
#define DVVIEWED_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVVIEWED_API int DV_STDCALL DvviewedInterfaceVersion(void);

// Opens the query designer. With `buffer` (of `buffer_size` bytes) it edits the SELECT text
// the buffer holds and, when the user accepts, leaves the new text there; with `name` and no
// buffer it designs a new query of that name and stores it through the kernel. Nonzero when
// the designer ran and the user accepted (the buffer form) or when it ran at all (the name
// form: whether the query exists afterwards is what counts); 0 when it failed to start or
// was cancelled.
DVVIEWED_API int DV_STDCALL DesignQuery(void* connection, int object, const char* name,
                                        void* owner, char* buffer, int buffer_size,
                                        int flags);

// Opens the table designer for a new table `name` (columns with names and types), created
// through the kernel when the user accepts. Callers look for the table afterwards; the
// result is nonzero when the designer ran.
DVVIEWED_API int DV_STDCALL DesignTable(void* connection, int object, const char* name,
                                        void* owner, void* reserved, int reserved2,
                                        int reserved3);
