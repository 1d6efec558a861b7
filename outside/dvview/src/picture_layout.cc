// The served view object's picture layout.
#include "picture_layout.h"

#include <algorithm>

#include "platform/utf8_scan.h"

namespace dvview {

namespace {

constexpr char kCutMark[] = "...";
constexpr int kCutMarkChars = 3;
constexpr int kColumnGap = 2;  // cells between two columns

// Counts decoded characters rather than bytes, so that accented letters take one cell each.
int CountChars(const std::string& text) {
  int count = 0;
  size_t at = 0;
  char32_t c = 0;
  while (at < text.size()) {
    platform::NextUtf8(text, &at, &c);
    ++count;
  }
  return count;
}

}  // namespace

std::string CutToChars(const std::string& text, int chars) {
  if (CountChars(text) <= chars) return text;
  // The mark counts towards the limit: with 16 allowed, a text of 20 characters keeps 13 and gains
  // three dots. The lower bound stops the count from going negative.
  const int kept = std::max(0, chars - kCutMarkChars);
  size_t at = 0;
  char32_t c = 0;
  for (int i = 0; i < kept; ++i) platform::NextUtf8(text, &at, &c);
  return text.substr(0, at) + kCutMark;
}

PictureLayout LayoutPicture(const ViewSource* source, const SourcePreview* preview) {
  PictureLayout layout;
  const std::string title =
      source == nullptr ? kPictureEmptyTitle : source->application + "." + source->object;
  layout.texts.push_back({0, 0, title});
  layout.width = std::max(1, CountChars(title));
  // Title only: lines stays 1 and rule_line stays -1.
  if (source == nullptr || preview == nullptr || preview->columns.empty()) return layout;

  const size_t columns = std::min(preview->columns.size(), size_t{kPictureColumnsMax});
  int x = 0;
  for (size_t c = 0; c < columns; ++c) {
    std::vector<std::string> cells{CutToChars(preview->columns[c], kPictureCellCharsMax)};
    for (const auto& row : preview->rows) {
      // A short row still gets an empty cell, which keeps record r on line r + 2 in every column.
      cells.push_back(c < row.size() ? CutToChars(row[c], kPictureCellCharsMax) : "");
    }
    int widest = 1;
    for (size_t line = 0; line < cells.size(); ++line) {
      widest = std::max(widest, CountChars(cells[line]));
      if (!cells[line].empty()) {
        layout.texts.push_back({x, static_cast<int>(line) + 1, cells[line]});
      }
    }
    // With widths 4 and 6 the second column starts at 6 and x ends at 12, with no gap after the
    // last.
    x += widest + (c + 1 < columns ? kColumnGap : 0);
  }
  layout.width = std::max(layout.width, x);
  layout.rule_line = 1;
  // Title and column names, then the records: three records make five lines.
  layout.lines = 2 + static_cast<int>(preview->rows.size());
  return layout;
}

}  // namespace dvview
