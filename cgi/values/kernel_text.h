// DuplicateStringKernel: the text helper of dvcgi that hands texts to the kernel. It lives
// beside the values, which link dvkernel, so that common/ stays below the kernel.
#pragma once

namespace dv {

// A copy in kernel memory (KernelAlloc with the owner tag of dvcgi, 100); the receiver frees
// it with KernelFree. Null for a null text or when memory is short.
char* DuplicateStringKernel(const char* text);

}  // namespace dv
