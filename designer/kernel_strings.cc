// Kernel-heap copies and quoting, and the LF to CR LF conversion of stored texts.
#include "designer/kernel_strings.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "common/test_alloc.h"
#include "dvkernel.h"

namespace dv {
namespace {

char* KernelBlock(size_t size) {
  if (TakeInjectedAllocationFailure()) return nullptr;
  return static_cast<char*>(KernelAlloc(size, kDvOwnerEdit));
}

char* Quote(const char* text, char quote) {
  if (text == nullptr) return nullptr;
  size_t length = std::strlen(text);
  if (length > 1 && text[0] == quote && text[length - 1] == quote) {
    return KernelDupString(text);
  }
  char* copy = KernelBlock(length + 3);
  if (copy == nullptr) return nullptr;
  copy[0] = quote;
  std::memcpy(copy + 1, text, length);
  copy[length + 1] = quote;
  copy[length + 2] = '\0';
  return copy;
}

}  // namespace

char* KernelDupString(const char* text) {
  if (text == nullptr) return nullptr;
  return KernelDupStringN(text, std::strlen(text));
}

char* KernelDupStringN(const char* text, size_t n) {
  if (text == nullptr) return nullptr;
  // The cut looks at the bytes behind the n-th, so that a sequence that crosses it is seen.
  size_t length = CutUtf8(std::string_view(text, strnlen(text, n + 4)), n);
  char* copy = KernelBlock(length + 1);
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* DoubleQuote(const char* text) {
  return Quote(text, '"');
}
char* SingleQuote(const char* text) {
  return Quote(text, '\'');
}

char* ConvertLfToCrLf(const char* text) {
  if (text == nullptr) return nullptr;
  size_t length = std::strlen(text);
  size_t extra = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++extra;
  }
  auto* copy = static_cast<char*>(HeapAlloc(length + extra + 1));
  if (copy == nullptr) return nullptr;
  size_t out = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) copy[out++] = '\r';
    copy[out++] = text[i];
  }
  copy[out] = '\0';
  return copy;
}

void FreeKernelBlock(void* block) {
  if (block != nullptr) KernelFree(block);
}

}  // namespace dv
