// NextUtf8: one UTF-8 character or one stray byte; IsValidUtf8: a text of characters only.
#include "platform/utf8_scan.h"

namespace platform {
namespace {

// The length of the sequence that a lead byte starts, 0 when it starts none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The smallest code point that needs a sequence of that length (shorter ones are
// overlong).
constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

bool NextUtf8(std::string_view text, size_t* at, char32_t* c) {
  const unsigned char lead = static_cast<unsigned char>(text[*at]);
  const size_t length = SequenceLength(lead);
  *c = lead;
  if (length == 1) {
    ++*at;
    return true;
  }
  if (length == 0 || *at + length > text.size()) {
    ++*at;
    return false;
  }
  char32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[*at + i]);
    if ((next & 0xC0) != 0x80) {
      ++*at;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++*at;
    return false;
  }
  *c = value;
  *at += length;
  return true;
}

bool IsValidUtf8(std::string_view text) {
  size_t at = 0;
  char32_t c = 0;
  while (at < text.size()) {
    if (!NextUtf8(text, &at, &c)) return false;
  }
  return true;
}

}  // namespace platform
