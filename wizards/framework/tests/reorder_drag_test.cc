// Dragging rows in a reorder list: when a press becomes a drag, where the drop lands as
// the pointer moves over, above and below the rows, and how a drop moves the entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wizards/framework/reorder_drag.h"

namespace dv {
namespace {

TEST(ReorderDragTest, APressBecomesADragPastTheSlack) {
  struct Case {
    int dx, dy;
    bool drags;
  } cases[] = {
      {0, 0, false}, {2, 0, false},  {-2, 0, false}, {3, 0, true},  {-3, 0, true},
      {0, 2, false}, {0, -2, false}, {0, 3, true},   {0, -3, true}, {2, 2, false},
      {2, 3, true},  {3, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartsRowDrag(c.dx, c.dy), c.drags) << c.dx << "," << c.dy;
}

// A list of 10 rows, 4 of them shown from row 3; rows from y 20, the client area ends at
// 100 (the confined pointer reaches 99).
DragView Scrolled(int row_under, int dragged) {
  DragView view;
  view.row_count = 10;
  view.first_visible = 3;
  view.per_page = 4;
  view.first_row_top = 20;
  view.client_bottom = 100;
  view.row_under = row_under;
  view.dragged = dragged;
  return view;
}

// Three rows that all fit, from y 20 to 68; the client area ends at 100.
DragView AllFit(int row_under, int dragged) {
  DragView view;
  view.row_count = 3;
  view.per_page = 5;
  view.first_row_top = 20;
  view.client_bottom = 100;
  view.row_under = row_under;
  view.dragged = dragged;
  return view;
}

TEST(ReorderDragTest, TheDropTargetFollowsThePointer) {
  struct Case {
    const char* what;
    DragView view;
    int y;
    DropTarget expected;
  } cases[] = {
      {"over another row", Scrolled(5, 3), 50, {5, false, true}},
      {"over the dragged row", Scrolled(4, 4), 40, {4, false, false}},
      {"above the rows: the row before the first shown", Scrolled(-1, 5), 10, {2, true, true}},
      {"below the rows: the row after the last shown", Scrolled(-1, 5), 99, {7, true, true}},
      {"scrolling up onto the dragged row", Scrolled(-1, 2), 5, {2, true, false}},
      {"all rows fit: over a row", AllFit(2, 0), 60, {2, false, true}},
      {"all rows fit: over the header nothing scrolls", AllFit(-1, 0), 5, {-1, false, false}},
      {"all rows fit: below the rows, above the edge", AllFit(-1, 0), 80, {-1, false, false}},
      {"all rows fit: at the bottom edge, after the last", AllFit(-1, 0), 99, {3, false, true}},
      {"at the bottom edge, the last row dragged", AllFit(-1, 2), 99, {-1, false, false}},
  };
  for (const Case& c : cases) {
    DropTarget drop = FindDropTarget(c.view, c.y);
    EXPECT_EQ(drop.target, c.expected.target) << c.what;
    EXPECT_EQ(drop.scroll, c.expected.scroll) << c.what;
    EXPECT_EQ(drop.can_drop, c.expected.can_drop) << c.what;
  }
}

TEST(ReorderDragTest, ScrollingStopsAtTheFirstAndLastRows) {
  DragView top = Scrolled(-1, 5);
  top.first_visible = 0;
  EXPECT_EQ(FindDropTarget(top, 10).target, 0);
  DragView bottom = Scrolled(-1, 5);
  bottom.first_visible = 6;  // rows 6 to 9 shown
  DropTarget drop = FindDropTarget(bottom, 99);
  EXPECT_EQ(drop.target, 9);
  EXPECT_TRUE(drop.scroll);
  DragView empty;
  empty.client_bottom = 100;
  EXPECT_EQ(FindDropTarget(empty, 99).target, -1) << "no rows, nothing to drop on";
  EXPECT_FALSE(FindDropTarget(empty, 99).can_drop);
}

TEST(ReorderDragTest, ADropMovesTheEntry) {
  struct Case {
    int from, target;
    std::vector<std::string> order;
  } cases[] = {
      {0, 2, {"b", "c", "a", "d"}},
      {3, 0, {"d", "a", "b", "c"}},
      {1, 4, {"a", "c", "d", "b"}},  // after the last row
      {2, 2, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> entries = {"a", "b", "c", "d"};
    int to = DropRow(c.target, 4);
    EXPECT_TRUE(MoveEntry(entries, c.from, to));
    EXPECT_EQ(entries, c.order) << c.from << " to " << c.target;
  }
  std::vector<std::string> entries = {"a", "b"};
  EXPECT_FALSE(MoveEntry(entries, 2, 0));
  EXPECT_FALSE(MoveEntry(entries, 0, -1));
  EXPECT_EQ(entries, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace dv
