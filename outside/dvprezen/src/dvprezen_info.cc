#include "dvprezen.h"

DVPREZEN_API int DV_STDCALL DvprezenInterfaceVersion(void) { return 1; }
