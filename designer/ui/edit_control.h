// DVCEdit_EditControl: the window class of every multi-line source text of dvcedit, a
// superclass of EDIT that shows its own fixed-pitch font whatever the dialog offers, keeps
// Tab as text (Shift+Tab moves on), selects all with Ctrl+A, ends its dialog with Esc and
// holds texts of any length. Windows only.
#pragma once

#include <windows.h>

namespace dv::ui {

inline constexpr wchar_t kEditControlClass[] = L"DVCEdit_EditControl";

// Registers the class for `instance` once; the class atom, or 0 when EDIT's class cannot be
// read or the registration fails (the latter shows the system's error text).
ATOM RegisterEditControlClass(HINSTANCE instance);
// Unregisters the class when it was registered.
void UnregisterEditControlClass(HINSTANCE instance);

}  // namespace dv::ui
