// IsSafeName: whether a name from outside can stand as one path component or registry
// key name; IsPlainName: the narrower names of locks and temporary files. The same rules
// on every platform, so that a name valid here is valid there.
#include <cstring>
#include <string>

#include "platform/directories.h"

namespace platform {
namespace {

// Characters that Windows cannot hold in a file name, besides the control characters.
constexpr const char kForbidden[] = "/\\:<>\"|?*";

// Names that Windows reads as devices, whatever the extension.
constexpr const char* kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDeviceName(const std::string& name) {
  // The part before the first dot, without trailing blanks ("nul .txt" is a device too).
  std::string base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* device : kDeviceNames) {
    size_t length = std::strlen(device);
    if (base.size() != length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i) same = AsciiUpper(base[i]) == device[i];
    if (same) return true;
  }
  return false;
}

bool IsPlainNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

bool IsPlainName(const std::string& name, size_t max_length) {
  if (name.size() > max_length) return false;
  for (char c : name) {
    if (!IsPlainNameChar(c)) return false;
  }
  return true;
}

bool IsSafeName(const std::string& name, size_t max_length) {
  if (name.empty() || name.size() > max_length) return false;
  if (name == "." || name == "..") return false;
  for (char c : name) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (std::strchr(kForbidden, c) != nullptr) return false;
  }
  if (name.back() == '.' || name.back() == ' ') return false;
  return !IsDeviceName(name);
}

}  // namespace platform
