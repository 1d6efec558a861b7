// Bytes from the operating system's cryptographic random source (salts, UUIDs, lock
// holder tokens).
#pragma once

#include <cstddef>

namespace dv::kernel {

// Fills `out` with `size` random bytes; false when the source fails.
bool RandomBytes(void* out, size_t size);

}  // namespace dv::kernel
