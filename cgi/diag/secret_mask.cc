// Masking of secrets in the log: password-like variables and cookie values.
#include "cgi/diag/secret_mask.h"

#include <cstdlib>
#include <cstring>

#include "common/letters.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

// Parts of a variable name that mark its value as a secret.
constexpr const char* kSecretParts[] = {"pass", "pwd", "heslo"};
constexpr char kCookiePrefix[] = "HTTP_COOKIE";

// Appends `length` bytes; false when memory ran short.
bool Put(char** out, size_t* used, size_t* size, const char* bytes, size_t length) {
  if (*used + length + 1 > *size) {
    size_t grown = (*used + length + 1) * 2;
    char* larger = static_cast<char*>(std::realloc(*out, grown));
    if (larger == nullptr) return false;
    *out = larger;
    *size = grown;
  }
  std::memcpy(*out + *used, bytes, length);
  *used += length;
  (*out)[*used] = '\0';
  return true;
}

// Copies `text` field by field: fields end at `separator`; within a field the name ends
// at "="; `is_secret` judges the raw name and says whether the value is masked.
char* MaskFields(const char* text, char separator, bool (*is_secret)(const char*, size_t)) {
  if (text == nullptr) return nullptr;
  size_t size = std::strlen(text) + 1;
  char* out = static_cast<char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  out[0] = '\0';
  size_t used = 0;
  const char* p = text;
  bool ok = true;
  while (ok && *p != '\0') {
    const char* end = std::strchr(p, separator);
    if (end == nullptr) end = p + std::strlen(p);
    const char* equal = static_cast<const char*>(std::memchr(p, '=', end - p));
    if (equal != nullptr && is_secret(p, static_cast<size_t>(equal - p))) {
      ok = Put(&out, &used, &size, p, static_cast<size_t>(equal + 1 - p)) &&
           Put(&out, &used, &size, kMaskedValue, std::strlen(kMaskedValue));
    } else {
      ok = Put(&out, &used, &size, p, static_cast<size_t>(end - p));
    }
    p = end;
    if (ok && *p == separator) ok = Put(&out, &used, &size, p++, 1);
  }
  if (!ok) {
    std::free(out);
    return nullptr;
  }
  return out;
}

bool IsSecretFormName(const char* name, size_t length) {
  char* decoded = DuplicateStringN(name, length);
  if (decoded == nullptr) return true;  // when in doubt, mask
  PlusToSpace(decoded);
  DecodePercentEscapes(decoded);
  bool secret = IsSecretVariable(decoded);
  std::free(decoded);
  return secret;
}

bool AnyCookie(const char*, size_t) {
  return true;
}

char SmallAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `name` holds `part` (small ASCII letters) without regard to case. Folding never
// turns a byte of a longer character into ASCII, so comparing the ASCII bytes alone finds
// what a search of the folded name finds, without making the folded copy.
bool HoldsNoCase(const char* name, const char* part) {
  for (const char* start = name; *start != '\0'; ++start) {
    size_t k = 0;
    while (part[k] != '\0' && SmallAscii(start[k]) == part[k]) ++k;
    if (part[k] == '\0') return true;
  }
  return false;
}

}  // namespace

bool IsSecretVariable(const char* name) {
  if (name == nullptr) return false;
  for (const char* part : kSecretParts) {
    if (HoldsNoCase(name, part)) return true;
  }
  return PrefixLengthNoCase(name, kCookiePrefix) >= 0;
}

LogMask LogMaskFor(const char* name) {
  if (IsSecretVariable(name)) return LogMask::kWhole;
  if (name != nullptr && EqualNoCase(name, "QUERY_STRING")) return LogMask::kFormFields;
  return LogMask::kNone;
}

const char* LoggedValue(const char* name, const char* value) {
  return IsSecretVariable(name) ? kMaskedValue : value;
}

char* MaskFormText(const char* text) {
  return MaskFields(text, '&', IsSecretFormName);
}

char* MaskCookieText(const char* text) {
  return MaskFields(text, ';', AnyCookie);
}

}  // namespace dv
