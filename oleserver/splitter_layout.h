// The geometry of the browser's split window: three panes side by side (tree, list,
// panel) between two draggable splitters, each 6 pixels wide and as high as the window.
// The window draws and captures; this model places the splitters and panes.
#pragma once

#include <cstdint>

namespace dv::ole {

struct SplitRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SplitRect&) const = default;
};

// The horizontal extent of a pane (its height is the window's).
struct PaneSpan {
  int32_t left = 0, right = 0;
  bool operator==(const PaneSpan&) const = default;
};

struct PaneLayout {
  PaneSpan tree, list, panel;
};

inline constexpr int kSplitterWidth = 6;

class SplitterLayout {
 public:
  // Attaches pane `index` of `width`: 0 puts splitter 0 at [width, width + 6]; 1 puts
  // splitter 1 `width` to the right of splitter 0; 2 has no splitter.
  void SetPane(int index, int width);

  // The window's new client size: both splitters take the height, and a splitter whose
  // right edge lies beyond the width moves to [width - 6, width].
  void Resize(int width, int height);

  // The panes: the tree up to splitter 0, the list from splitter 0's right edge less 1
  // (from x = 26 when splitter 0 lies left of the window) to splitter 1, the panel from
  // splitter 1 to the window's right edge.
  PaneLayout Panes() const;

  // The splitter under (x, y), or -1.
  int HitTest(int x, int y) const;

  // The position of a drag of `splitter` at mouse x, kept inside the window: splitter 0 from
  // 2 to width - 12, splitter 1 from 6 to width - 6.
  int ClampPosition(int splitter, int x) const;

  // Drag: BeginDrag on a button down (false when (x, y) is on no splitter); TrackAt gives
  // the clamped track position for a mouse move; EndDrag drops the splitter at mouse x:
  // it goes to [x - 2, x + 4]; dragging splitter 0 moves splitter 1 as far (the list keeps
  // its width) but never out of the window; dragging splitter 1 left of splitter 0 pushes
  // splitter 0 to end where splitter 1 begins. CancelDrag ends a drag that lost the
  // capture without moving anything.
  bool BeginDrag(int x, int y);
  int TrackAt(int x) const;
  void EndDrag(int x);
  void CancelDrag();
  int dragging() const { return dragging_; }

  const SplitRect& splitter(int index) const { return splitters_[index]; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Place(int index, int left);

  SplitRect splitters_[2];
  int width_ = 0;
  int height_ = 0;
  int dragging_ = -1;
};

}  // namespace dv::ole
