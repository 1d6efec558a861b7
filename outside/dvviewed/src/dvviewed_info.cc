#include "dvviewed.h"

DVVIEWED_API int DV_STDCALL DvviewedInterfaceVersion(void) { return 1; }
