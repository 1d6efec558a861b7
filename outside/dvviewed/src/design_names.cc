// The names the designers accept.
#include "design_names.h"

namespace dv::viewed {
namespace {

// The length of the valid UTF-8 sequence at `at`, 0 when none starts there.
size_t SequenceLength(const std::string& text, size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  // The high bits of the lead byte give the length: 0xC5 >> 5 is 6, so two bytes follow each
  // other; a stray continuation byte such as 0x80 matches no case and gives 0.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                 : (lead >> 3) == 0x1E ? 4 : 0;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII. The size test must precede the loop,
  // which reads up to `length` bytes.
  if (length == 0 || (length == 2 && lead < 0xC2) || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

bool IsDesignName(const std::string& name) {
  // Bytes are counted, not letters: an accented Czech letter takes two of the 31.
  if (name.empty() || name.size() > kDesignNameMax) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (size_t at = 0; at < name.size();) {
    unsigned char c = static_cast<unsigned char>(name[at]);
    if (c < 0x20 || c == 0x7F || c == '`') return false;
    size_t length = SequenceLength(name, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string QuotedName(const std::string& name) { return "`" + name + "`"; }

}  // namespace dv::viewed
