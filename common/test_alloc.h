// The allocation seam of the shared module: the pointer array and the text helpers take
// their memory through these calls, so that tests can make one allocation fail on purpose.
//
// The blocks come from the C heap (calloc, malloc) and are freed with std::free. In normal
// operation nothing is armed and the calls are calloc and malloc.
#pragma once

#include <cstddef>

namespace dv {

// calloc(count, size), or null when memory is short or a failure is armed for this call.
void* HeapAllocZeroed(size_t count, size_t size);

// malloc(size), or null as above.
void* HeapAlloc(size_t size);

// Answers true when the armed failure falls on this allocation (then disarms it). Used by
// allocations that do not come from the C heap (kernel memory) to honour the seam.
bool TakeInjectedAllocationFailure();

// Test control: the n-th allocation from now fails (1 = the next one); 0 or less disarms.
// Only one failure is armed at a time; the setting is process-wide.
void FailNthAllocation(int n);

}  // namespace dv
