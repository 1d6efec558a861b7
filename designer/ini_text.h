// The line reader and the reader of "[section]" and "key=value" lines that dvcedit applies
// to profile-style texts in memory (selectors). Lines end at LF only; a CR before the LF
// stays in the line until the line is trimmed.
#pragma once

#include <string>
#include <vector>

namespace dv {

// Copies the next line at *cursor, up to and including its LF, into `buffer` (at most
// `maximum` bytes, then a NUL; the buffer holds maximum + 1 bytes) and moves *cursor past
// that LF, or to the end of the text when the line has none. A longer line is cut and its
// rest dropped (the cursor still moves past its LF). 0 when *cursor is null or at the end
// of the text, else 1.
[[nodiscard]] int ReadLineToLf(char* buffer, int maximum, const char** cursor);

// With a key: copies the key's value in `section` into `out` (size bytes, cut to fit)
// and answers its length; when the key is not found (or its value is empty) `out` holds the
// default and the answer is 0. Lines are read with ReadLineToLf (4095 bytes) and trimmed
// with TrimLine; empty lines are skipped. A line "[name]" longer than two characters
// selects a section (compared without regard to case); any other line beginning with "["
// leaves no section current. A line matches when it begins with the key (without regard to
// case) followed by optional blanks and "="; the value is the rest after every blank and
// "=" that follows. The first match wins.
// With a null key: writes the keys of the section's "=" lines into `out`, each followed by a
// NUL, the list by one more NUL, as far as they fit (a key that does not fit closes the
// list); lines without "=" are skipped. The answer is then 1.
int ReadIniValueOrKeys(const char* section, const char* key, const char* default_value, char* out,
                       int size, const char* text);

// The keys of `section` in text order: each "=" line's text before its first "=",
// unchanged (blanks before the "=" included). Lines without "=" are skipped; the list has no
// fixed size.
std::vector<std::string> ListIniKeys(const char* section, const char* text);

}  // namespace dv
