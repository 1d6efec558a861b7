// Escaping of generated pages.
#include "wizards/data_entry/html_text.h"

namespace dv {
namespace {

// Appends `text` with every "<%" replaced by `replacement`.
void AppendReplacingBracket(std::string& out, std::string_view text, std::string_view replacement) {
  // `from` marks the start of the text not copied yet, and the search resumes there, past the two
  // replaced bytes: "<%<%" gives two replacements, and "<<%" keeps its first "<".
  size_t from = 0;
  for (size_t at = text.find("<%"); at != std::string_view::npos; at = text.find("<%", from)) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
    from = at + 2;
  }
  out.append(text.substr(from));
}

}  // namespace

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    // One pass over the source text: the "&" of a reference written here is never read back and
    // escaped again.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
}

void AppendMarkupForTemplate(std::string& out, std::string_view markup) {
  AppendReplacingBracket(out, markup, "&lt;%");
}

std::string GuardScriptForTemplate(std::string_view script) {
  std::string out;
  // The doubled backslash puts a real backslash into the output, so the JavaScript parser is what
  // turns \x25 back into "%".
  AppendReplacingBracket(out, script, "<\\x25");
  return out;
}

}  // namespace dv
