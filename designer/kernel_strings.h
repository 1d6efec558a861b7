// Strings on the kernel heap that the designer and the wizards hand around (owner tag 89,
// freed by the receiver with KernelFree), and the conversions and quoting they need.
// ConvertLfToCrLf alone answers a block of the run-time heap (std::free).
#pragma once

#include <cstddef>

namespace dv {

// A copy on the kernel heap; null for null or when memory is short.
char* KernelDupString(const char* text);

// A copy of at most `n` bytes (never cutting a UTF-8 sequence), NUL-terminated; null for null.
char* KernelDupStringN(const char* text, size_t n);

// A kernel-heap copy enclosed in double (single) quotes; when the text already begins and
// ends with that quote character (and is longer than one character), a plain copy. The
// empty text gives the pair of quotes. Null for null.
char* DoubleQuote(const char* text);
char* SingleQuote(const char* text);

// A run-time heap copy in which every LF that does not follow a CR becomes CR LF; an empty
// text gives an empty copy; null for null or when memory is short.
char* ConvertLfToCrLf(const char* text);

// KernelFree of the block (null is ignored).
void FreeKernelBlock(void* block);

}  // namespace dv
