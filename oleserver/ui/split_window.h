// The browser's split window (class "DVSplitWndClass", control id 1500): three panes side
// by side, tree, list and control panel, between two splitters that the user drags. The
// geometry is SplitterLayout's; this window paints the splitters, draws the drag's track,
// lays out the panes and hands the tree's and the list's notifications to its owner.
#pragma once

#include <windows.h>

#include "dvprezen_windows.h"
#include "oleserver/splitter_layout.h"

namespace dv::ole {

// What the split window passes on to the browser.
class SplitWindowOwner {
 public:
  virtual ~SplitWindowOwner() = default;
  virtual intptr_t OnTreeNotify(NMHDR* header) = 0;
  virtual intptr_t OnListNotify(NMHDR* header) = 0;
  virtual void OnNewItemCommand() = 0;
  // Enter, F1 or F3 in a pane (WM_VKEYTOITEM's key).
  virtual void OnPaneKey(int key) = 0;
  virtual void OnSplitDestroyed() = 0;
  // The registered servers may have changed: the server list is to be refreshed.
  virtual void OnServersChanged() = 0;
};

class SplitWindow : public DvWindowObject {
 public:
  // Makes the class known to the library; false when it cannot be registered.
  static bool RegisterSplitClass();

  // Creates the window over `parent`'s client area; null on failure.
  HWND Create(HWND parent);
  // Attaches pane `index` (0 tree, 1 list, 2 panel) of `width`.
  void SetPane(HWND pane, int index, int width);
  // Moves the panes to the layout's places in one batch and shows them.
  void LayoutPanes();

  void set_owner(SplitWindowOwner* owner) { owner_ = owner; }
  const SplitterLayout& layout() const { return layout_; }
  HWND pane(int index) const { return panes_[index]; }
  HWND handle() const { return static_cast<HWND>(window); }

  intptr_t DefaultProcessing() override { return DefaultWindowProc(this); }
  const DvMessageMap* GetMessageMap() override;

 private:
  static intptr_t DV_STDCALL OnDestroy(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSize(DvWindowObject* self);
  static intptr_t DV_STDCALL OnPaint(DvWindowObject* self);
  static intptr_t DV_STDCALL OnSetFocus(DvWindowObject* self);
  static intptr_t DV_STDCALL OnLButtonDown(DvWindowObject* self);
  static intptr_t DV_STDCALL OnMouseMove(DvWindowObject* self);
  static intptr_t DV_STDCALL OnLButtonUp(DvWindowObject* self);
  static intptr_t DV_STDCALL OnTreeNotify(DvWindowObject* self);
  static intptr_t DV_STDCALL OnListNotify(DvWindowObject* self);
  static intptr_t DV_STDCALL OnNewItem(DvWindowObject* self);
  static intptr_t DV_STDCALL ForwardToParent(DvWindowObject* self);
  static intptr_t DV_STDCALL IgnoreCommand(DvWindowObject* self);
  static intptr_t DV_STDCALL OnVKeyToItem(DvWindowObject* self);
  static intptr_t DV_STDCALL OnMeasureItem(DvWindowObject* self);
  static intptr_t DV_STDCALL OnDrawItem(DvWindowObject* self);
  static intptr_t DV_STDCALL OnCaptureChanged(DvWindowObject* self);
  static intptr_t DV_STDCALL OnServersChanged(DvWindowObject* self);
  static intptr_t DV_STDCALL OnTimer(DvWindowObject* self);

  // Inverts the track at x (drawing it twice erases it).
  void InvertTrack(int x);
  void EraseTrack();

  SplitterLayout layout_;
  HWND panes_[3] = {};
  HWND focus_pane_ = nullptr;
  int track_x_ = -1;  // the drawn track's position, -1 none
  SplitWindowOwner* owner_ = nullptr;
};

}  // namespace dv::ole
