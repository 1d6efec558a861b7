// Small text helpers of the kernel: copying into callers' buffers without splitting a
// UTF-8 sequence, trimming, and checking texts that come from outside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dv::kernel {

// The longest prefix of `text` of at most `max_bytes` bytes that ends on a character
// boundary.
size_t Utf8CutLength(std::string_view text, size_t max_bytes);

// Copies `text` into `buffer` of `size` bytes, cut at a character boundary, terminated.
// Nothing happens for a null buffer or size 0.
void CopyOut(std::string_view text, char* buffer, size_t size);

// `text` without blanks and tabs (and CR, LF, VT, FF) at both ends.
std::string_view TrimBlanks(std::string_view text);

// A null pointer as "".
inline std::string_view Text(const char* text) {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

// A name that the catalogue accepts: 1 to kMaxNameBytes bytes of valid UTF-8, no
// control characters, no backquote, not beginning or ending with a blank.
bool IsValidObjectName(std::string_view name);

}  // namespace dv::kernel
