// Process-heap blocks, growable process-heap texts and double-NUL name lists.
#include "designer/process_heap.h"

#include <cstdlib>
#include <cstring>

#include "common/test_alloc.h"
#include "designer/designer_limits.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace dv {

void* ProcessHeapAlloc(size_t size) {
  if (TakeInjectedAllocationFailure()) return nullptr;
#if defined(_WIN32)
  return ::HeapAlloc(::GetProcessHeap(), 0, size == 0 ? 1 : size);
#else
  return std::malloc(size == 0 ? 1 : size);
#endif
}

void ProcessHeapFree(void* block) {
  if (block == nullptr) return;
#if defined(_WIN32)
  ::HeapFree(::GetProcessHeap(), 0, block);
#else
  std::free(block);
#endif
}

char* ProcessHeapCopy(std::string_view text) {
  auto* copy = static_cast<char*>(ProcessHeapAlloc(text.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

ProcessHeapText::~ProcessHeapText() {
  ProcessHeapFree(text_);
}

bool ProcessHeapText::Append(std::string_view piece) {
  if (failed_) return false;
  if (text_ == nullptr || length_ + piece.size() > capacity_) {
    size_t capacity = capacity_;
    while (length_ + piece.size() > capacity || capacity == 0) capacity += kProcessTextGrowth;
    auto* block = static_cast<char*>(ProcessHeapAlloc(capacity + 1));
    if (block == nullptr) {
      ProcessHeapFree(text_);
      text_ = nullptr;
      length_ = capacity_ = 0;
      failed_ = true;
      return false;
    }
    if (text_ != nullptr) std::memcpy(block, text_, length_);
    ProcessHeapFree(text_);
    text_ = block;
    capacity_ = capacity;
  }
  if (!piece.empty()) std::memcpy(text_ + length_, piece.data(), piece.size());
  length_ += piece.size();
  text_[length_] = '\0';
  return true;
}

char* ProcessHeapText::Release() {
  if (failed_) return nullptr;
  if (text_ == nullptr && !Append("")) return nullptr;
  char* text = text_;
  text_ = nullptr;
  length_ = capacity_ = 0;
  return text;
}

bool NameListBuilder::Add(std::string_view name) {
  any_ = true;
  return text_.Append(name) && text_.AppendChar('\0');
}

char* NameListBuilder::Release() {
  if (!any_ && !text_.AppendChar('\0')) return nullptr;  // an empty list: two NULs
  if (!text_.AppendChar('\0')) return nullptr;
  return text_.Release();
}

}  // namespace dv
