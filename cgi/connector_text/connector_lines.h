// Connector lines: splitting a connector text into numbered lines, and the line classes
// (comment, blank) and trimming that both readers of the text apply.
//
// Lines end at CR, at LF or at CR LF; the end of the text (or a NUL) ends the last line, and
// a text that ends with a terminator yields a last, empty line. Line numbers are given as
// the lines are split, before any line is dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dv {

// One line of a connector text: a view into the text (terminator excluded) and its number.
struct ConnectorTextLine {
  std::string_view text;
  int number = 0;
};

// Walks the lines of a text. The text must outlive the cursor and the lines it gives.
class ConnectorLineCursor {
 public:
  // `text` is read up to its end or its first NUL; the first line gets `first_number`.
  ConnectorLineCursor(std::string_view text, int first_number);

  // The next line; false when every line has been given. An empty text gives one empty
  // line (it ends at once), as does the end behind a final terminator.
  [[nodiscard]] bool Next(ConnectorTextLine* line);

  // The offset just behind the terminator of the last line given (the text's length after
  // the last line).
  size_t Offset() const { return position_; }

 private:
  std::string_view text_;
  size_t position_ = 0;
  int number_ = 0;
  bool done_ = false;
};

// The white space of connector lines: TAB, LF, VT, FF, CR and blank (9 to 13 and 32).
bool IsConnectorSpace(char c);

// A comment line begins with ";" or with "//" in its first column.
bool IsCommentLine(std::string_view line);

// A blank line is empty or holds only white space.
bool IsBlankLine(std::string_view line);

// In place: removes trailing white space and reduces leading white space to one blank; a
// text of white space only becomes empty. dvcgi trims every line this way before it parses
// it, so a keyword that does not stand in the first column is not recognised.
void TrimLineWhitespace(std::string* line);

// The same over a NUL-terminated text (null is ignored).
void TrimLineWhitespace(char* line);

}  // namespace dv
