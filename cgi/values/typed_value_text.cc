// TypedValue: the text operators of expressions (equality without regard to case,
// containment, prefix, appending) and the comparison of texts in memory or in files.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cgi/values/kernel_conversions.h"
#include "cgi/values/typed_value.h"
#include "cgi/values/value_file.h"
#include "cgi/values/value_kinds.h"
#include "common/letters.h"

namespace dv {

// Reads the bytes of a text or Blob from the start, from memory or from the value's file
// (in blocks), with a few bytes of look-ahead for decoding UTF-8.
class TextByteReader {
 public:
  // Reads `value` (a text payload kind).
  explicit TextByteReader(const TypedValue& value) : remaining_(value.text_.length) {
    if (value.text_.state < 0) {
      file_ = value.text_.file;
    } else {
      cursor_ = reinterpret_cast<const unsigned char*>(value.text_.data);
      available_ = cursor_ != nullptr ? remaining_ : 0;
      if (cursor_ == nullptr) remaining_ = 0;
    }
  }
  // Reads `length` bytes of a text in memory.
  TextByteReader(const char* text, size_t length)
      : cursor_(reinterpret_cast<const unsigned char*>(text)),
        available_(length),
        remaining_(length) {}
  ~TextByteReader() { std::free(block_); }
  TextByteReader(const TextByteReader&) = delete;
  TextByteReader& operator=(const TextByteReader&) = delete;

  bool AtEnd() const { return remaining_ == 0; }
  bool failed() const { return failed_; }

  // Makes at least min(4, remaining) bytes readable at Peek(); false on a file error.
  bool Fill() {
    if (file_ == nullptr || available_ >= 4 || available_ == remaining_) return true;
    if (block_ == nullptr) {
      block_ = static_cast<unsigned char*>(std::malloc(kValueFileBlock + 4));
      if (block_ == nullptr) return Fail();
    }
    // Keep the unread tail, then read the next block behind it.
    std::memmove(block_, cursor_ != nullptr ? cursor_ : block_, available_);
    uint64_t unread_in_file = remaining_ - available_;
    size_t want =
        unread_in_file < kValueFileBlock ? static_cast<size_t>(unread_in_file) : kValueFileBlock;
    size_t got = 0;
    if (!file_->ReadAt(offset_, block_ + available_, want, &got) || got != want) return Fail();
    offset_ += got;
    available_ += got;
    cursor_ = block_;
    return true;
  }

  const unsigned char* Peek() const { return cursor_; }
  size_t available() const { return available_ < remaining_ ? available_ : remaining_; }

  void Skip(size_t n) {
    cursor_ += n;
    available_ -= n;
    remaining_ -= n;
  }

  // The next character's comparison key and its byte count. Case-sensitive: the byte as a
  // signed number. Otherwise the small letter's code point; a byte that starts no valid
  // UTF-8 sequence gets a key of its own above every code point.
  bool NextKey(bool case_sensitive, int64_t* key, size_t* size) {
    if (!Fill()) return false;
    const unsigned char* bytes = Peek();
    if (case_sensitive) {
      *key = static_cast<signed char>(bytes[0]);
      *size = 1;
      return true;
    }
    char32_t code_point = 0;
    size_t length = DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes), available()),
                               &code_point);
    if (length <= 1 && code_point == kInvalidCodePoint) {
      *key = 0x110000 + bytes[0];
      *size = 1;
      return true;
    }
    *key = ToLowerLetter(code_point);
    *size = length;
    return true;
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }

  ValueFile* file_ = nullptr;
  const unsigned char* cursor_ = nullptr;
  unsigned char* block_ = nullptr;
  uint64_t available_ = 0;  // bytes readable at cursor_
  uint64_t remaining_ = 0;  // bytes not yet consumed
  uint64_t offset_ = 0;     // file offset of the next block
  bool failed_ = false;
};

namespace {

// Compares two byte streams: 1 with the order in *result, or 0 on a read error.
int CompareStreams(TextByteReader& left, TextByteReader& right, bool case_sensitive,
                   int64_t max_length, int* result) {
  int64_t consumed = 0;
  while (true) {
    if (max_length >= 0 && consumed >= max_length) {
      *result = 0;
      return 1;
    }
    if (left.AtEnd() || right.AtEnd()) {
      *result = left.AtEnd() ? (right.AtEnd() ? 0 : -1) : 1;
      return 1;
    }
    int64_t left_key = 0, right_key = 0;
    size_t left_size = 0, right_size = 0;
    if (!left.NextKey(case_sensitive, &left_key, &left_size)) return 0;
    if (!right.NextKey(case_sensitive, &right_key, &right_size)) return 0;
    if (left_key != right_key) {
      *result = left_key < right_key ? -1 : 1;
      return 1;
    }
    left.Skip(left_size);
    right.Skip(right_size);
    consumed += static_cast<int64_t>(left_size);
  }
}

}  // namespace

int TypedValue::CompareText(const TypedValue& other, int* result, bool case_sensitive,
                            int64_t max_length) const {
  bool this_null = IsNull();
  bool other_null = other.IsNull();
  if (this_null || other_null) {
    *result = this_null ? (other_null ? 0 : -1) : 1;
    return 1;
  }
  if (!HasTextPayload() || !other.HasTextPayload()) return 0;
  TextByteReader left(*this);
  TextByteReader right(other);
  return CompareStreams(left, right, case_sensitive, max_length, result);
}

int TypedValue::CompareWithText(const char* text, bool case_sensitive) const {
  bool text_empty = text == nullptr || text[0] == '\0';
  if (IsNull()) return text_empty ? 0 : -1;
  if (text_empty) return 1;
  if (!HasTextPayload()) return -2;
  TextByteReader left(*this);
  TextByteReader right(text, std::strlen(text));
  int result = 0;
  if (!CompareStreams(left, right, case_sensitive, -1, &result)) return -2;
  return result;
}

bool TypedValue::TextEqualsIgnoreCase(TypedValue& other) {
  bool this_null = IsNull();
  bool other_null = other.IsNull();
  if (this_null || other_null) return this_null && other_null;
  if (!HasTextPayload() || !other.HasTextPayload()) return false;
  const char* left = Pin();
  if (left == nullptr) return false;
  const char* right = other.Pin();
  if (right == nullptr) {
    Unpin();
    return false;
  }
  bool equal = EqualNoCase(std::string_view(left, text_.length),
                           std::string_view(right, other.text_.length));
  other.Unpin();
  Unpin();
  return equal;
}

bool TypedValue::TextContains(TypedValue& other) {
  if (other.IsNull()) return true;
  if (IsNull()) return false;
  if (!HasTextPayload() || !other.HasTextPayload()) return false;
  const char* haystack = Pin();
  if (haystack == nullptr) return false;
  const char* needle = other.Pin();
  if (needle == nullptr) {
    Unpin();
    return false;
  }
  bool found =
      std::string_view(haystack, text_.length).find(std::string_view(needle, other.text_.length)) !=
      std::string_view::npos;
  other.Unpin();
  Unpin();
  return found;
}

bool TypedValue::TextStartsWith(const TypedValue& other) const {
  if (other.IsNull()) return true;
  if (IsNull()) return false;
  int result = 0;
  if (!CompareText(other, &result, true, other.text_.length)) return false;
  // A text shorter than the prefix ends first and compares below it: false.
  return result == 0;
}

int TypedValue::AppendText(const TypedValue& other) {
  if (!HasTextPayload() || !other.HasTextPayload()) return 0;
  if (other.IsNull()) return 1;
  uint32_t added = other.text_.length;
  uint32_t old_length = text_.length;
  if (added > kValueLengthMax - old_length) return 0;
  uint32_t total = old_length + added;

  if (text_.state < 0) {
    // This value lives in its file: the other's bytes go to the end of it.
    bool ok = other.text_.state < 0 ? text_.file->AppendFrom(*other.text_.file, added)
                                    : text_.file->Append(other.text_.data, added);
    if (!ok) return 0;
  } else {
    char* target = text_.data;
    if (target == nullptr || text_.capacity < total) {
      // A pinned buffer is in use by a holder and must not move.
      if (text_.state > 0) return 0;
      target = static_cast<char*>(std::malloc(static_cast<size_t>(total) + 1));
      if (target == nullptr) return 0;
      if (text_.data != nullptr) std::memcpy(target, text_.data, old_length);
    }
    // The source is read before the old buffer goes; appending a value to itself reads
    // its former text from the new buffer.
    bool ok = true;
    if (&other == this) {
      std::memmove(target + old_length, target, old_length);
    } else if (other.text_.state < 0) {
      size_t read = 0;
      ok = other.text_.file->ReadAt(0, target + old_length, added, &read) && read == added;
    } else {
      std::memcpy(target + old_length, other.text_.data, added);
    }
    if (!ok) {
      if (target != text_.data) std::free(target);
      return 0;
    }
    target[total] = '\0';
    if (target != text_.data) {
      FreeBuffer();
      text_.data = target;
      text_.capacity = total;
    }
  }
  text_.length = total;
  if (text_.capacity < total) text_.capacity = total;
  return 1;
}

int64_t TypedValue::TextToBigInt() const {
  char text[kBigIntTextMax + 1];
  if (ReadTextInto(text, kBigIntTextMax) <= 0) return 0;
  int64_t number = 0;
  return KernelBigIntParse(text, &number) ? number : 0;
}

}  // namespace dv
