// The allocation seam of the shared module: calloc and malloc with a countdown that tests
// arm to make one chosen allocation fail.
#include "common/test_alloc.h"

#include <atomic>
#include <cstdlib>

namespace dv {
namespace {

// Allocations left before the armed failure; 0 when nothing is armed.
std::atomic<int> g_countdown{0};

}  // namespace

bool TakeInjectedAllocationFailure() {
  int left = g_countdown.load(std::memory_order_relaxed);
  while (left > 0) {
    if (g_countdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
      return left == 1;
    }
  }
  return false;
}

void* HeapAllocZeroed(size_t count, size_t size) {
  if (TakeInjectedAllocationFailure()) return nullptr;
  return std::calloc(count, size);
}

void* HeapAlloc(size_t size) {
  if (TakeInjectedAllocationFailure()) return nullptr;
  return std::malloc(size);
}

void FailNthAllocation(int n) {
  g_countdown.store(n > 0 ? n : 0, std::memory_order_relaxed);
}

}  // namespace dv
