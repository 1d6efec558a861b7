// Variable references in the designer's texts (SQL statement texts, program bodies,
// comments, values, the text of a text-only connector): ‘%name%’ and ‘%?name%’, found line
// by line with the connector scanner's citation search, exactly where dvcgi substitutes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cgi/connector_text/connector_citations.h"

namespace dv {

// Calls `visit(line_offset, span)` for every citation of `text`, searching each line (lines
// end at CR, LF or CR LF) on its own. `span` offsets are relative to the line, which starts
// at `line_offset` in `text`. The visitor answers where the search goes on in that line (an
// offset relative to the line); it must not change the text.
template <class Visit>
void ForEachReference(std::string_view text, Visit visit) {
  size_t line_start = 0;
  while (line_start <= text.size()) {
    size_t line_end = text.find_first_of("\r\n", line_start);
    if (line_end == std::string_view::npos) line_end = text.size();
    std::string_view line = text.substr(line_start, line_end - line_start);
    CitationSpan span;
    size_t from = 0;
    while (FindCitation(line, from, &span)) from = visit(line_start, span);
    if (line_end >= text.size()) break;
    line_start = line_end + 1;
  }
}

// Rewrites every reference to `old_name` (compared without regard to case, as dvcgi looks
// variables up) as "%" new_name "%", or "%?" new_name "%" when it had the question mark,
// dropping the blanks inside it. Scanning goes on behind the rewritten reference.
void RenameVariableReferences(std::string* text, std::string_view old_name,
                              std::string_view new_name);

// Deletes every reference ‘%name%’ (blanks allowed inside, no question mark) whose name
// equals `name` without regard to case, percent signs included. Answers how many.
int RemoveVariableReferences(std::string* text, std::string_view name);

}  // namespace dv
