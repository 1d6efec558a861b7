// URL-encoded form data (a query string or an application/x-www-form-urlencoded body):
// name=value pairs separated by "&", decoded into request variables.
#pragma once

#include "cgi/values/request_environment.h"

namespace dv {

// Reads the pair at *cursor (which stops at `end` or at a NUL) and appends its value to the
// variable of its name (found or added with the decoded name; flagged as from the request).
// The name is the longest run of name characters and must be followed by "="; the value
// runs to the next "&" or the end and is URL-decoded (an empty value gives an empty String).
// *cursor moves past the "&". Answers 1 for a pair, 0 at the end of the text and after an
// error: a missing "=" or an empty name is error 41, short memory error 57.
int DecodeUrlencodedPair(const DecodeTarget& target, const char** cursor, const char* end);

// The characters of a field name: ASCII letters and digits, "_", "%", "." and every byte
// from 0x80 up.
bool IsNameChar(unsigned char c);

}  // namespace dv
