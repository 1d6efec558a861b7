// The reorder list. The list view's own press handling runs a loop of its own to detect
// drags and marquee selections; the list's procedure takes the left button over, and
// feeds what it measures into the drag rules of wizards/framework/reorder_drag.h.
#include "wizards/ui/reorder_list.h"

#include <commctrl.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "wizards/framework/reorder_drag.h"

namespace dv::ui {
namespace {

// The longest cell text a moved row keeps, in UTF-16 units.
constexpr int kCellTextLimit = 512;

// One is allocated per list and hangs on its GWLP_USERDATA from InstallReorderList until
// WM_NCDESTROY. `press` counts only while `pressed` is set, and the dragged row, target and saved
// cursor only while `dragging` is; -1 stands for no row.
struct ReorderState {
  WNDPROC former = nullptr;
  UINT_PTR timer = 0;
  ReorderMoved moved;
  bool pressed = false;
  POINT press = {};
  bool dragging = false;
  int dragged = -1;
  int target = -1;
  bool can_drop = false;
  HCURSOR cursor_before = nullptr;
};

ReorderState* StateOf(HWND list) {
  return reinterpret_cast<ReorderState*>(GetWindowLongPtrW(list, GWLP_USERDATA));
}

// The words are read as signed because a captured pointer can lie left of or above the client
// area: 0xFFFB is -5, not 65531.
POINT PointOf(LPARAM lparam) {
  POINT point = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  return point;
}

// A list without a header counts as one column, so its item text is still carried along.
int ColumnCount(HWND list) {
  HWND header = ListView_GetHeader(list);
  return header != nullptr ? Header_GetItemCount(header) : 1;
}

// The row at height `y`; rows are full-row targets, so the first column's edge is probed.
int RowAt(HWND list, int y) {
  LVHITTESTINFO hit = {};
  hit.pt.x = 2;
  hit.pt.y = y;
  int row = ListView_HitTest(list, &hit);
  return (hit.flags & LVHT_ONITEM) != 0 ? row : -1;
}

// Index -1 addresses all rows, so the old selection goes first and exactly one row ends up
// selected.
void FocusRow(HWND list, int row) {
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
}

// Moves the drop highlight from the old target to the new one. A target outside the rows, such as
// -1 or the row count, is remembered but highlights nothing.
void MarkTarget(HWND list, ReorderState* state, int target) {
  int count = ListView_GetItemCount(list);
  if (state->target != target && state->target >= 0 && state->target < count)
    ListView_SetItemState(list, state->target, 0, LVIS_DROPHILITED);
  if (target >= 0 && target < count)
    ListView_SetItemState(list, target, LVIS_DROPHILITED, LVIS_DROPHILITED);
  state->target = target;
}

// The drop target for the pointer at client height `y`.
void UpdateDragPosition(HWND list, ReorderState* state, int y) {
  DragView view;
  view.row_count = ListView_GetItemCount(list);
  view.first_visible = ListView_GetTopIndex(list);
  view.per_page = ListView_GetCountPerPage(list);
  RECT client = {};
  GetClientRect(list, &client);
  view.client_bottom = client.bottom;
  RECT row = {};
  if (view.row_count > 0 && ListView_GetItemRect(list, view.first_visible, &row, LVIR_BOUNDS))
    view.first_row_top = row.top;
  view.row_under = RowAt(list, y);
  view.dragged = state->dragged;
  DropTarget drop = FindDropTarget(view, y);
  if (drop.scroll) ListView_EnsureVisible(list, drop.target, FALSE);
  MarkTarget(list, state, drop.target);
  state->can_drop = drop.can_drop;
  SetCursor(LoadCursorW(nullptr, drop.can_drop ? IDC_UPARROW : IDC_NO));
}

// The row dragged is the focused one, which the press has just set when it hit a row. A press
// below the rows leaves the focus alone, so the row focused before is dragged.
void StartDrag(HWND list, ReorderState* state, POINT point) {
  int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  if (focused < 0) return;
  state->dragging = true;
  state->dragged = focused;
  state->target = -1;
  ListView_SetItemState(list, focused, LVIS_SELECTED, LVIS_SELECTED);
  SetCapture(list);
  RECT client = {};
  GetClientRect(list, &client);
  // ClipCursor wants screen coordinates; the rectangle is converted as its two corner points.
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
  ClipCursor(&client);
  SetTimer(list, state->timer, kDragScrollInterval, nullptr);
  // Saved before UpdateDragPosition sets the first drag cursor, so that EndDrag can put it back.
  state->cursor_before = GetCursor();
  UpdateDragPosition(list, state, point.y);
}

// Ends the drag; with `drop` the dragged row moves to the target when it can.
void EndDrag(HWND list, ReorderState* state, bool drop) {
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED to this list at
  // once, and with the flag still set that would enter EndDrag a second time.
  state->dragging = false;
  state->pressed = false;
  // Kept aside because the next call resets the state's target to -1.
  int target = state->target;
  MarkTarget(list, state, -1);
  KillTimer(list, state->timer);
  ClipCursor(nullptr);
  if (GetCapture() == list) ReleaseCapture();
  SetCursor(state->cursor_before);
  if (!drop || target < 0) return;
  int count = ListView_GetItemCount(list);
  int to = DropRow(target, count);
  // The list moves its row first and the owner hears of it only after success. When no drop was
  // possible the rows stay as they are, and the target row is still focused below.
  if (state->can_drop && MoveReorderRow(list, state->dragged, to) && state->moved)
    state->moved(state->dragged, to);
  FocusRow(list, to);
}

// The left button's messages do not reach the former procedure, which keeps the list view's own
// drag loop from starting. The former procedure is copied first because WM_NCDESTROY deletes the
// state before calling it.
LRESULT CALLBACK ReorderListProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  ReorderState* state = StateOf(list);
  WNDPROC former = state->former;
  switch (message) {
    case WM_LBUTTONDOWN: {
      POINT point = PointOf(lparam);
      int row = RowAt(list, point.y);
      if (row >= 0) FocusRow(list, row);
      SetFocus(list);
      state->pressed = true;
      state->press = point;
      return 0;
    }
    case WM_MOUSEMOVE: {
      POINT point = PointOf(lparam);
      if (state->dragging) {
        UpdateDragPosition(list, state, point.y);
        return 0;
      }
      // Nothing is captured until the drag starts, so a release outside the list leaves `pressed`
      // set. The button flag keeps a later move without the button from starting a drag.
      if (state->pressed && (wparam & MK_LBUTTON) != 0) {
        if (StartsRowDrag(point.x - state->press.x, point.y - state->press.y))
          StartDrag(list, state, point);
        return 0;
      }
      break;
    }
    case WM_LBUTTONUP:
      if (state->dragging) {
        EndDrag(list, state, true);
      } else {
        state->pressed = false;
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the pointer: the drag ends without a drop.
      if (state->dragging && reinterpret_cast<HWND>(lparam) != list) EndDrag(list, state, false);
      break;
    // Repeats the last position's work while the pointer rests, which is what keeps the list
    // scrolling without mouse moves. Timers with other ids go on to the list view.
    case WM_TIMER:
      if (wparam == state->timer) {
        if (state->dragging) {
          POINT point = {};
          GetCursorPos(&point);
          ScreenToClient(list, &point);
          UpdateDragPosition(list, state, point.y);
        }
        return 0;
      }
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wparam == VK_SPACE) return 0;
      break;
    case WM_CHAR:
      // The character message is dropped as well as the key, since the list view would take it for
      // its search by typing.
      if (wparam == L' ') return 0;
      break;
    case WM_NCDESTROY: {
      if (state->dragging) {
        KillTimer(list, state->timer);
        ClipCursor(nullptr);
      }
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(former));
      SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      delete state;
      return CallWindowProcW(former, list, message, wparam, lparam);
    }
  }
  return CallWindowProcW(former, list, message, wparam, lparam);
}

}  // namespace

bool InstallReorderList(HWND list, UINT_PTR timer_id, ReorderMoved moved) {
  // User data other than 0 marks a list as taken, so callers must not keep data of their own
  // there.
  if (list == nullptr || GetWindowLongPtrW(list, GWLP_USERDATA) != 0) return false;
  auto* state = new (std::nothrow) ReorderState;
  if (state == nullptr) return false;
  state->timer = timer_id;
  state->moved = std::move(moved);
  // The mask names this one style, so the list's other extended styles stay.
  ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // Stored before the procedure is replaced, because ReorderListProc uses the state without a null
  // check.
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->former = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReorderListProc)));
  return true;
}

// `to` is the row's index after the move. With rows A B C D, moving 0 to 2 deletes A, leaving B C
// D, and inserts it at 2: B C A D. Equal indices only focus the row.
bool MoveReorderRow(HWND list, int from, int to) {
  int count = ListView_GetItemCount(list);
  if (from < 0 || from >= count || to < 0 || to >= count) return false;
  if (from != to) {
    int columns = ColumnCount(list);
    std::vector<std::wstring> texts(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) {
      // ListView_GetItemText cuts longer texts to 511 units and a terminator.
      wchar_t buffer[kCellTextLimit] = {};
      ListView_GetItemText(list, from, column, buffer, kCellTextLimit);
      texts[static_cast<size_t>(column)] = buffer;
    }
    LVITEMW item = {};
    item.mask = LVIF_PARAM | LVIF_STATE;
    item.iItem = from;
    item.stateMask = static_cast<UINT>(-1);
    ListView_GetItem(list, &item);
    ListView_DeleteItem(list, from);
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = to;
    item.pszText = texts[0].data();
    int row = ListView_InsertItem(list, &item);
    if (row < 0) return false;
    for (int column = 1; column < columns; ++column)
      ListView_SetItemText(list, row, column, texts[static_cast<size_t>(column)].data());
    // Check box image, overlay and cut state are restored here; selection and focus are left to
    // FocusRow.
    ListView_SetItemState(list, row, item.state & ~LVIS_DROPHILITED,
                          LVIS_STATEIMAGEMASK | LVIS_OVERLAYMASK | LVIS_CUT);
  }
  FocusRow(list, to);
  return true;
}

bool IsReorderListDragging(HWND list) {
  ReorderState* state = StateOf(list);
  return state != nullptr && state->dragging;
}

}  // namespace dv::ui
