// Reading UTF-8 one character at a time, telling valid sequences from stray bytes. Used
// by the name folding and the registry store's writer (which keeps valid UTF-8 readable).
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Decodes the character at `text[*at]` (which must be inside `text`) into `*c` and
// advances `*at` past it. For a byte that does not start a valid sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a value past U+10FFFF) it
// stores the byte itself, advances by one and returns false.
bool NextUtf8(std::string_view text, size_t* at, char32_t* c);

}  // namespace platform
