// The text format of import descriptions: "key = value" lines (keys ignore case), comments
// from "--", blank lines ignored; table and column names checked as plain identifiers.
#include <string_view>

#include "common/letters.h"
#include "data_import.h"
#include "prezen_limits.h"

namespace dv::prezen {
namespace {

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// A name that can stand in SQL between backquotes: 1 to 31 bytes of letters, digits, "_"
// and UTF-8 letters, not starting with a digit.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  if (name[0] >= '0' && name[0] <= '9') return false;
  for (unsigned char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c >= 0x80;
    if (!ok) return false;
  }
  return true;
}

struct SeparatorName {
  const char* name;
  char separator;
};
constexpr SeparatorName kSeparatorNames[] = {
    {"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}, {"pipe", '|'}};

bool ParseSeparator(const std::string& value, char* out) {
  for (const SeparatorName& entry : kSeparatorNames) {
    if (EqualNoCase(value, entry.name)) {
      *out = entry.separator;
      return true;
    }
  }
  if (value.size() != 1) return false;
  char c = value[0];
  if (c == '"' || c == '\r' || c == '\n' || c == ' ' || static_cast<unsigned char>(c) >= 0x80) {
    return false;
  }
  *out = c;
  return true;
}

bool ParseYesNo(const std::string& value, bool* out) {
  if (EqualNoCase(value, "yes") || value == "1" || EqualNoCase(value, "true")) {
    *out = true;
  } else if (EqualNoCase(value, "no") || value == "0" || EqualNoCase(value, "false")) {
    *out = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ParseImportDescription(const std::string& text, ImportDescription* description,
                            std::string* error) {
  *description = ImportDescription();
  if (text.size() > kMaxDescriptionBytes) {
    *error = "the description is longer than the limit";
    return false;
  }
  std::string_view rest = text;
  int line = 0;
  while (!rest.empty()) {
    ++line;
    size_t end = rest.find('\n');
    std::string_view raw = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string content = Trim(raw);
    if (content.empty() || content.compare(0, 2, "--") == 0) continue;
    size_t equals = content.find('=');
    std::string where = "line " + std::to_string(line) + ": ";
    if (equals == std::string::npos) {
      *error = where + "expected key = value";
      return false;
    }
    std::string key = Trim(std::string_view(content).substr(0, equals));
    // The value keeps a tab given as itself; otherwise blanks around it go.
    std::string value = Trim(std::string_view(content).substr(equals + 1));
    if (value.empty() && content.find('\t', equals) != std::string::npos) value = "\t";
    if (EqualNoCase(key, "table")) {
      if (!IsPlainName(value)) {
        *error = where + "the table name is not a plain name";
        return false;
      }
      description->table = value;
    } else if (EqualNoCase(key, "columns")) {
      description->columns.clear();
      std::string_view list = value;
      while (true) {
        size_t comma = list.find(',');
        std::string column = Trim(list.substr(0, comma));
        if (!IsPlainName(column)) {
          *error = where + "the column name '" + column + "' is not a plain name";
          return false;
        }
        description->columns.push_back(column);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
      }
      if (description->columns.size() > kMaxImportColumns) {
        *error = where + "too many columns";
        return false;
      }
    } else if (EqualNoCase(key, "separator")) {
      if (!ParseSeparator(value, &description->separator)) {
        *error = where + "the separator is one character (or comma, semicolon, tab, pipe)";
        return false;
      }
    } else if (EqualNoCase(key, "header")) {
      if (!ParseYesNo(value, &description->header)) {
        *error = where + "header is yes or no";
        return false;
      }
    } else {
      *error = where + "unknown key " + key;
      return false;
    }
  }
  if (description->table.empty() || description->columns.empty()) {
    *error = "the description names no table or no columns";
    return false;
  }
  return true;
}

}  // namespace dv::prezen
