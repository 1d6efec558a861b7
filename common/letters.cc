// Letters: the letter table (ASCII and the Czech and Slovak letters), a strict UTF-8 decoder
// and the folding, comparison, transliteration and cutting built on them.
#include "common/letters.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace dv {
namespace {

// One letter in both cases and its base letter without diacritics (small).
struct Letter {
  char32_t small;
  char32_t capital;
  char base;
};

// The one table of letters: the ASCII letters, then the Czech and Slovak ones.
// clang-format off
constexpr Letter kLetters[] = {
    {U'a', U'A', 'a'}, {U'b', U'B', 'b'}, {U'c', U'C', 'c'}, {U'd', U'D', 'd'},
    {U'e', U'E', 'e'}, {U'f', U'F', 'f'}, {U'g', U'G', 'g'}, {U'h', U'H', 'h'},
    {U'i', U'I', 'i'}, {U'j', U'J', 'j'}, {U'k', U'K', 'k'}, {U'l', U'L', 'l'},
    {U'm', U'M', 'm'}, {U'n', U'N', 'n'}, {U'o', U'O', 'o'}, {U'p', U'P', 'p'},
    {U'q', U'Q', 'q'}, {U'r', U'R', 'r'}, {U's', U'S', 's'}, {U't', U'T', 't'},
    {U'u', U'U', 'u'}, {U'v', U'V', 'v'}, {U'w', U'W', 'w'}, {U'x', U'X', 'x'},
    {U'y', U'Y', 'y'}, {U'z', U'Z', 'z'},
    {U'\u00E1', U'\u00C1', 'a'},  // á Á
    {U'\u00E4', U'\u00C4', 'a'},  // ä Ä
    {U'\u010D', U'\u010C', 'c'},  // č Č
    {U'\u010F', U'\u010E', 'd'},  // ď Ď
    {U'\u00E9', U'\u00C9', 'e'},  // é É
    {U'\u011B', U'\u011A', 'e'},  // ě Ě
    {U'\u00ED', U'\u00CD', 'i'},  // í Í
    {U'\u013A', U'\u0139', 'l'},  // ĺ Ĺ
    {U'\u013E', U'\u013D', 'l'},  // ľ Ľ
    {U'\u0148', U'\u0147', 'n'},  // ň Ň
    {U'\u00F3', U'\u00D3', 'o'},  // ó Ó
    {U'\u00F4', U'\u00D4', 'o'},  // ô Ô
    {U'\u0155', U'\u0154', 'r'},  // ŕ Ŕ
    {U'\u0159', U'\u0158', 'r'},  // ř Ř
    {U'\u0161', U'\u0160', 's'},  // š Š
    {U'\u0165', U'\u0164', 't'},  // ť Ť
    {U'\u00FA', U'\u00DA', 'u'},  // ú Ú
    {U'\u016F', U'\u016E', 'u'},  // ů Ů
    {U'\u00FD', U'\u00DD', 'y'},  // ý Ý
    {U'\u017E', U'\u017D', 'z'},  // ž Ž
};
// clang-format on
constexpr int kLetterCount = sizeof(kLetters) / sizeof(kLetters[0]);

// Every letter of the table lies below this code point.
constexpr char32_t kIndexLimit = 0x180;

// Row of kLetters for each code point below kIndexLimit, -1 for none.
constexpr std::array<int8_t, kIndexLimit> BuildIndex() {
  std::array<int8_t, kIndexLimit> index{};
  for (auto& row : index) row = -1;
  for (int i = 0; i < kLetterCount; ++i) {
    index[kLetters[i].small] = static_cast<int8_t>(i);
    index[kLetters[i].capital] = static_cast<int8_t>(i);
  }
  return index;
}
constexpr std::array<int8_t, kIndexLimit> kLetterIndex = BuildIndex();

constexpr int Utf8Length(char32_t cp) {
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

// In-place folding relies on both cases of a letter taking the same number of bytes.
constexpr bool CasesHaveEqualLength() {
  for (const Letter& letter : kLetters) {
    if (letter.small >= kIndexLimit || letter.capital >= kIndexLimit) return false;
    if (Utf8Length(letter.small) != Utf8Length(letter.capital)) return false;
  }
  return true;
}
static_assert(CasesHaveEqualLength(), "both cases of a letter must encode to equal lengths");

const Letter* FindLetter(char32_t cp) {
  if (cp >= kIndexLimit) return nullptr;
  int row = kLetterIndex[cp];
  return row < 0 ? nullptr : &kLetters[row];
}

// Writes the UTF-8 form of a code point (at most 4 bytes); answers its length.
size_t EncodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

// Sequence length and the smallest code point allowed for it, by lead byte.
struct LeadRule {
  uint8_t length;
  char32_t minimum;
};

LeadRule RuleOf(unsigned char lead) {
  if (lead < 0x80) return {1, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, 0x800};
  if (lead >= 0xF0 && lead <= 0xF4) return {4, 0x10000};
  return {0, 0};  // a continuation byte, an overlong lead (C0, C1) or beyond U+10FFFF
}

// Rewrites each letter of a NUL-terminated string through `fold`, in place.
template <class Fold>
void FoldInPlace(char* text, Fold fold) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  size_t at = 0;
  while (at < length) {
    char32_t cp;
    size_t used = DecodeUtf8(std::string_view(text + at, length - at), &cp);
    const Letter* letter = FindLetter(cp);
    if (letter != nullptr && used > 0) EncodeUtf8(fold(*letter, cp), text + at);
    at += used;
  }
}

template <class Fold>
std::string FoldCopy(std::string_view text, Fold fold) {
  std::string result(text);
  size_t at = 0;
  while (at < text.size()) {
    char32_t cp;
    size_t used = DecodeUtf8(text.substr(at), &cp);
    const Letter* letter = FindLetter(cp);
    if (letter != nullptr) EncodeUtf8(fold(*letter, cp), &result[at]);
    at += used;
  }
  return result;
}

char32_t SmallOf(const Letter& letter, char32_t) {
  return letter.small;
}
char32_t CapitalOf(const Letter& letter, char32_t) {
  return letter.capital;
}

// The key by which CompareNoCase orders one character: the small letter of a letter, the
// code point of any other valid character, and a value above every code point for a byte
// that starts no valid sequence (so that such bytes stay distinct from real characters).
uint32_t OrderKey(std::string_view text, size_t* used) {
  auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) {  // the common case: ASCII needs no decoding
    *used = 1;
    return first >= 'A' && first <= 'Z' ? first + ('a' - 'A') : first;
  }
  char32_t cp;
  *used = DecodeUtf8(text, &cp);
  if (cp == kInvalidCodePoint && *used == 1 && static_cast<unsigned char>(text[0]) >= 0x80) {
    return 0x110000u + static_cast<unsigned char>(text[0]);
  }
  return ToLowerLetter(cp);
}

}  // namespace

size_t DecodeUtf8(std::string_view text, char32_t* code_point) {
  if (text.empty()) {
    *code_point = 0;
    return 0;
  }
  auto lead = static_cast<unsigned char>(text[0]);
  LeadRule rule = RuleOf(lead);
  if (rule.length == 1) {
    *code_point = lead;
    return 1;
  }
  *code_point = kInvalidCodePoint;
  if (rule.length == 0 || text.size() < rule.length) return 1;
  char32_t cp = lead & (0x7F >> rule.length);
  for (size_t i = 1; i < rule.length; ++i) {
    auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < rule.minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  *code_point = cp;
  return rule.length;
}

bool IsLetter(char32_t code_point) {
  return FindLetter(code_point) != nullptr;
}

bool IsUpper(char32_t code_point) {
  const Letter* letter = FindLetter(code_point);
  return letter != nullptr && letter->capital == code_point;
}

bool IsLower(char32_t code_point) {
  const Letter* letter = FindLetter(code_point);
  return letter != nullptr && letter->small == code_point;
}

char32_t ToUpperLetter(char32_t code_point) {
  const Letter* letter = FindLetter(code_point);
  return letter != nullptr ? letter->capital : code_point;
}

char32_t ToLowerLetter(char32_t code_point) {
  const Letter* letter = FindLetter(code_point);
  return letter != nullptr ? letter->small : code_point;
}

std::string ToUpper(std::string_view text) {
  return FoldCopy(text, CapitalOf);
}
std::string ToLower(std::string_view text) {
  return FoldCopy(text, SmallOf);
}
void ToUpperInPlace(char* text) {
  FoldInPlace(text, CapitalOf);
}
void ToLowerInPlace(char* text) {
  FoldInPlace(text, SmallOf);
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t at_a = 0;
  size_t at_b = 0;
  while (at_a < a.size() && at_b < b.size()) {
    size_t used_a;
    size_t used_b;
    uint32_t key_a = OrderKey(a.substr(at_a), &used_a);
    uint32_t key_b = OrderKey(b.substr(at_b), &used_b);
    if (key_a != key_b) return key_a < key_b ? -1 : 1;
    at_a += used_a;
    at_b += used_b;
  }
  if (at_a < a.size()) return 1;
  if (at_b < b.size()) return -1;
  return 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Folding keeps lengths, so texts of different lengths never match.
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

int PrefixLengthNoCase(std::string_view text, std::string_view prefix) {
  size_t at_text = 0;
  size_t at_prefix = 0;
  while (at_prefix < prefix.size()) {
    if (at_text >= text.size()) return -1;
    size_t used_text;
    size_t used_prefix;
    if (OrderKey(text.substr(at_text), &used_text) !=
        OrderKey(prefix.substr(at_prefix), &used_prefix)) {
      return -1;
    }
    at_text += used_text;
    at_prefix += used_prefix;
  }
  return static_cast<int>(at_text);
}

std::string ToAscii(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    char32_t cp;
    size_t used = DecodeUtf8(text.substr(at), &cp);
    if (used == 1 && cp < 0x80) {
      result.push_back(static_cast<char>(cp));
    } else if (const Letter* letter = FindLetter(cp)) {
      char base = letter->base;
      result.push_back(cp == letter->capital ? static_cast<char>(base - 'a' + 'A') : base);
    } else {
      result.push_back(' ');
    }
    at += used;
  }
  return result;
}

size_t CutUtf8(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  size_t at = 0;
  while (at < text.size()) {
    char32_t cp;
    size_t used = DecodeUtf8(text.substr(at), &cp);
    if (at + used > max_bytes) break;
    at += used;
  }
  return at;
}

}  // namespace dv
