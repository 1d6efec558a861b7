// The view class's factory, registered with COM for the object server's process.
#include <windows.h>

#include "dvview.h"

DVVIEW_API DvResult DV_STDCALL RegisterClassFactory(void* callbacks) {
  return DVVIEW_ERR_REGISTRATION;
}

DVVIEW_API DvResult DV_STDCALL UnRegisterClassFactory(void) { return 0; }
