// The shared rules of the profile files: where a file name points, and which sections,
// keys and values a write accepts.
#include "platform/profile_rules.h"

#include <string>

#include "platform/directories.h"
#include "platform/profile_file.h"

namespace platform {
namespace {

// Bytes that would break the line structure of the file anywhere in a write.
constexpr std::string_view kLineBreakers("\r\n\0", 3);

bool HasAny(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A name reads back as written when it is not empty and has no blank at either end.
bool NameKeepsItsForm(std::string_view name) {
  return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back());
}

}  // namespace

std::string ResolveProfilePath(const std::string& file) {
  if (IsAbsolutePath(file)) return file;
  return JoinPath(WindowsDirectory(), file);
}

bool ProfileSectionAllowed(std::string_view section) {
  return NameKeepsItsForm(section) && !HasAny(section, kLineBreakers) &&
         section.find(']') == std::string_view::npos;
}

bool ProfileEntryAllowed(std::string_view section, std::string_view key, std::string_view value) {
  if (!ProfileSectionAllowed(section)) return false;
  if (!NameKeepsItsForm(key) || HasAny(key, kLineBreakers) ||
      key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';')
    return false;
  return !HasAny(value, kLineBreakers);
}

}  // namespace platform
