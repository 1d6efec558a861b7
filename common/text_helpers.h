// The text helpers that dvcgi and dvcedit share: duplicating, trimming, reading lines and
// INI values from a text buffer, URL coding, quote doubling and span replacement.
//
// All work on NUL-terminated byte strings (UTF-8). Strings they return come from the C heap
// (malloc) and belong to the caller, who frees them with std::free, unless said otherwise.
// A null text is accepted everywhere and gives null, 0 or no change.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// A new copy of `text`; null for a null text or when memory is short.
char* DuplicateString(const char* text);

// A new copy of the first min(strlen(text), n) bytes, NUL-terminated; null as above. Reads
// no further than n bytes of `text`.
char* DuplicateStringN(const char* text, size_t n);

// Trims in place blanks, tabs, LF, VT and CR at both ends (start first). Form feed stays.
void TrimLine(char* text);

// Trims in place blanks and the characters 9 to 13 (form feed included) at both ends.
void TrimWhitespace(char* text);

// Reads the next line at *cursor into `buffer`, which holds maximum + 1 bytes. A line ends
// at LF, at CR, or at CR LF, and its line-end characters are part of it. A line longer
// than `maximum` bytes is cut (never inside a UTF-8 sequence) and the rest of it skipped.
// Moves *cursor past the line end, never past the final NUL. Answers 1 with a line, 0 when
// the cursor is null or at the end of the text (the buffer is then untouched).
int ReadLine(char* buffer, int maximum, const char** cursor);

// Looks up `key` in `[section]` of an INI-style text (the text of a DVS selector): lines of
// up to 255 bytes, trimmed with TrimLine, empty ones skipped. Section and key compare
// without regard to case (Czech and Slovak letters included); a key may be followed by
// blanks before the "="; every appearance of the section is searched. The value is the
// rest of the line after the blanks and "=" characters that follow the key.
// `out` holds maximum + 1 bytes; it receives the default first (null: empty) and then the
// value, each cut to `maximum` bytes without splitting a UTF-8 sequence. Answers the
// length of the value found, 0 when none is found (out then holds the default).
int ReadIniValue(const char* section, const char* key, const char* default_value, char* out,
                 int maximum, const char* text);

// Class masks of UrlEncode: a byte is kept when its class shares a bit with the mask.
// kUrlEncodeName keeps ASCII letters, digits and "*-.@_" (database and application names);
// kUrlEncodePath keeps "+" and "/" as well (the script path).
inline constexpr int kUrlEncodeName = 1;
inline constexpr int kUrlEncodePath = 4;

// The class of one byte: 7 for letters, digits and "*-.@_", 4 for "+" and "/", 0 else.
int UrlCharClass(unsigned char byte);

// A new string in which every byte whose class has no bit of `mask` is written as "%"
// and two upper-case hexadecimal digits; null for a null text or short memory.
char* UrlEncode(const char* text, int mask);

// Decodes in place every "%" followed by two hexadecimal digits into the byte they give;
// any other "%" is copied as it stands. Never reads past the end of the text. Answers the
// length of the decoded bytes, which counts a decoded NUL ("%00") and what follows it.
size_t DecodePercentEscapes(char* text);

// The value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char digit);

// 16 times the first digit plus the second, modulo 256; a character that is not a
// hexadecimal digit counts as 0.
unsigned char HexPairValue(char first, char second);

// Turns every "+" into a blank, in place.
void PlusToSpace(char* text);

// Doubles every single and double quote of *text: when there is one, *text is replaced by
// a new string and the old one is freed. Answers 1, or 0 when memory is short (*text then
// stays as it was).
int DoubleQuoteChars(char** text);

// A new string: `text` with the `span_length` bytes at `span_start` (a pointer into the
// text) replaced by `replacement` (null: nothing). Null when the text is null, when the
// span does not lie within the text, or when memory is short.
char* ReplaceSpan(const char* text, const char* span_start, size_t span_length,
                  const char* replacement);

}  // namespace dv
