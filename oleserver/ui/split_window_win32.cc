// The browser's split window.
#include "oleserver/ui/split_window.h"

#include <windowsx.h>

#include <iterator>

#include "oleserver/server_limits.h"
#include "oleserver/window_maps.h"

namespace dv::ole {

namespace {

// Each handler finds its message in the object's own message, wparam and lparam fields and leaves
// sizes, hit tests and drag state to layout_. A drag runs from OnLButtonDown through OnMouseMove
// to OnLButtonUp or OnCaptureChanged; until the release only the inverted track moves, and the
// panes stay where they are. Commands, keys and notifications go on to owner_, which may be null
// and is tested before it is called.
constexpr char kSplitClass[] = "DVSplitWndClass";
// The measured height and width of the owner-drawn buttons.
constexpr UINT kOwnerDrawnSize = 21;
// The splitter bar's one-pixel lines, left to right.
constexpr int kBarColours[kSplitterWidth] = {COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE,
                                             COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_3DDKSHADOW};
// Where the track begins relative to the mouse, as a dropped splitter does.
constexpr int kTrackOffset = 2;

// The cast is unchecked, so these handlers may stand only in the map that SplitWindow itself
// returns.
SplitWindow& Self(DvWindowObject* self) { return *static_cast<SplitWindow*>(self); }

}  // namespace

// Has to succeed before Create, which makes a window of this class name.
bool SplitWindow::RegisterSplitClass() { return RegisterWindowObjectClass(kSplitClass, 0) != 0; }

const DvMessageMap* SplitWindow::GetMessageMap() {
  // A list shorter than kSplitHandlerCount still compiles and leaves null pointers at its end, so
  // a new handler needs its place here and the count raised with it.
  static const DvMessageHandler handlers[kSplitHandlerCount] = {
      OnDestroy,      OnSize,        OnPaint,       OnSetFocus,      OnLButtonDown,
      OnMouseMove,    OnLButtonUp,   OnTreeNotify,  OnListNotify,    OnNewItem,
      ForwardToParent, IgnoreCommand, OnVKeyToItem, OnMeasureItem,   OnDrawItem,
      OnCaptureChanged, OnServersChanged, OnTimer,
  };
  static DvMessageMapEntry entries[std::size(kSplitWindowMap)];
  // Built once, on the first call, and shared by all split windows; entries is static because the
  // map keeps a pointer to it.
  static const DvMessageMap map = [] {
    BuildMessageMap(kSplitWindowMap, std::size(kSplitWindowMap), handlers, entries);
    return DvMessageMap{nullptr, entries, static_cast<uint16_t>(std::size(kSplitWindowMap))};
  }();
  return &map;
}

HWND SplitWindow::Create(HWND parent) {
  RECT client;
  GetClientRect(parent, &client);
  // The layout gets its size before the window exists, so messages sent during creation find it
  // set. A client rectangle starts at 0,0, so right and bottom are the width and height.
  layout_.Resize(client.right, client.bottom);
  return static_cast<HWND>(CreateChildWindow(this, kSplitClass, "",
                                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                             client.right, client.bottom, parent, kIdSplit));
}

void SplitWindow::SetPane(HWND pane, int index, int width) {
  if (index < 0 || index > 2) return;
  panes_[index] = pane;
  layout_.SetPane(index, width);
  // The first pane attached takes the focus in OnSetFocus; panes attached later do not replace it.
  if (focus_pane_ == nullptr) focus_pane_ = pane;
}

void SplitWindow::LayoutPanes() {
  PaneLayout panes = layout_.Panes();
  const PaneSpan spans[3] = {panes.tree, panes.list, panes.panel};
  HDWP batch = BeginDeferWindowPos(3);
  for (int i = 0; i < 3 && batch != nullptr; ++i) {
    if (panes_[i] == nullptr) continue;
    // A span whose right edge lies left of its left edge gets width 0: 300 to 280 gives 0, not
    // -20.
    int width = spans[i].right > spans[i].left ? spans[i].right - spans[i].left : 0;
    // The call may return a different handle, which has to replace the old one. Null means the
    // batch failed: the loop stops and EndDeferWindowPos must not be called.
    batch = DeferWindowPos(batch, panes_[i], nullptr, spans[i].left, 0, width, layout_.height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  if (batch != nullptr) EndDeferWindowPos(batch);
  // Moving the panes does not repaint the bars between them, so the whole window is invalidated.
  InvalidateRect(handle(), nullptr, TRUE);
}

void SplitWindow::InvertTrack(int x) {
  HDC dc = GetDC(handle());
  HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  HGDIOBJ old = SelectObject(dc, brush);
  // PATINVERT combines brush and pixels by exclusive or, so only a second call with the same x and
  // height restores them. For x = 200 the strip begins at 198.
  PatBlt(dc, x - kTrackOffset, 0, kSplitterWidth, layout_.height(), PATINVERT);
  // The old brush goes back before the DC is released. The system owns the colour brush, so it is
  // not deleted.
  SelectObject(dc, old);
  ReleaseDC(handle(), dc);
}

void SplitWindow::EraseTrack() {
  // Inverts at the position last drawn, not at the mouse's present one; after the reset to -1 a
  // second call does nothing.
  if (track_x_ >= 0) InvertTrack(track_x_);
  track_x_ = -1;
}

intptr_t DV_STDCALL SplitWindow::OnDestroy(DvWindowObject* self) {
  if (Self(self).owner_ != nullptr) Self(self).owner_->OnSplitDestroyed();
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnSize(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.wparam == SIZE_MINIMIZED) return 0;
  RECT client;
  GetClientRect(GetParent(split.handle()), &client);
  RECT own;
  GetClientRect(split.handle(), &own);
  // Only a window that already fills its parent lays out its panes. Otherwise the move sends a
  // nested WM_SIZE, which finds the sizes equal and does the work.
  if (own.right != client.right || own.bottom != client.bottom) {
    // Takes the parent's client size; the WM_SIZE this sends lays out the panes.
    MoveWindow(split.handle(), 0, 0, client.right, client.bottom, TRUE);
    return 0;
  }
  split.layout_.Resize(client.right, client.bottom);
  split.LayoutPanes();
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnPaint(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(split.handle(), &paint);
  for (int index = 0; index < 2; ++index) {
    const SplitRect& bar = split.layout_.splitter(index);
    for (int line = 0; line < kSplitterWidth; ++line) {
      RECT r = {bar.left + line, bar.top, bar.left + line + 1, bar.bottom};
      FillRect(dc, &r, GetSysColorBrush(kBarColours[line]));
    }
  }
  EndPaint(split.handle(), &paint);
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnSetFocus(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  // The remembered pane may have been destroyed since, hence the IsWindow test.
  if (split.focus_pane_ != nullptr && IsWindow(split.focus_pane_)) SetFocus(split.focus_pane_);
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnLButtonDown(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (!split.layout_.BeginDrag(GET_X_LPARAM(split.lparam), GET_Y_LPARAM(split.lparam))) return 0;
  split.track_x_ = -1;
  // With the capture, moves and the release arrive here even when the mouse is over a pane or
  // outside the window.
  SetCapture(split.handle());
  SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnMouseMove(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  // The macro keeps the sign: left of the window x can be -5, which LOWORD would turn into 65531.
  int x = GET_X_LPARAM(split.lparam);
  if (split.layout_.dragging() < 0) {
    if (split.layout_.HitTest(x, GET_Y_LPARAM(split.lparam)) >= 0) {
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    }
    return 0;
  }
  int position = split.layout_.TrackAt(x);
  // An unchanged position is left alone, which spares an erase and a redraw that would flicker.
  if (position == split.track_x_) return 0;
  split.EraseTrack();
  split.InvertTrack(position);
  split.track_x_ = position;
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnLButtonUp(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.layout_.dragging() < 0) return 0;
  // The track goes first, while the pixels and the height it was drawn with are unchanged.
  split.EraseTrack();
  split.layout_.EndDrag(GET_X_LPARAM(split.lparam));
  split.LayoutPanes();
  // Comes after EndDrag because it sends WM_CAPTURECHANGED at once, and OnCaptureChanged cancels a
  // drag that is still running.
  ReleaseCapture();
  return 0;
}

// Reached when another window takes the capture in mid-drag: the track is erased and the panes are
// not laid out again.
intptr_t DV_STDCALL SplitWindow::OnCaptureChanged(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.layout_.dragging() < 0) return 0;
  split.EraseTrack();
  split.layout_.CancelDrag();
  return 0;
}

intptr_t DV_STDCALL SplitWindow::OnTreeNotify(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  // A notification from the tree makes it the pane that gets the focus back, with or without an
  // owner.
  split.focus_pane_ = split.panes_[0];
  if (split.owner_ == nullptr) return 0;
  // The owner's result is the reply to the control; TRUE to TVN_ITEMEXPANDING, for one, stops the
  // tree from collapsing an item.
  return split.owner_->OnTreeNotify(reinterpret_cast<NMHDR*>(split.lparam));
}

intptr_t DV_STDCALL SplitWindow::OnListNotify(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.owner_ == nullptr) return 0;
  return split.owner_->OnListNotify(reinterpret_cast<NMHDR*>(split.lparam));
}

intptr_t DV_STDCALL SplitWindow::OnNewItem(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.owner_ != nullptr) split.owner_->OnNewItemCommand();
  return 0;
}

intptr_t DV_STDCALL SplitWindow::ForwardToParent(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  return SendMessageW(GetParent(split.handle()), split.message, split.wparam, split.lparam);
}

// Answers 0 without DefaultProcessing, so the command ends here.
intptr_t DV_STDCALL SplitWindow::IgnoreCommand(DvWindowObject*) { return 0; }

intptr_t DV_STDCALL SplitWindow::OnVKeyToItem(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.owner_ != nullptr) split.owner_->OnPaneKey(LOWORD(split.wparam));
  // To a list box, -1 means that it should still carry out the key's default action.
  return -1;
}

intptr_t DV_STDCALL SplitWindow::OnMeasureItem(DvWindowObject* self) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(Self(self).lparam);
  measure->itemWidth = kOwnerDrawnSize;
  measure->itemHeight = kOwnerDrawnSize;
  return TRUE;
}

intptr_t DV_STDCALL SplitWindow::OnServersChanged(DvWindowObject* self) {
  if (Self(self).owner_ != nullptr) Self(self).owner_->OnServersChanged();
  return 0;
}

// The refresh after a disconnection waits on a timer, never in a sleep.
intptr_t DV_STDCALL SplitWindow::OnTimer(DvWindowObject* self) {
  SplitWindow& split = Self(self);
  if (split.wparam != kServerRefreshTimerId) return split.DefaultProcessing();
  // A Windows timer repeats until killed, so this makes it fire once; it is killed before the
  // owner's refresh runs.
  KillTimer(split.handle(), kServerRefreshTimerId);
  if (split.owner_ != nullptr) split.owner_->OnServersChanged();
  return 0;
}

// The owner-drawn category buttons are never shown in this program.
intptr_t DV_STDCALL SplitWindow::OnDrawItem(DvWindowObject*) { return TRUE; }

}  // namespace dv::ole
