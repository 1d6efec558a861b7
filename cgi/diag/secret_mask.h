// Masking of secrets in the log: the values of variables whose names speak of passwords,
// and cookie values, never reach a log file in the clear.
#pragma once

namespace dv {

// What a masked value is written as.
inline constexpr char kMaskedValue[] = "*****";

// True for a variable whose value is a secret: its name contains "pass", "pwd" or "heslo"
// (any case), or it is a cookie ("HTTP_COOKIE" and the "HTTP_COOKIE_" variables).
bool IsSecretVariable(const char* name);

// How a variable's value shows in the debug log: as it is, masked whole (secrets and
// cookies), or with the secret fields of the form text it holds masked (the query string
// carries every field of a GET form, passwords among them).
enum class LogMask { kNone, kWhole, kFormFields };

// The mask for the value of the variable `name`.
LogMask LogMaskFor(const char* name);

// `value`, or kMaskedValue when the variable `name` is a secret; for the lines that show a
// variable's value.
const char* LoggedValue(const char* name, const char* value);

// A copy of URL-encoded form text ("a=1&pass=x", a query string or a form body) in which
// the value of every secret field is replaced by kMaskedValue. Field names are decoded
// ("+" and "%xx") before they are judged, so "pa%73s" counts as "pass". A new string from
// malloc, or null for a null text or short memory.
char* MaskFormText(const char* text);

// A copy of a Cookie header ("a=1; b=2") with every cookie value replaced by kMaskedValue;
// from malloc, or null as above.
char* MaskCookieText(const char* text);

}  // namespace dv
