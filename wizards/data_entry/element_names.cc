// Element names: identifiers unique without regard to case.
#include "wizards/data_entry/element_names.h"

#include "common/letters.h"

namespace dv {
namespace {

// Turns free text into element names and keeps them distinct within a list. The same byte classes
// serve the check and the conversion, so a converted name passes the check.
bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool StartsName(unsigned char c) { return IsAsciiLetter(c) || c == '_' || c >= 0x80; }

bool Taken(const std::string& name, const std::vector<std::string>& taken) {
  for (const std::string& other : taken) {
    if (EqualNoCase(name, other)) return true;
  }
  return false;
}

}  // namespace

bool IsElementIdentifier(std::string_view name) {
  if (name.empty() || !StartsName(static_cast<unsigned char>(name[0]))) return false;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    if (!StartsName(c) && !IsAsciiDigit(c)) return false;
  }
  return true;
}

std::string MakeElementIdentifier(std::string_view text) {
  std::string name;
  // Only an empty text or a leading digit needs the prefix, as the loop replaces other bad bytes:
  // "1a" gives "_1a" and "-a" gives "_a".
  if (text.empty() || IsAsciiDigit(static_cast<unsigned char>(text[0]))) name = "_";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    name.push_back(StartsName(c) || IsAsciiDigit(c) ? ch : '_');
  }
  return name.substr(0, CutUtf8(name, kElementNameMaxBytes));
}

std::string MakeUniqueElementName(std::string_view text, const std::vector<std::string>& taken) {
  std::string base = MakeElementIdentifier(text);
  if (!Taken(base, taken)) return base;
  for (size_t n = 2;; ++n) {
    std::string suffix = "_" + std::to_string(n);
    // The base is cut afresh for each suffix so that the number survives: 31 ASCII bytes are cut
    // to 29 before "_2" and to 28 before "_10".
    std::string name = base.substr(0, CutUtf8(base, kElementNameMaxBytes - suffix.size())) + suffix;
    if (!Taken(name, taken)) return name;
  }
}

}  // namespace dv
