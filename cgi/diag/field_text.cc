// Fixed text fields of the diagnostics: bounded copies and the {name} patterns of the
// error messages and log lines.
#include "cgi/diag/field_text.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/letters.h"

namespace dv {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Collects bytes into a bounded buffer as they are produced, remembering the first byte
// that did not fit so that the cut can be moved back to the start of a split UTF-8
// sequence (the whole text never exists at once, so CutUtf8 cannot judge the cut).
class BoundedWriter {
 public:
  BoundedWriter(char* out, size_t size) : out_(out), size_(size) {}

  void Put(const char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
      if (size_ > 0 && kept_ < size_ - 1) {
        out_[kept_++] = bytes[i];
      } else if (total_ == kept_) {
        first_dropped_ = static_cast<unsigned char>(bytes[i]);
      }
      ++total_;
    }
  }
  void Put(const char* text) {
    if (text != nullptr) Put(text, std::strlen(text));
  }

  // Ends the text; returns the length of the whole result.
  size_t Finish() {
    if (size_ == 0) return total_;
    size_t cut = kept_;
    if (total_ > kept_ && IsContinuation(first_dropped_)) {
      while (cut > 0 && IsContinuation(static_cast<unsigned char>(out_[cut - 1]))) --cut;
      if (cut > 0 && static_cast<unsigned char>(out_[cut - 1]) >= 0xC0) --cut;
    }
    out_[cut] = '\0';
    return total_;
  }

 private:
  char* out_;
  size_t size_;
  size_t kept_ = 0;
  size_t total_ = 0;
  unsigned char first_dropped_ = 0;
};

// The placeholders of a pattern and the value each stands for.
enum class Slot { kLine, kNumber, kText, kText2 };
struct Placeholder {
  const char* name;
  Slot slot;
};
constexpr Placeholder kPlaceholders[] = {
    {"{line}", Slot::kLine},
    {"{number}", Slot::kNumber},
    {"{text}", Slot::kText},
    {"{text2}", Slot::kText2},
};

void PutValue(Slot slot, const PatternValues& values, BoundedWriter* writer) {
  char number[16];
  switch (slot) {
    case Slot::kLine:
      std::snprintf(number, sizeof number, "%d", values.line);
      writer->Put(number);
      break;
    case Slot::kNumber:
      std::snprintf(number, sizeof number, "%d", values.number);
      writer->Put(number);
      break;
    case Slot::kText:
      writer->Put(values.text);
      break;
    case Slot::kText2:
      writer->Put(values.text2);
      break;
  }
}

}  // namespace

void CopyToField(char* field, size_t size, const char* text) {
  if (size == 0) return;
  std::string_view whole = text != nullptr ? text : "";
  size_t length = CutUtf8(whole, size - 1);
  std::memcpy(field, whole.data(), length);
  field[length] = '\0';
}

size_t FormatPattern(const char* pattern, const PatternValues& values, char* out, size_t size) {
  BoundedWriter writer(out, size);
  const char* p = pattern != nullptr ? pattern : "";
  while (*p != '\0') {
    bool cited = false;
    if (*p == '{') {
      for (const Placeholder& placeholder : kPlaceholders) {
        size_t length = std::strlen(placeholder.name);
        if (std::strncmp(p, placeholder.name, length) == 0) {
          PutValue(placeholder.slot, values, &writer);
          p += length;
          cited = true;
          break;
        }
      }
    }
    if (!cited) writer.Put(p++, 1);
  }
  return writer.Finish();
}

}  // namespace dv
