// The presentation services of dvcedit's windows: message boxes and typing into an editor
// window of their own; name validity and prompts, the library's messages, kernel errors,
// notifications, the key state and the text editor from dvprezen. Project services stay
// those of the quiet stand-in.
#pragma once

#include "designer/presentation.h"

namespace dv::ui {

PresentationLibrary& Win32Presentation();

// The library's classification of a stored WWW object text, as dvprezen's text editor
// takes it (SetKindClassifier) to set the kind bits of what it saves.
int DV_STDCALL ClassifyForEditor(const char* stored);

}  // namespace dv::ui
