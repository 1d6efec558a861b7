// ProfileText: lines of a profile file classified as section headers, entries and other
// lines, looked up without regard to case and edited in place.
#include "platform/profile_text.h"

#include "platform/name_fold.h"

namespace platform {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr const char kDefaultLineEnd[] = "\n";
constexpr const char kBlanks[] = " \t";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A value as the profile functions hand it out: trimmed, and without one pair of
// enclosing quotes of the same kind.
std::string Unquote(std::string_view raw) {
  std::string_view value = Trim(raw);
  if (value.size() >= 2 && value.front() == value.back() &&
      (value.front() == '"' || value.front() == '\''))
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// The position of the first '\r' or '\n' at or after `start`, or npos. One pass over the
// bytes: find_first_of looks each byte up in the set with a call of its own.
size_t FindLineEnd(std::string_view text, size_t start) {
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') return i;
  }
  return std::string_view::npos;
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bom_ = std::string(kUtf8Bom);
    text.remove_prefix(kUtf8Bom.size());
  }
  size_t start = 0;
  while (start < text.size()) {
    const size_t stop = FindLineEnd(text, start);
    if (stop == std::string_view::npos) {
      lines_.push_back(Classify(std::string(text.substr(start)), ""));
      break;
    }
    const size_t end_length =
        (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
    lines_.push_back(Classify(std::string(text.substr(start, stop - start)),
                              std::string(text.substr(stop, end_length))));
    start = stop + end_length;
  }
}

ProfileText::Line ProfileText::Classify(std::string text, std::string end) {
  Line line;
  line.end = std::move(end);
  const std::string_view body = Trim(text);
  if (!body.empty() && body.front() == '[') {
    // A header needs its ']'; what follows it does not count. "[name" is no header (and
    // no entry either).
    const size_t close = body.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = std::string(Trim(body.substr(1, close - 1)));
    }
  } else if (!body.empty() && body.front() != ';') {
    const size_t equals = body.find('=');
    if (equals != std::string_view::npos) {
      line.kind = LineKind::kEntry;
      line.name = std::string(Trim(body.substr(0, equals)));
      line.value = std::string(body.substr(equals + 1));
    }
  }
  line.text = std::move(text);
  return line;
}

long ProfileText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == LineKind::kSection && SameName(lines_[i].name, section))
      return static_cast<long>(i);
  return -1;
}

size_t ProfileText::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != LineKind::kSection) ++i;
  return i;
}

long ProfileText::FindEntry(size_t header, std::string_view key) const {
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == LineKind::kEntry && SameName(lines_[i].name, key))
      return static_cast<long>(i);
  return -1;
}

const std::string& ProfileText::NewLineEnd() const {
  static const std::string kDefault = kDefaultLineEnd;
  for (const Line& line : lines_)
    if (!line.end.empty()) return line.end;
  return kDefault;
}

bool ProfileText::Find(std::string_view section, std::string_view key, std::string* value) const {
  const long header = FindSection(section);
  if (header < 0) return false;
  const long entry = FindEntry(static_cast<size_t>(header), key);
  if (entry < 0) return false;
  *value = Unquote(lines_[static_cast<size_t>(entry)].value);
  return true;
}

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const long header = FindSection(section);
  if (header < 0) return keys;
  const size_t end = SectionEnd(static_cast<size_t>(header));
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
    if (lines_[i].kind == LineKind::kEntry) keys.push_back(lines_[i].name);
  return keys;
}

std::vector<std::string> ProfileText::Sections() const {
  std::vector<std::string> sections;
  for (const Line& line : lines_)
    if (line.kind == LineKind::kSection) sections.push_back(line.name);
  return sections;
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string end = NewLineEnd();
  const long header = FindSection(section);
  if (header < 0) {
    // A new section at the end, after a blank line when the text has lines.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Classify("", end));
    lines_.push_back(Classify("[" + std::string(section) + "]", end));
    lines_.push_back(Classify(std::string(key) + "=" + std::string(value), end));
    return;
  }
  const long entry = FindEntry(static_cast<size_t>(header), key);
  if (entry >= 0) {
    Line& line = lines_[static_cast<size_t>(entry)];
    // The key keeps the spelling it had in the file.
    line = Classify(line.name + "=" + std::string(value), line.end);
    return;
  }
  // After the last line of the section that is not blank (the header at least).
  size_t at = SectionEnd(static_cast<size_t>(header));
  while (at > static_cast<size_t>(header) + 1 && Trim(lines_[at - 1].text).empty()) --at;
  if (lines_[at - 1].end.empty()) lines_[at - 1].end = end;
  lines_.insert(lines_.begin() + static_cast<long>(at),
                Classify(std::string(key) + "=" + std::string(value), end));
}

bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
  const long header = FindSection(section);
  if (header < 0) return false;
  const long entry = FindEntry(static_cast<size_t>(header), key);
  if (entry < 0) return false;
  lines_.erase(lines_.begin() + entry);
  return true;
}

bool ProfileText::DeleteSection(std::string_view section) {
  const long header = FindSection(section);
  if (header < 0) return false;
  const size_t end = SectionEnd(static_cast<size_t>(header));
  lines_.erase(lines_.begin() + header, lines_.begin() + static_cast<long>(end));
  return true;
}

std::string ProfileText::Render() const {
  std::string text = bom_;
  for (const Line& line : lines_) {
    text += line.text;
    text += line.end;
  }
  return text;
}

}  // namespace platform
