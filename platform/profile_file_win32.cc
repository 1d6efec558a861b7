// The profile functions on Windows: GetPrivateProfileStringW and its relatives, with
// buffers that grow until the answer fits, and the names resolved as on POSIX.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/platform_limits.h"
#include "platform/profile_file.h"
#include "platform/profile_rules.h"
#include "platform/wide_text.h"

namespace platform {
namespace {

constexpr DWORD kFirstBuffer = 512;

// Calls `read` (buffer, size) -> length with a growing buffer. `slack` is how far below
// the size a truncated answer stops: 1 for one string, 2 for a list of strings.
template <typename Read>
std::wstring ReadGrowing(DWORD slack, Read read) {
  std::wstring buffer;
  for (DWORD size = kFirstBuffer;; size *= 2) {
    buffer.assign(size, L'\0');
    const DWORD length = read(buffer.data(), size);
    if (length + slack < size || size >= kProfileReadMax) {
      buffer.resize(length < size ? length : size);
      return buffer;
    }
  }
}

// Splits "a\0b\0\0" into its strings.
std::vector<std::string> SplitList(const std::wstring& list) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start < list.size() && list[start] != L'\0') {
    size_t end = list.find(L'\0', start);
    if (end == std::wstring::npos) end = list.size();
    items.push_back(WideToUtf8(std::wstring_view(list).substr(start, end - start)));
    start = end + 1;
  }
  return items;
}

}  // namespace

std::string ProfileReadString(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  const std::wstring path = Utf8ToWide(ResolveProfilePath(file));
  const std::wstring wide_section = Utf8ToWide(section);
  const std::wstring wide_key = Utf8ToWide(key);
  const std::wstring wide_fallback = Utf8ToWide(fallback);
  return WideToUtf8(ReadGrowing(1, [&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(wide_section.c_str(), wide_key.c_str(), wide_fallback.c_str(),
                                    buffer, size, path.c_str());
  }));
}

int ProfileReadInt(const std::string& file, const std::string& section, const std::string& key,
                   int fallback) {
  const std::wstring path = Utf8ToWide(ResolveProfilePath(file));
  return static_cast<int>(GetPrivateProfileIntW(Utf8ToWide(section).c_str(),
                                                Utf8ToWide(key).c_str(), fallback, path.c_str()));
}

std::vector<std::string> ProfileListKeys(const std::string& file, const std::string& section) {
  const std::wstring path = Utf8ToWide(ResolveProfilePath(file));
  const std::wstring wide_section = Utf8ToWide(section);
  return SplitList(ReadGrowing(2, [&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(wide_section.c_str(), nullptr, L"", buffer, size, path.c_str());
  }));
}

std::vector<std::string> ProfileListSections(const std::string& file) {
  const std::wstring path = Utf8ToWide(ResolveProfilePath(file));
  return SplitList(ReadGrowing(2, [&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileSectionNamesW(buffer, size, path.c_str());
  }));
}

bool ProfileWriteString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  if (!ProfileEntryAllowed(section, key, value)) return false;
  const std::wstring path = Utf8ToWide(ResolveProfilePath(file));
  return WritePrivateProfileStringW(Utf8ToWide(section).c_str(), Utf8ToWide(key).c_str(),
                                    Utf8ToWide(value).c_str(), path.c_str()) != 0;
}

bool ProfileDeleteKey(const std::string& file, const std::string& section, const std::string& key) {
  const std::string path = ResolveProfilePath(file);
  if (!FileExists(path)) return true;
  return WritePrivateProfileStringW(Utf8ToWide(section).c_str(), Utf8ToWide(key).c_str(), nullptr,
                                    Utf8ToWide(path).c_str()) != 0;
}

bool ProfileDeleteSection(const std::string& file, const std::string& section) {
  const std::string path = ResolveProfilePath(file);
  if (!FileExists(path)) return true;
  return WritePrivateProfileStringW(Utf8ToWide(section).c_str(), nullptr, nullptr,
                                    Utf8ToWide(path).c_str()) != 0;
}

}  // namespace platform
