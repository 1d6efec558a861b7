// JsNameBinding on the kernel heap.
#include "designer/js_name_binding.h"

#include "common/test_alloc.h"
#include "designer/kernel_strings.h"
#include "dvkernel.h"

namespace dv {

JsNameBinding::JsNameBinding(const char* name, const char* direct_text,
                             const char* constructor_text, int value_type)
    : name_(KernelDupString(name)),
      direct_text_(KernelDupString(direct_text)),
      constructor_text_(KernelDupString(constructor_text)),
      value_type_(value_type) {}

JsNameBinding::~JsNameBinding() {
  FreeKernelBlock(name_);
  FreeKernelBlock(direct_text_);
  FreeKernelBlock(constructor_text_);
}

void* JsNameBinding::operator new(size_t size) noexcept {
  if (TakeInjectedAllocationFailure()) return nullptr;
  return KernelAlloc(size, kDvOwnerEdit);
}

void JsNameBinding::operator delete(void* block) noexcept {
  FreeKernelBlock(block);
}

}  // namespace dv
