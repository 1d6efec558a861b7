// Fixed text fields of the diagnostics: copying and formatting into a buffer of bounded
// size, cut so that no UTF-8 sequence is split.
#pragma once

#include <cstddef>

namespace dv {

// Copies `text` (null: empty) into `field` of `size` bytes, NUL-terminated; a longer text
// is cut before the first byte that does not fit, never inside a UTF-8 sequence.
void CopyToField(char* field, size_t size, const char* text);

// The values a pattern may cite: {line} and {number} as decimal numbers, {text} and
// {text2} as texts (null prints as an empty text).
struct PatternValues {
  int line = 0;
  int number = 0;
  const char* text = nullptr;
  const char* text2 = nullptr;
};

// Writes `pattern` with every {line}, {number}, {text} and {text2} replaced by its value
// into `out` of `size` bytes (NUL-terminated when size > 0; cut as CopyToField cuts).
// Cited texts are inserted as they are, never read as patterns. Returns the length of the
// whole result, so that a call with size 0 measures it.
size_t FormatPattern(const char* pattern, const PatternValues& values, char* out, size_t size);

}  // namespace dv
