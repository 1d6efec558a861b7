// dvprezen: the presentation library: for dvcgi the program services (compile and run an
// application's programs, program variables, data import); for dvcedit and DVOLE417 the
// messages, prompts, object pickers, notifications and the window framework.
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include "dv_api.h"

#ifdef DVPREZEN_BUILDING
#define DVPREZEN_API DV_EXTERN_C DV_EXPORT
#else
#define DVPREZEN_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVPREZEN_API int DV_STDCALL DvprezenInterfaceVersion(void);
