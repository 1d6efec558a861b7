// Cookies of the request: the HTTP_COOKIE text split into name=value pairs, each stored as
// the variable "HTTP_COOKIE_" + name.
#pragma once

#include "cgi/values/request_environment.h"

namespace dv {

// Decodes `cookies` (the HTTP_COOKIE value; null counts as empty). For each pair (white
// space skipped before the name; the name runs to "=", the value to ";" or the end; a
// cookie without "=" before the next ";" is skipped, and one without "=" at the end ends
// the text) the URL-decoded value is appended to the variable
// "HTTP_COOKIE_" + the URL-decoded name. A cookie never touches a variable of another
// name. The first cookie of a name replaces the values of a variable of that full name made
// before (a form field cannot stand in for a cookie); further cookies of the same name add
// values. Logs the header with the cookie values masked. 1, or 0 after error 57.
[[nodiscard]] int DecodeCookies(const DecodeTarget& target, const char* cookies);

}  // namespace dv
