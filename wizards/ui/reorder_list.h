// The reorder list: a report-style list view whose rows the user drags to another place
// (the data entry wizard's form fields, the data display wizard's displayed columns).
//
// Pressing the left button on a row selects and focuses it; moving the pointer past the
// drag slack with the button held drags the focused row (none focused: no drag). While
// dragging, the pointer is captured and confined to the list, the row a drop lands on is
// drop-highlighted, the cursor is the up arrow where a drop is possible and the "no"
// cursor elsewhere, and a timer of the given id scrolls the list a row at a time while the
// pointer rests above or at the bottom of the rows. Releasing the button moves the dragged
// row there (after the last row counts as the last) with its texts, data and state, tells
// the owner, and selects, focuses and shows the row dropped on. The space bar does nothing.
#pragma once

#include <windows.h>

#include <functional>

namespace dv::ui {

// The scroll timers of the wizards' reorder lists.
inline constexpr UINT_PTR kFieldDragTimer = 1123;   // the data entry wizard's fields
inline constexpr UINT_PTR kOutputDragTimer = 1124;  // the data display wizard's columns

// Told after the list moved a row from `from` to `to`: the owner moves its entry likewise.
using ReorderMoved = std::function<void(int from, int to)>;

// Makes `list` a reorder list with its scroll timer `timer_id`. False when the list is
// already one or cannot be set up. The list restores its own procedure when destroyed.
bool InstallReorderList(HWND list, UINT_PTR timer_id, ReorderMoved moved);

// Moves the row at `from` to `to` with the texts of every column, its data and state, and
// makes it the selected, focused and shown row; the owner is not told. False when either
// index lies outside the rows. The up and down buttons beside a list use it as well.
bool MoveReorderRow(HWND list, int from, int to);

// Whether a drag is under way in `list`.
bool IsReorderListDragging(HWND list);

}  // namespace dv::ui
