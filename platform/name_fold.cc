// Case folding of names for the registry store and the profile files: UTF-8 in, lower-case
// UTF-16 units out, from one table of capital ranges.
#include "platform/name_fold.h"

#include <cstdint>

#include "platform/utf8_scan.h"

namespace platform {
namespace {

enum class FoldRule {
  kShift,      // lower = code point + delta
  kEvenUpper,  // pairs with the capital on the even code point: even ones go up by one
  kOddUpper    // pairs with the capital on the odd code point: odd ones go up by one
};

struct FoldRange {
  char32_t first;
  char32_t last;
  FoldRule rule;
  int32_t delta;
};

// The capitals that have a simple lower-case letter, by range.
constexpr FoldRange kCapitalRanges[] = {
    {U'A', U'Z', FoldRule::kShift, 32},
    {0xC0, 0xD6, FoldRule::kShift, 32},              // À .. Ö
    {0xD8, 0xDE, FoldRule::kShift, 32},              // Ø .. Þ
    {0x100, 0x12E, FoldRule::kEvenUpper, 0},         // Ā .. Į (Č, Ď, Ě among them)
    {0x132, 0x136, FoldRule::kEvenUpper, 0},         // Ĳ .. Ķ (İ has no pair here)
    {0x139, 0x147, FoldRule::kOddUpper, 0},          // Ĺ .. Ň (Ľ among them)
    {0x14A, 0x176, FoldRule::kEvenUpper, 0},         // Ŋ .. Ŷ (Ř, Š, Ť, Ů among them)
    {0x178, 0x178, FoldRule::kShift, 0xFF - 0x178},  // Ÿ -> ÿ
    {0x179, 0x17D, FoldRule::kOddUpper, 0},          // Ź .. Ž
};

char32_t LowerOf(char32_t c) {
  for (const FoldRange& range : kCapitalRanges) {
    if (c < range.first || c > range.last) continue;
    switch (range.rule) {
      case FoldRule::kShift:
        return static_cast<char32_t>(static_cast<int32_t>(c) + range.delta);
      case FoldRule::kEvenUpper:
        return (c & 1) ? c : c + 1;
      case FoldRule::kOddUpper:
        return (c & 1) ? c + 1 : c;
    }
  }
  return c;
}

}  // namespace

std::u16string FoldName(std::string_view name) {
  std::u16string folded;
  folded.reserve(name.size());
  size_t at = 0;
  while (at < name.size()) {
    // An ASCII byte is its own code point and folds only from A..Z: most names are ASCII,
    // and this skips the decoder and the table walk for them.
    const unsigned char byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x80) {
      folded.push_back(static_cast<char16_t>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte));
      ++at;
      continue;
    }
    char32_t c;
    // A stray byte stands for itself as an unpaired low surrogate, which no valid
    // sequence produces.
    if (!NextUtf8(name, &at, &c)) c = 0xDC00 + c;
    c = LowerOf(c);
    if (c >= 0x10000) {
      c -= 0x10000;
      folded.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      folded.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      folded.push_back(static_cast<char16_t>(c));
    }
  }
  return folded;
}

namespace {

// The folded code point at `*at` of `name` (a stray byte as its surrogate stand-in);
// advances `*at`.
char32_t NextFolded(std::string_view name, size_t* at) {
  char32_t c;
  if (!NextUtf8(name, at, &c)) c = 0xDC00 + c;
  return LowerOf(c);
}

}  // namespace

// Folds code point by code point as the names are read: equal folded code points give
// equal folded units, and a name that is looked up is compared with many.
bool SameName(std::string_view a, std::string_view b) {
  size_t at_a = 0;
  size_t at_b = 0;
  while (at_a < a.size() && at_b < b.size()) {
    auto ca = static_cast<unsigned char>(a[at_a]);
    auto cb = static_cast<unsigned char>(b[at_b]);
    if (ca < 0x80 && cb < 0x80) {
      if (ca >= 'A' && ca <= 'Z') ca += 32;
      if (cb >= 'A' && cb <= 'Z') cb += 32;
      if (ca != cb) return false;
      ++at_a;
      ++at_b;
      continue;
    }
    if (NextFolded(a, &at_a) != NextFolded(b, &at_b)) return false;
  }
  return at_a == a.size() && at_b == b.size();
}

int CompareNames(std::string_view a, std::string_view b) {
  std::u16string fa = FoldName(a);
  std::u16string fb = FoldName(b);
  return fa.compare(fb);
}

}  // namespace platform
