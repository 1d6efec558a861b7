// Text written into generated pages: HTML-escaped attribute values and texts, and the guard
// that keeps a text copied into a template from opening a template statement.
#pragma once

#include <string>
#include <string_view>

namespace dv {

// Appends `text` with &, <, >, " and ' written as character references.
void AppendHtmlEscaped(std::string& out, std::string_view text);

// Appends markup with every "<%" written "&lt;%", so that inside a template it opens no
// statement and still shows "<%".
void AppendMarkupForTemplate(std::string& out, std::string_view markup);

// The script text with every "<%" written "<\x25": in a script "<%" stands only inside a
// string literal, where the escape reads back as the same two characters.
std::string GuardScriptForTemplate(std::string_view script);

}  // namespace dv
