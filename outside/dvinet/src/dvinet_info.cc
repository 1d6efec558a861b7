// The interface version of the run-time support library, which hosts check before they
// bind its operations.
#include "dvinet.h"

DVINET_API int DV_STDCALL DvinetInterfaceVersion(void) {
  return 1;
}
