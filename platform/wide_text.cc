// The UTF-8 <-> UTF-16 conversions of the Windows side, through MultiByteToWideChar and
// WideCharToMultiByte with explicit lengths (so that NULs and empty texts pass).
#include "platform/wide_text.h"

#include <windows.h>

#include <climits>
#include <cwchar>

namespace platform {
namespace {

bool ToWide(std::string_view text, DWORD flags, std::wstring* wide) {
  wide->clear();
  if (text.empty()) return true;
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  const int length = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, flags, text.data(), length, nullptr, 0);
  if (needed <= 0) return false;
  wide->resize(static_cast<size_t>(needed));
  if (MultiByteToWideChar(CP_UTF8, flags, text.data(), length, wide->data(), needed) != needed) {
    wide->clear();
    return false;
  }
  return true;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring wide;
  ToWide(text, 0, &wide);
  return wide;
}

bool Utf8ToWideStrict(std::string_view text, std::wstring* wide) {
  return ToWide(text, MB_ERR_INVALID_CHARS, wide);
}

std::string WideToUtf8(std::wstring_view text) {
  std::string narrow;
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return narrow;
  const int length = static_cast<int>(text.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return narrow;
  narrow.resize(static_cast<size_t>(needed));
  if (WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), needed, nullptr,
                          nullptr) != needed)
    narrow.clear();
  return narrow;
}

std::string WideToUtf8(const wchar_t* text) {
  return text == nullptr ? std::string() : WideToUtf8(std::wstring_view(text, std::wcslen(text)));
}

}  // namespace platform
