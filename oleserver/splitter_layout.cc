// The geometry of the browser's split window.
#include "oleserver/splitter_layout.h"

#include <algorithm>

namespace dv::ole {

namespace {

// Where a dropped splitter begins relative to the mouse.
constexpr int kDropOffset = 2;
// The list's left edge when splitter 0 has been pushed out on the left.
constexpr int kListLeftFallback = 26;
// The smallest positions and the room left at the right edge, per splitter.
constexpr int kMinimum[2] = {2, 6};
constexpr int kRightRoom[2] = {12, 6};

}  // namespace

void SplitterLayout::Place(int index, int left) {
  splitters_[index].left = left;
  splitters_[index].right = left + kSplitterWidth;
  splitters_[index].top = 0;
  splitters_[index].bottom = height_;
}

void SplitterLayout::SetPane(int index, int width) {
  if (index == 0) Place(0, width);
  if (index == 1) Place(1, splitters_[0].right + width);
}

void SplitterLayout::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  for (SplitRect& splitter : splitters_) {
    splitter.top = 0;
    splitter.bottom = height;
    if (splitter.right > width) {
      splitter.left = width - kSplitterWidth;
      splitter.right = width;
    }
  }
}

PaneLayout SplitterLayout::Panes() const {
  PaneLayout panes;
  panes.tree = {0, splitters_[0].left};
  int list_left = splitters_[0].left < 0 ? kListLeftFallback : splitters_[0].right - 1;
  panes.list = {list_left, splitters_[1].left};
  panes.panel = {splitters_[1].right, width_};
  return panes;
}

int SplitterLayout::HitTest(int x, int y) const {
  for (int i = 0; i < 2; ++i) {
    const SplitRect& r = splitters_[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

int SplitterLayout::ClampPosition(int splitter, int x) const {
  int highest = width_ - kRightRoom[splitter];
  return std::max(kMinimum[splitter], std::min(x, highest));
}

bool SplitterLayout::BeginDrag(int x, int y) {
  dragging_ = HitTest(x, y);
  return dragging_ >= 0;
}

int SplitterLayout::TrackAt(int x) const {
  return dragging_ < 0 ? -1 : ClampPosition(dragging_, x);
}

void SplitterLayout::EndDrag(int x) {
  if (dragging_ < 0) return;
  int index = dragging_;
  dragging_ = -1;
  int position = ClampPosition(index, x);
  int old_left = splitters_[index].left;
  Place(index, position - kDropOffset);
  if (index == 0) {
    // The list keeps its width; the panel gives or takes the difference, but splitter 1
    // never leaves the window.
    int moved = splitters_[1].left + (splitters_[0].left - old_left);
    Place(1, std::min(moved, width_ - kSplitterWidth));
  } else if (splitters_[1].left < splitters_[0].right) {
    Place(0, splitters_[1].left - kSplitterWidth);
  }
}

void SplitterLayout::CancelDrag() { dragging_ = -1; }

}  // namespace dv::ole
