// The rules of dragging a row to another place in a reorder list (the wizards' lists of
// fields and displayed columns): when a press becomes a drag, which row a drop lands on as
// the pointer moves (scrolling the list a row at a time past its edges), and how a drop
// moves an entry. The list's window feeds in what it measures and does what the answer
// says.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace dv {

// How far the pointer moves from the press before the press becomes a drag: more than
// 2 pixels sideways, or at least 3 pixels up or down.
inline constexpr int kDragSlackX = 2;
inline constexpr int kDragSlackY = 3;
// How often the list scrolls while the pointer rests past its rows, in milliseconds.
inline constexpr int kDragScrollInterval = 400;

// Whether a pointer `dx`, `dy` pixels from the press starts a drag.
bool StartsRowDrag(int dx, int dy);

// What the list shows when the pointer is at `pointer_y` (client coordinates).
struct DragView {
  int row_count = 0;
  int first_visible = 0;     // the index of the topmost visible row
  int per_page = 0;          // the rows that fit in the list
  int first_row_top = 0;     // the top of the first visible row (below the header)
  int client_bottom = 0;     // the bottom of the client area (exclusive)
  int row_under = -1;        // the row under the pointer, -1 none
  int dragged = -1;          // the row being dragged
};

// Where a drop lands. `target` is a row, -1 for none, or `row_count` for after the last
// row. `scroll` is true when the list scrolls a row and the target must be shown.
struct DropTarget {
  int target = -1;
  bool scroll = false;
  bool can_drop = false;
};

// The pointer is confined to the client area, so the bottom edge it reaches is the client
// area's last line: there it counts as past the rows below.
DropTarget FindDropTarget(const DragView& view, int pointer_y);

// The row a drop moves the dragged row to: after the last row counts as the last row.
int DropRow(int target, int row_count);

// Moves the entry at `from` to `to` (the others close up and make room); false when
// either index lies outside the entries.
template <typename T>
bool MoveEntry(std::vector<T>& entries, int from, int to) {
  int count = static_cast<int>(entries.size());
  if (from < 0 || from >= count || to < 0 || to >= count) return false;
  T moved = std::move(entries[static_cast<std::size_t>(from)]);
  entries.erase(entries.begin() + from);
  entries.insert(entries.begin() + to, std::move(moved));
  return true;
}

}  // namespace dv
