// The served view object's picture layout: title, columns and records, cut cells, the
// limits, and a source that cannot be read.
#include <gtest/gtest.h>

#include "../src/picture_layout.h"

namespace dvview {
namespace {

TEST(PictureLayoutTest, TitleColumnsAndRecords) {
  ViewSource source{"Server1", "Shop", "Items", 0, 2};
  SourcePreview preview{{"id", "name"}, {{"1", "item 1"}, {"22", ""}}};
  PictureLayout layout = LayoutPicture(&source, &preview);
  // The first column is 2 wide and a gap of 2 puts the second at 4, where "item 1" ends at 10, the
  // title's length too. The empty cell yields no text.
  EXPECT_EQ(layout.texts, (std::vector<PictureText>{{0, 0, "Shop.Items"},
                                                    {0, 1, "id"},
                                                    {0, 2, "1"},
                                                    {0, 3, "22"},
                                                    {4, 1, "name"},
                                                    {4, 2, "item 1"}}));
  EXPECT_EQ(layout.width, 10);  // the title is wider than "id  item 1"
  EXPECT_EQ(layout.lines, 4);
  EXPECT_EQ(layout.rule_line, 1);
}

// A preview without columns must lay out like no preview at all; rule_line is -1 when there are no
// headers to rule off.
TEST(PictureLayoutTest, WithoutSourceOrPreviewOnlyTheTitle) {
  ViewSource source{"Server1", "Shop", "Items", 0, 2};
  SourcePreview no_columns;
  struct Case {
    const ViewSource* source;
    const SourcePreview* preview;
    std::string title;
  } cases[] = {{nullptr, nullptr, kPictureEmptyTitle},
               {&source, nullptr, "Shop.Items"},
               {&source, &no_columns, "Shop.Items"}};
  for (const Case& c : cases) {
    PictureLayout layout = LayoutPicture(c.source, c.preview);
    EXPECT_EQ(layout.texts, (std::vector<PictureText>{{0, 0, c.title}}));
    EXPECT_EQ(layout.lines, 1);
    EXPECT_EQ(layout.rule_line, -1);
  }
}

TEST(PictureLayoutTest, CellsAreCutAndWideSourcesLimited) {
  struct Case {
    std::string text;
    int chars;
    std::string cut;
  } cuts[] = {
      {"short", 16, "short"},
      {"exactly sixteen.", 16, "exactly sixteen."},
      {"seventeen letters", 16, "seventeen let..."},
      {"\xC5\x99\xC5\xA1\xC4\x8D\xC5\xBE\xC3\xBD", 4, "\xC5\x99..."},  // Czech letters whole
      {"abcdef", 2, "..."},
  };
  // The dots count towards the limit: 17 letters cut to 16 keep 13 and three dots. A limit of 2
  // still gives all three dots.
  for (const Case& c : cuts) EXPECT_EQ(CutToChars(c.text, c.chars), c.cut) << c.text;

  ViewSource source{"S", "A", "T", 0, 2};
  SourcePreview wide;
  for (int i = 0; i < kPictureColumnsMax + 3; ++i) wide.columns.push_back("c" + std::to_string(i));
  // One cell under many columns: a record shorter than the header row must be accepted.
  wide.rows.push_back({std::string(40, 'x')});
  PictureLayout layout = LayoutPicture(&source, &wide);
  int headers = 0;
  for (const PictureText& text : layout.texts) {
    if (text.line == 1) ++headers;
    EXPECT_LE(static_cast<int>(text.text.size()), kPictureCellCharsMax);
  }
  EXPECT_EQ(headers, kPictureColumnsMax);
}

}  // namespace
}  // namespace dvview
