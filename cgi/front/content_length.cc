// Strict reading of CONTENT_LENGTH.
#include "cgi/front/content_length.h"

#include "cgi/front/front_limits.h"

namespace dv {

int ParseContentLength(const char* text, uint32_t cap, uint32_t* length) {
  *length = 0;
  if (text == nullptr || text[0] == '\0') return 0;
  uint64_t value = 0;
  size_t digits = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || ++digits > kContentLengthDigitsMax) return 0;
    value = value * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (value > cap) return 0;
  *length = static_cast<uint32_t>(value);
  return 1;
}

}  // namespace dv
