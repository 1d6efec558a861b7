// The variables of a program run: the slot through which the host program hands the
// library its variables array, and the reading of one variable by name.
#include "common/letters.h"
#include "dvinet.h"
#include "name_value_pair.h"

namespace {

// The host's variables array (a NameValueArray of the host), or null.
void* g_variables = nullptr;

}  // namespace

DVINET_API void** DV_STDCALL GetpdcPromenna(void) {
  return &g_variables;
}

DVINET_API const char* DV_STDCALL GetRequestVariable(const char* name) {
  if (name == nullptr || g_variables == nullptr) return nullptr;
  // The array's operations are virtual: the calls below run the host's own code.
  // The host stores the array as its PointerArray base.
  auto* pairs = static_cast<dv::NameValueArray*>(static_cast<dv::PointerArray*>(g_variables));
  int count = pairs->Count();
  for (int i = 0; i < count; ++i) {
    const dv::NameValuePair* pair = pairs->At(i);
    if (pair == nullptr || pair->name() == nullptr) continue;
    if (dv::EqualNoCase(pair->name(), name)) return pair->value() ? pair->value() : "";
  }
  return nullptr;
}
