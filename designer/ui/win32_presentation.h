// The presentation services that dvcedit's windows give themselves until the presentation
// library has windows of its own: message boxes, the key state, and typing into an editor
// window. Prompts and project services stay those of the quiet stand-in.
#pragma once

#include "designer/presentation.h"

namespace dv::ui {

PresentationLibrary& Win32Presentation();

}  // namespace dv::ui
