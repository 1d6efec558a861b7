// The in-place edit of a list view's cell: a hidden edit field, a child of the list, laid
// over one cell of a row. Enter (on its release) hands the text to the owner, Esc and the
// loss of the focus end the edit without storing; the list gets the focus back. The list
// itself is subclassed: a double click on a row (hit-tested at x = 10), Space or F2 begin
// the edit of the selected row, and Delete asks the owner to delete it. Both records are
// freed when their windows are destroyed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace dv::ui {

struct InPlaceEditHooks {
  std::function<void(int row)> begin;                             // Space, F2, double click
  std::function<void(int row)> remove;                            // Delete (may be empty)
  std::function<void(int row, const std::string& text)> commit;  // Enter
};

// What the subclassed list and field do; each dialog's own window procedures (named after
// its list and field) hand their messages here.
LRESULT InPlaceListMessage(HWND list, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT InPlaceEditMessage(HWND edit, UINT message, WPARAM wparam, LPARAM lparam);

// Subclasses `list` with `list_proc` and makes its edit field `edit_id`, subclassed with
// `edit_proc`, taking at most `limit` characters; the field.
HWND AttachInPlaceEdit(HWND list, int edit_id, int limit, InPlaceEditHooks hooks,
                       WNDPROC list_proc, WNDPROC edit_proc);
// Shows the field over `cell` (list client coordinates) of `row` with `text`, selected and
// focused.
void BeginInPlaceEdit(HWND edit, int row, const RECT& cell, const std::string& text);
// The list's selected row, -1 for none.
int SelectedListRow(HWND list);
// The text of a cell (any length).
std::string ListCellText(HWND list, int row, int column);
void SetListCellText(HWND list, int row, int column, const std::string& text);

}  // namespace dv::ui
