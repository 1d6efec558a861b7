// UTF-8 <-> UTF-16 for the Windows side: every wide Win32 call of the system converts its
// texts here (the platform layer now, the Win32 user interface later). Windows only.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16; an invalid byte becomes U+FFFD. Embedded NULs are kept.
std::wstring Utf8ToWide(std::string_view text);

// UTF-8 to UTF-16, refusing invalid UTF-8: false (and `wide` empty) on an invalid byte.
// For names where a replaced character would name something else (registry keys).
[[nodiscard]] bool Utf8ToWideStrict(std::string_view text, std::wstring* wide);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD. Embedded NULs are kept.
std::string WideToUtf8(std::wstring_view text);

// A NUL-terminated wide string (a buffer filled by Windows) to UTF-8, up to its NUL.
std::string WideToUtf8(const wchar_t* text);

}  // namespace platform
