#include "dvview.h"

DVVIEW_API int DV_STDCALL DvviewInterfaceVersion(void) { return 1; }
