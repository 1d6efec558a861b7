// The view object's server: COM exists only on Windows.
#include "dvview.h"

DVVIEW_API DvResult DV_STDCALL RegisterClassFactory(void* callbacks) {
  return DVVIEW_ERR_NOT_SUPPORTED;
}

DVVIEW_API DvResult DV_STDCALL UnRegisterClassFactory(void) {
  return 0;
}

DVVIEW_API DvResult DV_STDCALL RegisterViewServer(const char* exe_path) {
  return DVVIEW_ERR_NOT_SUPPORTED;
}

DVVIEW_API DvResult DV_STDCALL UnregisterViewServer(void) {
  return 0;
}
