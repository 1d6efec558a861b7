// The presentation services of dvcedit's windows: message boxes and typing into an editor
// window of their own; name validity and prompts, the library's messages, kernel errors,
// notifications and the key state from dvprezen. Project services stay those of the quiet
// stand-in.
#pragma once

#include "designer/presentation.h"

namespace dv::ui {

PresentationLibrary& Win32Presentation();

}  // namespace dv::ui
