#include "dvinet.h"

DVINET_API int DV_STDCALL DvinetInterfaceVersion(void) { return 1; }
