// The text of one profile (INI) file, read and edited with the Win32 profile semantics
// (see profile_file.h); the POSIX side of the profile functions works on it.
//
// The text is kept line by line as it was read, so an edit changes only the lines it
// must: every other line, comment and blank line keeps its place and its bytes. It does
// no I/O.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileText {
 public:
  explicit ProfileText(std::string_view text);

  // The value of `key` in the first section named `section`, trimmed and unquoted; false
  // when there is none.
  bool Find(std::string_view section, std::string_view key, std::string* value) const;

  // The keys of the first section named `section`, in file order.
  std::vector<std::string> Keys(std::string_view section) const;

  // The names of the sections in file order.
  std::vector<std::string> Sections() const;

  // Sets `key` = `value`: replaces the first line of the key in the first section of that
  // name, or adds a line after the last entry of the section, or adds the section at the
  // end of the text.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // Removes the key's line (false when there was none), or the section's header with all
  // its lines up to the next section.
  [[nodiscard]] bool DeleteKey(std::string_view section, std::string_view key);
  [[nodiscard]] bool DeleteSection(std::string_view section);

  // The text with the edits, every untouched line as it was read.
  std::string Render() const;

 private:
  enum class LineKind { kOther, kSection, kEntry };
  struct Line {
    std::string text;  // the line without its end
    std::string end;   // "\r\n", "\n", "\r" or "" (the last line)
    LineKind kind = LineKind::kOther;
    std::string name;   // section or key name, trimmed
    std::string value;  // an entry's text after '=', as written
  };

  static Line Classify(std::string text, std::string end);
  // The index of the first section header named `section`, or -1; and the index just past
  // the section's last line.
  long FindSection(std::string_view section) const;
  size_t SectionEnd(size_t header) const;
  long FindEntry(size_t header, std::string_view key) const;
  const std::string& NewLineEnd() const;

  std::string bom_;  // a UTF-8 byte order mark that opened the text, kept as it was
  std::vector<Line> lines_;
};

}  // namespace platform
