// TypedValue: where texts and Blob data live: pinning the buffer for a holder, and keeping
// the data in a private temporary file for an outside reader.
#include <cstdlib>
#include <cstring>

#include "cgi/values/typed_value.h"
#include "cgi/values/value_file.h"
#include "cgi/values/value_kinds.h"

namespace dv {

const char* TypedValue::FileName() const {
  if (!HasTextPayload() || text_.state >= 0 || text_.file == nullptr) return nullptr;
  return text_.file->name();
}

char* TypedValue::Pin(int64_t min_capacity) {
  if (!HasTextPayload()) return nullptr;
  if (text_.state <= -2) return nullptr;  // an outside reader holds the file
  uint32_t wanted = text_.capacity;
  if (min_capacity > static_cast<int64_t>(kValueLengthMax)) return nullptr;
  if (min_capacity > static_cast<int64_t>(wanted)) wanted = static_cast<uint32_t>(min_capacity);

  if (text_.state == -1) {
    // Load the file into a buffer; on any failure the value stays in its file.
    char* buffer = static_cast<char*>(std::calloc(static_cast<size_t>(wanted) + 1, 1));
    if (buffer == nullptr) return nullptr;
    if (!text_.file->ReadExactly(buffer, text_.length)) {
      std::free(buffer);
      return nullptr;
    }
    delete text_.file;
    text_.data = buffer;
    text_.capacity = wanted;
    // The pointer handed out is a pin like any other, so that a second Pin cannot move the
    // buffer under this holder.
    text_.state = 1;
    return buffer;
  }

  if (text_.data != nullptr && text_.capacity >= wanted) {
    ++text_.state;
    return text_.data;
  }
  // The buffer must grow (or there is none yet). A pinned buffer is in use by a holder and
  // must not move.
  if (text_.state > 0) return nullptr;
  char* buffer = static_cast<char*>(std::calloc(static_cast<size_t>(wanted) + 1, 1));
  if (buffer == nullptr) return nullptr;
  if (text_.data != nullptr) std::memcpy(buffer, text_.data, text_.length);
  FreeBuffer();
  text_.data = buffer;
  text_.capacity = wanted;
  text_.state = 1;
  return buffer;
}

void TypedValue::Unpin() {
  if (HasTextPayload() && text_.state >= 1) --text_.state;
}

int TypedValue::HoldInFile() {
  if (!HasTextPayload()) return 0;
  if (text_.state < 0) return 1;
  if (text_.state > 0) return 0;
  ValueFile* file = ValueFile::Create();
  if (file == nullptr) return 0;
  if (text_.data != nullptr && !file->Append(text_.data, text_.length)) {
    delete file;
    return 0;
  }
  FreeBuffer();
  text_.file = file;
  text_.state = -2;
  return 1;
}

int TypedValue::ReleaseFileHold() {
  if (!HasTextPayload()) return 0;
  if (text_.state >= 0) return 1;
  if (text_.state <= -2) {
    ++text_.state;
    return 1;
  }
  char* buffer = static_cast<char*>(std::calloc(static_cast<size_t>(text_.capacity) + 1, 1));
  if (buffer == nullptr) return 0;
  if (text_.length > text_.capacity || !text_.file->ReadExactly(buffer, text_.length)) {
    std::free(buffer);
    return 0;
  }
  delete text_.file;
  text_.data = buffer;
  text_.state = 0;
  return 1;
}

bool TypedValue::ReadAllBytes(char* out) const {
  if (text_.state < 0) return text_.file->ReadExactly(out, text_.length);
  if (text_.data != nullptr && text_.length > 0) std::memcpy(out, text_.data, text_.length);
  return true;
}

int64_t TypedValue::ReadTextInto(char* buffer, uint32_t n) const {
  if (!IsTextKind() || buffer == nullptr) return -1;
  uint32_t count = text_.length < n ? text_.length : n;
  if (text_.state < 0) {
    size_t read = 0;
    if (!text_.file->ReadAt(0, buffer, count, &read)) return -1;
    buffer[read] = '\0';
    return static_cast<int64_t>(read);
  }
  if (text_.data == nullptr) count = 0;
  if (count > 0) std::memcpy(buffer, text_.data, count);
  buffer[count] = '\0';
  return count;
}

char* TypedValue::DuplicateText() const {
  if (!HasTextPayload()) return nullptr;
  if (text_.state >= 0 && text_.data == nullptr) return nullptr;
  char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(text_.length) + 1));
  if (copy == nullptr) return nullptr;
  if (!ReadAllBytes(copy)) {
    std::free(copy);
    return nullptr;
  }
  copy[text_.length] = '\0';
  return copy;
}

}  // namespace dv
