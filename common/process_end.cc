// The switch of memory left to the end of the process.
#include "common/process_end.h"

#include <atomic>

namespace dv {
namespace {

std::atomic<bool> g_left{false};

}  // namespace

bool MemoryLeftToProcessEnd() {
  return g_left.load(std::memory_order_relaxed);
}

void SetMemoryLeftToProcessEnd(bool left) {
  g_left.store(left, std::memory_order_relaxed);
}

}  // namespace dv
