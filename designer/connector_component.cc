// Shared writing rule of the components: text as prefixed CR LF lines.
#include "designer/connector_component.h"

namespace dv {

bool AppendPrefixedLines(ProcessHeapText* out, std::string_view prefix, std::string_view text) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find_first_of("\r\n", start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!out->Append(prefix) || !out->Append(line) || !out->Append("\r\n")) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    if (start >= text.size()) return true;
  }
}

}  // namespace dv
