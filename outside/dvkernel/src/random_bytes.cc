// The system's random source: getrandom on Linux, BCryptGenRandom on Windows.
// Nothing here falls back to a predictable generator.
#include "random_bytes.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>

#include <bcrypt.h>
#else
#include <sys/random.h>
#include <cerrno>
#endif

namespace dv::kernel {

bool RandomBytes(void* out, size_t size) {
  auto* bytes = static_cast<uint8_t*>(out);
#if defined(_WIN32)
  while (size > 0) {
    ULONG take = size > 0x10000 ? 0x10000 : static_cast<ULONG>(size);
    if (BCryptGenRandom(nullptr, bytes, take, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
      return false;
    }
    bytes += take;
    size -= take;
  }
  return true;
#else
  while (size > 0) {
    ssize_t got = getrandom(bytes, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
#endif
}

}  // namespace dv::kernel
