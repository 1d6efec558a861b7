// DuplicateStringKernel: the text helper that copies a text into kernel memory.
#include "cgi/values/kernel_text.h"

#include <cstring>

#include "common/test_alloc.h"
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
