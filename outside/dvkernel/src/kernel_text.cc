// Text helpers of the kernel: UTF-8 boundaries and checks, trimming, buffer output.
// No locale is consulted anywhere.
#include "kernel_text.h"

#include <cstdint>
#include <cstring>

#include "kernel_limits.h"
#include "platform/utf8_scan.h"

namespace dv::kernel {

size_t Utf8CutLength(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  size_t cut = max_bytes;
  // Step back over continuation bytes so that the cut falls before a lead byte.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

void CopyOut(std::string_view text, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  size_t length = Utf8CutLength(text, size - 1);
  if (length > 0) std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsValidObjectName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes || !platform::IsValidUtf8(name)) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '`') return false;
  }
  return true;
}

}  // namespace dv::kernel
