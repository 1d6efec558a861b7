// Reading UTF-8 one character at a time, telling valid sequences from stray bytes. Used
// by the name folding, the registry store's writer (which keeps valid UTF-8 readable) and
// every check that a text is UTF-8 (the kernel's names and SQL, object names, definitions).
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Decodes the character at `text[*at]` (which must be inside `text`) into `*c` and
// advances `*at` past it. For a byte that does not start a valid sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a value past U+10FFFF) it
// stores the byte itself, advances by one and returns false.
bool NextUtf8(std::string_view text, size_t* at, char32_t* c);

// True when the whole of `text` is valid UTF-8: no stray or missing continuation byte, no
// cut or overlong sequence, no surrogate, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
