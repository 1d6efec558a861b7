// The process heap: where dvcedit puts the texts and name lists it hands to the development
// environment, which frees them with HeapFree (natively: free). Also the growable texts and
// double-NUL name lists built there.
#pragma once

#include <cstddef>
#include <string_view>

namespace dv {

// A block of `size` bytes on the process heap, or null when the heap is exhausted (or an
// allocation failure is armed for tests, common/test_alloc.h). Freed by ProcessHeapFree.
void* ProcessHeapAlloc(size_t size);
void ProcessHeapFree(void* block);

// A NUL-terminated copy of `text` on the process heap; null when the heap is exhausted.
char* ProcessHeapCopy(std::string_view text);

// A growable NUL-terminated text on the process heap: capacity grows in steps of 512 bytes
// (blocks of capacity + 1 bytes). After a failed growth the text is freed and the builder
// stays failed: every later append fails and Release gives null.
class ProcessHeapText {
 public:
  ProcessHeapText() = default;
  ~ProcessHeapText();
  ProcessHeapText(const ProcessHeapText&) = delete;
  ProcessHeapText& operator=(const ProcessHeapText&) = delete;

  // Appends the bytes of `piece`; false when the heap is exhausted (the builder fails).
  [[nodiscard]] bool Append(std::string_view piece);
  bool AppendChar(char c) { return Append(std::string_view(&c, 1)); }

  bool failed() const { return failed_; }
  size_t length() const { return length_; }
  std::string_view view() const { return {text_ == nullptr ? "" : text_, length_}; }

  // Hands the text out (an empty text when nothing was appended; null after a failure or
  // when even the empty block cannot be had). The builder is empty afterwards.
  char* Release();

 private:
  char* text_ = nullptr;
  size_t length_ = 0;
  size_t capacity_ = 0;
  bool failed_ = false;
};

// A double-NUL name list on the process heap: each name followed by a NUL, the list by one
// more NUL; an empty list is two NULs. Grows in steps of 512 bytes. The names must not hold
// a NUL themselves.
class NameListBuilder {
 public:
  bool Add(std::string_view name);
  bool failed() const { return text_.failed(); }
  // The finished list, or null when memory ran out at any point.
  char* Release();

 private:
  ProcessHeapText text_;
  bool any_ = false;
};

// Walks a double-NUL list: calls `visit` for each name in order. A null list is empty.
template <class Visit>
void ForEachListedName(const char* list, Visit visit) {
  if (list == nullptr) return;
  while (*list != '\0') {
    std::string_view name(list);
    visit(name);
    list += name.size() + 1;
  }
}

}  // namespace dv
