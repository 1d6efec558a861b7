// The shared text helpers: duplicating, trimming, line and INI reading, URL coding, quote
// doubling and span replacement over NUL-terminated strings.
#include "common/text_helpers.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "common/limits.h"
#include "common/test_alloc.h"

namespace dv {
namespace {

// The characters that TrimLine removes: blank, tab, LF, VT and CR (not form feed).
bool IsLineBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

// The characters that TrimWhitespace removes: blank and 9 to 13.
bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Removes the characters of class `is_trimmed` at the end, then at the start, in place.
template <class IsTrimmed>
void TrimBothEnds(char* text, IsTrimmed is_trimmed) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  while (length > 0 && is_trimmed(text[length - 1])) --length;
  text[length] = '\0';
  size_t start = 0;
  while (start < length && is_trimmed(text[start])) ++start;
  if (start > 0) std::memmove(text, text + start, length - start + 1);
}

// Copies `source` into `out` (maximum + 1 bytes), cut to `maximum` bytes without splitting a
// UTF-8 sequence; answers the length copied.
int CopyCut(char* out, int maximum, const char* source) {
  size_t length = CutUtf8(source, static_cast<size_t>(maximum));
  std::memcpy(out, source, length);
  out[length] = '\0';
  return static_cast<int>(length);
}

// URL classes: 7 for the name characters, 4 for the path characters, 0 for the rest.
constexpr std::array<uint8_t, 256> BuildUrlClasses() {
  std::array<uint8_t, 256> classes{};
  for (int c = 'a'; c <= 'z'; ++c) classes[c] = 7;
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = 7;
  for (int c = '0'; c <= '9'; ++c) classes[c] = 7;
  for (char c : {'*', '-', '.', '@', '_'}) classes[static_cast<unsigned char>(c)] = 7;
  for (char c : {'+', '/'}) classes[static_cast<unsigned char>(c)] = 4;
  return classes;
}
constexpr std::array<uint8_t, 256> kUrlClasses = BuildUrlClasses();

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

char* DuplicateString(const char* text) {
  if (text == nullptr) return nullptr;
  return DuplicateStringN(text, SIZE_MAX);
}

char* DuplicateStringN(const char* text, size_t n) {
  if (text == nullptr) return nullptr;
  size_t length = 0;
  while (length < n && text[length] != '\0') ++length;
  if (length == SIZE_MAX) return nullptr;
  auto* copy = static_cast<char*>(HeapAlloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

void TrimLine(char* text) {
  TrimBothEnds(text, IsLineBlank);
}

void TrimWhitespace(char* text) {
  TrimBothEnds(text, IsWhite);
}

int ReadLine(char* buffer, int maximum, const char** cursor) {
  if (buffer == nullptr || cursor == nullptr || *cursor == nullptr || **cursor == '\0') return 0;
  if (maximum < 0) maximum = 0;
  const char* start = *cursor;
  const char* end = start;
  while (*end != '\0' && *end != '\n' && *end != '\r') ++end;
  if (*end == '\r') {
    ++end;
    if (*end == '\n') ++end;
  } else if (*end == '\n') {
    ++end;
  }
  size_t kept = CutUtf8(std::string_view(start, static_cast<size_t>(end - start)),
                        static_cast<size_t>(maximum));
  std::memcpy(buffer, start, kept);
  buffer[kept] = '\0';
  *cursor = end;
  return 1;
}

int ReadIniValue(const char* section, const char* key, const char* default_value, char* out,
                 int maximum, const char* text) {
  if (out == nullptr || maximum < 0) return 0;
  CopyCut(out, maximum, default_value != nullptr ? default_value : "");
  if (section == nullptr || key == nullptr || text == nullptr) return 0;

  char line[kReadLineMax + 1];
  const char* cursor = text;
  bool in_section = false;
  while (ReadLine(line, kReadLineMax, &cursor)) {
    TrimLine(line);
    size_t length = std::strlen(line);
    if (length == 0) continue;
    if (line[0] == '[') {
      // A well-formed header of the wanted section opens it; any other "[" line closes it.
      in_section = length >= 3 && line[length - 1] == ']' &&
                   EqualNoCase(std::string_view(line + 1, length - 2), section);
      continue;
    }
    if (!in_section) continue;
    int matched = PrefixLengthNoCase(line, key);
    if (matched < 0) continue;
    const char* rest = line + matched;
    while (*rest == ' ') ++rest;
    if (*rest != '=') continue;
    while (*rest == ' ' || *rest == '=') ++rest;
    return CopyCut(out, maximum, rest);
  }
  return 0;
}

int UrlCharClass(unsigned char byte) {
  return kUrlClasses[byte];
}

char* UrlEncode(const char* text, int mask) {
  if (text == nullptr) return nullptr;
  size_t length = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (length > SIZE_MAX - 4) return nullptr;
    length += (kUrlClasses[static_cast<unsigned char>(*p)] & mask) ? 1 : 3;
  }
  auto* result = static_cast<char*>(HeapAlloc(length + 1));
  if (result == nullptr) return nullptr;
  char* out = result;
  for (const char* p = text; *p != '\0'; ++p) {
    auto byte = static_cast<unsigned char>(*p);
    if (kUrlClasses[byte] & mask) {
      *out++ = static_cast<char>(byte);
    } else {
      *out++ = '%';
      *out++ = kHexDigits[byte >> 4];
      *out++ = kHexDigits[byte & 0x0F];
    }
  }
  *out = '\0';
  return result;
}

int HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

unsigned char HexPairValue(char first, char second) {
  int high = HexDigitValue(first);
  int low = HexDigitValue(second);
  return static_cast<unsigned char>((high < 0 ? 0 : high) * 16 + (low < 0 ? 0 : low));
}

size_t DecodePercentEscapes(char* text) {
  if (text == nullptr) return 0;
  char* out = text;
  const char* in = text;
  while (*in != '\0') {
    // in[2] is read only when in[1] is a digit, so never beyond the terminating NUL.
    if (in[0] == '%' && HexDigitValue(in[1]) >= 0 && HexDigitValue(in[2]) >= 0) {
      *out++ = static_cast<char>(HexPairValue(in[1], in[2]));
      in += 3;
    } else {
      *out++ = *in++;
    }
  }
  *out = '\0';
  return static_cast<size_t>(out - text);
}

void PlusToSpace(char* text) {
  if (text == nullptr) return;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == '+') *p = ' ';
  }
}

int DoubleQuoteChars(char** text) {
  if (text == nullptr || *text == nullptr) return 1;
  const char* old = *text;
  size_t length = 0;
  size_t quotes = 0;
  for (; old[length] != '\0'; ++length) {
    if (old[length] == '\'' || old[length] == '"') ++quotes;
  }
  if (quotes == 0) return 1;
  auto* doubled = static_cast<char*>(HeapAlloc(length + quotes + 1));
  if (doubled == nullptr) return 0;
  char* out = doubled;
  for (const char* p = old; *p != '\0'; ++p) {
    if (*p == '\'' || *p == '"') *out++ = *p;
    *out++ = *p;
  }
  *out = '\0';
  std::free(*text);
  *text = doubled;
  return 1;
}

char* ReplaceSpan(const char* text, const char* span_start, size_t span_length,
                  const char* replacement) {
  if (text == nullptr || span_start == nullptr) return nullptr;
  // Compared as addresses: a start from another object must be refused, not subtracted.
  auto text_address = reinterpret_cast<uintptr_t>(text);
  auto start_address = reinterpret_cast<uintptr_t>(span_start);
  if (start_address < text_address) return nullptr;
  size_t length = std::strlen(text);
  size_t offset = start_address - text_address;
  if (offset > length || span_length > length - offset) return nullptr;
  size_t replacement_length = replacement != nullptr ? std::strlen(replacement) : 0;
  size_t kept = length - span_length;
  if (replacement_length > SIZE_MAX - 1 - kept) return nullptr;
  auto* result = static_cast<char*>(HeapAlloc(kept + replacement_length + 1));
  if (result == nullptr) return nullptr;
  std::memcpy(result, text, offset);
  std::memcpy(result + offset, replacement != nullptr ? replacement : "", replacement_length);
  std::memcpy(result + offset + replacement_length, text + offset + span_length,
              length - offset - span_length + 1);
  return result;
}

}  // namespace dv
