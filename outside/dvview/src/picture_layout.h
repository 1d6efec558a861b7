// The served view object's picture as texts in character cells: a title line (the source's
// application and object), the column names, a rule under them and the first records.
// The Windows side draws it into a metafile; the layout itself is plain data.
#pragma once

#include <string>
#include <vector>

#include "source_preview.h"
#include "view_source.h"

namespace dvview {

// A cell's text is cut to this many characters (a cut text ends in "...").
inline constexpr int kPictureCellCharsMax = 16;
// Columns shown at most; the rest of a wide source is left out.
inline constexpr int kPictureColumnsMax = 8;
// The title of an object without a source.
inline constexpr char kPictureEmptyTitle[] = "Dorvane View";

struct PictureText {
  int column = 0;  // the first character cell
  int line = 0;
  std::string text;
  bool operator==(const PictureText&) const = default;
};

struct PictureLayout {
  int width = 1;       // character cells, at least one
  int lines = 1;       // at least one
  int rule_line = -1;  // the rule is drawn under this line; -1 without columns
  std::vector<PictureText> texts;
};

// The layout of `source` (null: no source) with `preview` (null: not readable, only the
// title is shown).
PictureLayout LayoutPicture(const ViewSource* source, const SourcePreview* preview);

// `text` cut to `chars` characters of UTF-8 (never inside a character), "..." marking a cut.
std::string CutToChars(const std::string& text, int chars);

}  // namespace dvview
