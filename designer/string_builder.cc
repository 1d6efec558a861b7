// The kernel-heap StringBuilder and its growth rule.
#include "designer/string_builder.h"

#include <charconv>
#include <cstring>

#include "common/test_alloc.h"
#include "designer/designer_limits.h"
#include "dvkernel.h"

namespace dv {

StringBuilder::~StringBuilder() {
  Clear();
}

void StringBuilder::Clear() {
  if (text_ != nullptr) KernelFree(text_);
  text_ = nullptr;
  length_ = capacity_ = 0;
}

bool StringBuilder::Reserve(size_t extra) {
  if (text_ != nullptr && length_ + extra <= capacity_) return true;
  size_t capacity =
      capacity_ + (extra / kStringBuilderGrowth) * kStringBuilderGrowth + kStringBuilderGrowth;
  if (TakeInjectedAllocationFailure()) return false;
  auto* block = static_cast<char*>(KernelAlloc(capacity + 1, kDvOwnerEdit));
  if (block == nullptr) return false;
  if (text_ != nullptr) {
    std::memcpy(block, text_, length_ + 1);
    KernelFree(text_);
  }
  text_ = block;
  capacity_ = capacity;
  return true;
}

size_t StringBuilder::Append(const char* text) {
  if (text == nullptr) return 0;
  size_t extra = std::strlen(text);
  if (!Reserve(extra)) return 0;
  std::memcpy(text_ + length_, text, extra + 1);
  length_ += extra;
  return length_;
}

void StringBuilder::AppendSqlQuoted(const char* text) {
  if (text == nullptr) return;
  size_t extra = 0;
  for (const char* p = text; *p != '\0'; ++p) extra += *p == '"' ? 2 : 1;
  if (!Reserve(extra)) return;
  for (const char* p = text; *p != '\0'; ++p) {
    text_[length_++] = *p;
    if (*p == '"') text_[length_++] = '"';
  }
  text_[length_] = '\0';
}

void StringBuilder::AppendInteger(int32_t value) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof(digits) - 1, value);
  *result.ptr = '\0';
  Append(digits);
}

bool StringBuilder::CopyFrom(const StringBuilder& other) {
  Clear();
  if (other.text_ == nullptr) return true;
  if (TakeInjectedAllocationFailure()) return false;
  auto* block = static_cast<char*>(KernelAlloc(other.capacity_ + 1, kDvOwnerEdit));
  if (block == nullptr) return false;
  std::memcpy(block, other.text_, other.length_ + 1);
  text_ = block;
  length_ = other.length_;
  capacity_ = other.capacity_;
  return true;
}

}  // namespace dv
