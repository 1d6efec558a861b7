// URL-encoded form data: the pair reader and the class of name characters.
#include "cgi/values/url_encoded_form.h"

#include <cstring>

#include "cgi/diag/error_record.h"
#include "cgi/values/value_tails.h"
#include "cgi/values/variable_set.h"

namespace dv {

bool IsNameChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '%' || c == '.' || c >= 0x80;
}

int DecodeUrlencodedPair(const DecodeTarget& target, const char** cursor, const char* end) {
  const char* p = *cursor;
  if (p == nullptr || p >= end || *p == '\0') return 0;
  const char* name = p;
  while (p < end && IsNameChar(static_cast<unsigned char>(*p))) ++p;
  size_t name_length = static_cast<size_t>(p - name);
  // A pair needs a name and its "=".
  if (name_length == 0 || p >= end || *p != '=') {
    if (target.errors != nullptr) target.errors->ReportInvalidInputFormat();
    *cursor = p;
    return 0;
  }
  const char* value = ++p;
  while (p < end && *p != '&' && *p != '\0') ++p;
  uint32_t value_length = static_cast<uint32_t>(p - value);
  *cursor = (p < end && *p == '&') ? p + 1 : p;

  Variable* variable = target.variables->FindOrAdd(target.errors, name, name_length, true);
  if (variable == nullptr) return 0;
  variable->SetFromRequest(true);
  TypedValue& into = AppendPoint(target.tails, variable);
  int ok = value_length > 0 ? into.AppendString(target.errors, value, value_length, 0, true)
                            : into.AppendStringBytes(target.errors, value, 0);
  return ok;
}

}  // namespace dv
