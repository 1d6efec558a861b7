// DuplicateStringKernel: the one text helper that allocates kernel memory. It sits in a file
// of its own so that a program pulls in dvkernel only when it uses this helper.
#include <cstring>

#include "common/test_alloc.h"
#include "common/text_helpers.h"
#include "dvkernel.h"

namespace dv {

char* DuplicateStringKernel(const char* text) {
  if (text == nullptr || TakeInjectedAllocationFailure()) return nullptr;
  size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(KernelAlloc(length + 1, kDvOwnerCgi));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace dv
