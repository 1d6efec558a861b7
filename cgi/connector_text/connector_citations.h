// Citations in connector lines: ‘%name%’ and ‘%?name%’, found by one search that both the
// substitution of dvcgi and the variable renaming of dvcedit use; and the search for a ";"
// outside quotes.
#pragma once

#include <cstddef>
#include <string_view>

namespace dv {

// A citation-name character: ASCII letter, digit, "_", "." or a byte 0x80 to 0xFF.
bool IsCitationNameChar(char c);

// Where a citation lies in a text: the name (offset and length), whether it was written
// with "?", and the whole citation from its opening to its closing "%" inclusive.
struct CitationSpan {
  size_t name_start = 0;
  size_t name_length = 0;
  bool optional = false;  // written ‘%?name%’
  size_t start = 0;
  size_t length = 0;
};

// Finds the first citation of `text` at or behind `from`. Between the two signs white space
// may stand around the name and behind "?"; a "%" that opens no valid citation is text (the
// search goes on with the next "%" as the opening sign). False when there is none. The
// search never crosses the end of `text`; callers that hold several lines search each line
// on its own, as dvcgi sees them.
bool FindCitation(std::string_view text, size_t from, CitationSpan* citation);

// The offset of the first ";" of `text` that lies outside '...' and "..." quotes, or npos.
// Inside a quoted part the text runs to the next quote of the same kind; a doubled quote
// ends the quoted part as well (and opens the next one).
size_t FindUnquotedSemicolon(std::string_view text);

}  // namespace dv
