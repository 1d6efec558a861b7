// Kernel memory: blocks tagged with their owner and guarded against double and foreign
// frees. Each block carries a header in front of the caller's bytes; the header's magic
// word changes when the block is freed, so a second free is recognised.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "dvkernel.h"

namespace {

constexpr uint32_t kLiveMagic = 0x4B524E4Cu;  // "KRNL"

struct alignas(16) BlockHeader {
  uint32_t magic;
  int32_t owner;
  size_t size;
};

// The live blocks. A pointer is looked up here before its header is touched, so that a
// foreign pointer is never read through.
std::mutex g_mutex;
std::unordered_set<const void*>& LiveBlocks() {
  static auto* blocks = new std::unordered_set<const void*>();
  return *blocks;
}

}  // namespace

DVKERNEL_API void* DV_STDCALL KernelAlloc(size_t size, int owner) {
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + size));
  if (header == nullptr) return nullptr;
  header->magic = kLiveMagic;
  header->owner = owner;
  header->size = size;
  void* block = header + 1;
  std::lock_guard<std::mutex> lock(g_mutex);
  LiveBlocks().insert(block);
  return block;
}

DVKERNEL_API DvResult DV_STDCALL KernelFree(void* block) {
  if (block == nullptr) return 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (LiveBlocks().erase(block) == 0) {
      std::fprintf(stderr, "dvkernel: KernelFree refused %p: not a live kernel block\n", block);
      return 1;
    }
  }
  auto* header = static_cast<BlockHeader*>(block) - 1;
  header->magic = 0;
  std::free(header);
  return 0;
}

DVKERNEL_API int DV_STDCALL KernelOwnerGet(const void* block) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (block == nullptr || LiveBlocks().count(block) == 0) return -1;
  return (static_cast<const BlockHeader*>(block) - 1)->owner;
}
