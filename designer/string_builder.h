// StringBuilder: the growable NUL-terminated text on the kernel heap in which the wizards
// compose SQL and HTML and the translator writes JavaScript.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// Owns its block (kernel heap, owner tag 89). A new builder has no block, length 0 and
// capacity 0; the text stays NUL-terminated after every operation. When the capacity does
// not suffice it grows once by the appended length rounded down to a multiple of 256, plus
// 256. Out of memory leaves the builder unchanged.
class StringBuilder {
 public:
  StringBuilder() = default;
  virtual ~StringBuilder();
  StringBuilder(const StringBuilder&) = delete;
  StringBuilder& operator=(const StringBuilder&) = delete;

  // Frees the block; length and capacity 0.
  virtual void Clear();
  // Appends `text`; the new length, or 0 when text is null or memory runs out.
  virtual size_t Append(const char* text);
  // Appends `text` with every double quote doubled (text inside an SQL literal in double
  // quotes); nothing for null.
  virtual void AppendSqlQuoted(const char* text);
  // Appends the signed 32-bit value in decimal, through Append.
  virtual void AppendInteger(int32_t value);

  // Clears this builder, then copies other's text into a block of other's capacity + 1
  // bytes and takes its length and capacity. False when memory runs out (this stays empty).
  [[nodiscard]] bool CopyFrom(const StringBuilder& other);

  // The text ("" while there is no block), valid until the next change.
  const char* text() const { return text_ == nullptr ? "" : text_; }
  size_t length() const { return length_; }
  size_t capacity() const { return capacity_; }

 private:
  // Makes room for `extra` more characters; false when memory runs out.
  [[nodiscard]] bool Reserve(size_t extra);

  char* text_ = nullptr;
  size_t length_ = 0;
  size_t capacity_ = 0;
};

}  // namespace dv
