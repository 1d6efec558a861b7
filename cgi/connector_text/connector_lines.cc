// Splitting connector texts into numbered lines; comment and blank line tests; trimming.
#include "cgi/connector_text/connector_lines.h"

#include <cstring>

namespace dv {

// Without a NUL, find answers npos and substr keeps the whole text.
ConnectorLineCursor::ConnectorLineCursor(std::string_view text, int first_number)
    : text_(text.substr(0, text.find('\0'))), number_(first_number) {}

bool ConnectorLineCursor::Next(ConnectorTextLine* line) {
  if (done_) return false;
  size_t start = position_;
  size_t end = start;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  line->text = text_.substr(start, end - start);
  line->number = number_++;
  // The end of the text needs its own flag: position_ also equals the size right after a final
  // terminator, when one empty line is still due. "a\n" gives "a", then "", then false.
  if (end >= text_.size()) {
    position_ = end;
    done_ = true;
    return true;
  }
  position_ = end + 1;
  if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
  return true;
}

bool IsConnectorSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsCommentLine(std::string_view line) {
  if (line.empty()) return false;
  return line[0] == ';' || (line.size() > 1 && line[0] == '/' && line[1] == '/');
}

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (!IsConnectorSpace(c)) return false;
  }
  return true;
}

void TrimLineWhitespace(std::string* line) {
  size_t end = line->size();
  while (end > 0 && IsConnectorSpace((*line)[end - 1])) --end;
  // Trailing space goes first, so a text of white space only is already empty here and gets no
  // leading blank.
  line->resize(end);
  size_t start = 0;
  while (start < line->size() && IsConnectorSpace((*line)[start])) ++start;
  // The one blank left keeps an indented keyword out of the first column, where StartsWithKeyword
  // would match it.
  if (start > 0) line->replace(0, start, " ");
}

void TrimLineWhitespace(char* line) {
  if (line == nullptr) return;
  std::string copy(line);
  TrimLineWhitespace(&copy);
  // Trimming never lengthens the text, so the copy and its NUL fit into the caller's buffer.
  std::memcpy(line, copy.c_str(), copy.size() + 1);
}

}  // namespace dv
