#include "wizards/framework/reorder_drag.h"

#include <algorithm>
#include <cstdlib>

namespace dv {

bool StartsRowDrag(int dx, int dy) {
  return std::abs(dx) > kDragSlackX || std::abs(dy) >= kDragSlackY;
}

DropTarget FindDropTarget(const DragView& view, int pointer_y) {
  DropTarget drop;
  if (view.row_count <= 0) return drop;
  const int bottom_line = view.client_bottom - 1;
  const bool all_fit = view.row_count <= view.per_page;
  const bool over_rows = pointer_y >= view.first_row_top && pointer_y < bottom_line;
  if (all_fit || over_rows) {
    drop.target = view.row_under;
  } else {
    // Past an edge of the rows: one row further, within the list.
    int row = pointer_y < view.first_row_top ? view.first_visible - 1
                                             : view.first_visible + view.per_page;
    drop.target = std::clamp(row, 0, view.row_count - 1);
    drop.scroll = true;
  }
  if (drop.target >= 0) {
    drop.can_drop = drop.target != view.dragged;
  } else if (pointer_y >= bottom_line && view.dragged != view.row_count - 1) {
    drop.target = view.row_count;
    drop.can_drop = true;
  }
  return drop;
}

int DropRow(int target, int row_count) {
  return target >= row_count ? row_count - 1 : target;
}

}  // namespace dv
