// The view control's kernel context: the process's connection block, the context settings
// and the kernel status.
#include <atomic>
#include <mutex>

#include "dvkernel.h"
#include "dvview.h"

namespace {

struct alignas(8) ConnectionBlock {
  unsigned char bytes[DV_CONNECTION_BLOCK_SIZE] = {};
};

ConnectionBlock connection_block;
std::once_flag prepared_once;
bool prepared = false;
DvViewContext context = {0, 0};
std::atomic<int> kernel_status{0};

}  // namespace

DVVIEW_API void* DV_STDCALL GetCdp(void) {
  std::call_once(prepared_once, [] { prepared = ConnectionInit(connection_block.bytes) == 0; });
  return prepared ? connection_block.bytes : nullptr;
}

DVVIEW_API DvViewContext* DV_STDCALL GetKernelContext(void) { return &context; }

DVVIEW_API void DV_STDCALL SetKrnlStat(int status) { kernel_status = status; }

DVVIEW_API int DV_STDCALL GetKrnlStat(void) { return kernel_status; }
