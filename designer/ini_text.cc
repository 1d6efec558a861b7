// ReadLineToLf and the section, key and key-list readers over a profile-style text.
#include "designer/ini_text.h"

#include <cstring>
#include <string_view>

#include "common/letters.h"
#include "common/text_helpers.h"
#include "designer/designer_limits.h"

namespace dv {
namespace {

// Walks the trimmed, non-empty lines of a text and tells for each whether it lies in the
// wanted section.
template <class Visit>
void ForEachSectionLine(const char* section, const char* text, Visit visit) {
  if (text == nullptr || section == nullptr) return;
  const char* cursor = text;
  char line[kIniLineMax + 1];
  bool current = false;
  while (ReadLineToLf(line, kIniLineMax, &cursor)) {
    TrimLine(line);
    size_t length = std::strlen(line);
    if (length == 0) continue;
    if (line[0] == '[') {
      current = length > 2 && line[length - 1] == ']' &&
                EqualNoCase(std::string_view(line + 1, length - 2), section);
      continue;
    }
    if (current && !visit(std::string_view(line, length))) return;
  }
}

int CopyCut(char* out, int size, std::string_view value) {
  if (out == nullptr || size <= 0) return 0;
  size_t length = CutUtf8(value, static_cast<size_t>(size - 1));
  std::memcpy(out, value.data(), length);
  out[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace

int ReadLineToLf(char* buffer, int maximum, const char** cursor) {
  if (cursor == nullptr || *cursor == nullptr || **cursor == '\0') return 0;
  const char* start = *cursor;
  const char* lf = std::strchr(start, '\n');
  size_t length = lf != nullptr ? static_cast<size_t>(lf - start + 1) : std::strlen(start);
  *cursor = start + length;
  size_t copied = length < static_cast<size_t>(maximum) ? length : static_cast<size_t>(maximum);
  std::memcpy(buffer, start, copied);
  buffer[copied] = '\0';
  return 1;
}

int ReadIniValueOrKeys(const char* section, const char* key, const char* default_value, char* out,
                       int size, const char* text) {
  if (key != nullptr) {
    CopyCut(out, size, default_value == nullptr ? "" : default_value);
    int answer = 0;
    std::string_view wanted(key);
    ForEachSectionLine(section, text, [&](std::string_view line) {
      int covered = PrefixLengthNoCase(line, wanted);
      if (covered < 0) return true;
      size_t at = static_cast<size_t>(covered);
      while (at < line.size() && line[at] == ' ') ++at;
      if (at >= line.size() || line[at] != '=') return true;
      while (at < line.size() && (line[at] == ' ' || line[at] == '=')) ++at;
      std::string_view value = line.substr(at);
      if (!value.empty()) answer = CopyCut(out, size, value);
      return false;
    });
    return answer;
  }
  if (out == nullptr || size < 2) return 1;
  size_t written = 0;
  ForEachSectionLine(section, text, [&](std::string_view line) {
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return true;
    std::string_view name = line.substr(0, equals);
    if (written + name.size() + 2 > static_cast<size_t>(size)) return false;
    std::memcpy(out + written, name.data(), name.size());
    written += name.size();
    out[written++] = '\0';
    return true;
  });
  out[written] = '\0';
  return 1;
}

std::vector<std::string> ListIniKeys(const char* section, const char* text) {
  std::vector<std::string> keys;
  ForEachSectionLine(section, text, [&](std::string_view line) {
    size_t equals = line.find('=');
    if (equals != std::string_view::npos) keys.emplace_back(line.substr(0, equals));
    return true;
  });
  return keys;
}

}  // namespace dv
