// Support of the values tests: an error record with its log, and short ways to make values
// of every kind and read their text forms.
#pragma once

#include <cstdint>
#include <string>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/typed_value.h"

namespace dv::test {

// An error record writing into a log without a directory, which keeps every line (its
// level is never applied) and writes no file.
struct Diagnostics {
  Diagnostics();
  ~Diagnostics();
  ErrorRecord errors;
  RequestLog log;
  // Every kept line, concatenated.
  std::string Lines() const;
};

// The value `value` of kind `kind` in `v` (replacing its chain): numbers for the numeric
// kinds (Money in hundredths... given as its 48-bit count), the byte of Boolean and Char,
// the kernel value of the date and time kinds.
void SetNumber(TypedValue* v, ValueKind kind, int64_t value);
// A text value of `kind` (a text kind or Blob) holding `text`.
void SetText(TypedValue* v, ValueKind kind, const std::string& text);
// Money from its 48-bit count of hundredths.
void SetMoney(TypedValue* v, int64_t hundredths);
int64_t MoneyCount(const TypedValue& v);

// ToText of the n-th value as a string; "<null>" when ToText gives null.
std::string TextOf(TypedValue& v, int n = 0, int32_t format = 0x7FFFFFFF);
// The bytes of a text or Blob value, read without pinning.
std::string BytesOf(const TypedValue& v);

// Sets the time zone of the process (POSIX TZ form) and applies it.
void SetTimeZone(const char* tz);

}  // namespace dv::test
