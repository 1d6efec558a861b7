// CONTENT_LENGTH of a POST request, read strictly: the announced body size must be a plain
// decimal number within the configured cap.
#pragma once

#include <cstdint>

namespace dv {

// 1 with the number in `*length` when `text` is one to ten decimal digits (nothing else:
// no sign, blank, or other character) whose value is at most `cap`; else 0 and `*length`
// 0. A null or empty text is refused. No value wraps: a number beyond 32 bits is refused
// like any other above the cap.
[[nodiscard]] int ParseContentLength(const char* text, uint32_t cap, uint32_t* length);

}  // namespace dv
