// The frame's layout: toolbar on top, status line at the bottom, the MDI client between.
#pragma once

#include <windows.h>

namespace dvprezen {

// Lays out the children of a frame that CompleteFrameInit made ready: true, or false for a
// frame without an MDI client and status line (its default processing sizes it).
bool LayOutFrame(HWND frame);

// The frame that CompleteFrameInit made ready, while it exists; else null.
HWND ReadyFrame();

}  // namespace dvprezen
