// dvkernel: the Dorvane database client kernel.
//
// Every database access of the deliverables goes through these operations. They follow
// dv_api.h: stdcall C functions that take the connection handle first (where they work on
// a connection) and return 0 on success; after a failure ErrorNumberGet tells why.
// Texts and lists that the kernel hands out are freed with KernelFree.
#pragma once

#include <stddef.h>

#include "dv_api.h"

#ifdef DVKERNEL_BUILDING
#define DVKERNEL_API DV_EXTERN_C DV_EXPORT
#else
#define DVKERNEL_API DV_EXTERN_C DV_IMPORT
#endif

// Owner tags of kernel memory: who allocated a block.
enum DvOwnerTag {
  kDvOwnerCgi = 100,        // dvcgi
  kDvOwnerEditList = 53,    // dvcedit: the list of referenced WWW objects
  kDvOwnerEdit = 89,        // dvcedit: strings, builders, wizard objects
  kDvOwnerOleServer = 47,   // DVOLE417
};

// Allocates `size` zero-filled bytes of kernel memory for `owner`; null when memory is
// short. A block of size 0 is a valid, distinct block.
DVKERNEL_API void* DV_STDCALL KernelAlloc(size_t size, int owner);

// Frees a block of KernelAlloc; null is ignored. A pointer that is not a live kernel
// block (freed twice, or from another allocator) is refused: nothing is freed, the
// refusal is written to standard error, and the result is nonzero.
DVKERNEL_API DvResult DV_STDCALL KernelFree(void* block);

// The owner tag of a live kernel block, or -1 for anything else.
DVKERNEL_API int DV_STDCALL KernelOwnerGet(const void* block);
