// Cookies of the request: the pair scanner over HTTP_COOKIE and the masked log line.
#include "cgi/values/cookie_decoder.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "cgi/diag/request_log.h"
#include "cgi/diag/secret_mask.h"
#include "cgi/values/values_limits.h"
#include "cgi/values/variable_set.h"

namespace dv {
namespace {

bool IsWhite(char c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

}  // namespace
int DecodeCookies(const DecodeTarget& target, const char* cookies) {
  if (cookies == nullptr) cookies = "";
  if (target.log != nullptr) {
    // Cookie values are secrets in the log.
    char* masked = MaskCookieText(cookies);
    target.log->InfoF("HTTP_COOKIE=%s\n", masked != nullptr ? masked : "");
    std::free(masked);
  }
  // The variables this decoding made: a later cookie of the same name adds to them.
  std::unordered_set<Variable*> made;
  const char* p = cookies;
  while (*p != '\0') {
    while (IsWhite(*p)) ++p;
    const char* semicolon = std::strchr(p, ';');
    const char* equals = std::strchr(p, '=');
    if (equals == nullptr) break;
    if (semicolon != nullptr && semicolon < equals) {
      // A cookie without a value ("flag; s=1"): its name must not swallow the next one.
      p = semicolon + 1;
      continue;
    }
    std::string name(kCookiePrefix);
    name.append(p, static_cast<size_t>(equals - p));
    const char* value = equals + 1;
    semicolon = std::strchr(value, ';');
    size_t value_length =
        semicolon != nullptr ? static_cast<size_t>(semicolon - value) : std::strlen(value);

    Variable* variable = target.variables->FindOrAdd(target.errors, name.c_str(), 0, true);
    if (variable == nullptr) return 0;
    if (made.insert(variable).second) variable->value().Clear();
    variable->SetFromRequest(true);
    int ok = value_length > 0
                 ? variable->value().AppendString(target.errors, value,
                                                  static_cast<uint32_t>(value_length), 0, true)
                 : variable->value().AppendStringBytes(target.errors, value, 0);
    if (!ok) return 0;
    if (semicolon == nullptr) break;
    p = semicolon + 1;
  }
  return 1;
}

}  // namespace dv
