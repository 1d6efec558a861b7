// The variables of a program run: the slot through which the host program hands the
// library its variables array.
#include "dvinet.h"

namespace {

// The host's variables array (a NameValueArray of the host), or null.
void* g_variables = nullptr;

}  // namespace

DVINET_API void** DV_STDCALL GetpdcPromenna(void) {
  return &g_variables;
}
