// The interface version of the presentation library, which hosts check before they bind
// its operations.
#include "dvprezen.h"

DVPREZEN_API int DV_STDCALL DvprezenInterfaceVersion(void) {
  return 1;
}
