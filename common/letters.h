// Letters: the one table of letter classes of the system (ASCII and the Czech and Slovak
// letters), with case folding, comparison without regard to case and "ascii" transliteration.
//
// Texts are UTF-8. The letters are the ASCII letters and á č ď é ě í ĺ ľ ň ó ô ŕ ř š ť ú ů
// ý ž ä with their capitals; no other character has a case or counts as a letter here. The
// results depend on no locale. Every operation reads only the bytes of the given view; a
// byte that does not begin a valid UTF-8 sequence stands for itself and has no case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dv {

// The code point that DecodeUtf8 gives for a byte that starts no valid sequence.
inline constexpr char32_t kInvalidCodePoint = 0xFFFD;

// Decodes the character at the start of `text` into *code_point. Answers its length in
// bytes, 0 for an empty text. An invalid, overlong, surrogate or truncated sequence answers
// 1 with kInvalidCodePoint. Never reads beyond text.size().
size_t DecodeUtf8(std::string_view text, char32_t* code_point);

// Letter classes of one code point.
bool IsLetter(char32_t code_point);
bool IsUpper(char32_t code_point);
bool IsLower(char32_t code_point);

// The capital (small) letter of a small (capital) letter; any other code point unchanged.
char32_t ToUpperLetter(char32_t code_point);
char32_t ToLowerLetter(char32_t code_point);

// The text with every letter made capital (small). Capitals and small letters take the
// same number of bytes, so the result is as long as the text.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// The same in place, on a NUL-terminated string (null is ignored).
void ToUpperInPlace(char* text);
void ToLowerInPlace(char* text);

// Compares two texts character by character without regard to case: negative, 0 or
// positive. Characters order by their small letter's code point (not by Czech collation);
// a shorter text that begins the other orders first.
int CompareNoCase(std::string_view a, std::string_view b);

// CompareNoCase(a, b) == 0.
bool EqualNoCase(std::string_view a, std::string_view b);

// When `text` begins with `prefix` without regard to case: the number of bytes of `text`
// that the prefix covers; else -1.
int PrefixLengthNoCase(std::string_view text, std::string_view prefix);

// The "ascii" transliteration: every letter of the table loses its diacritical mark and
// keeps its case ("Příliš žluťoučký" gives "Prilis zlutoucky"); ASCII stays as it is; every
// other character, and every byte that starts no valid sequence, gives one blank.
std::string ToAscii(std::string_view text);

// The length of the longest beginning of `text` that holds at most `max_bytes` bytes and
// does not end inside a UTF-8 sequence. Cutting a fixed field: text.substr(0, CutUtf8(...)).
size_t CutUtf8(std::string_view text, size_t max_bytes);

}  // namespace dv
