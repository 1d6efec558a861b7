// Message boxes of dvcedit's windows: UTF-8 texts shown through the wide API.
#pragma once

#include <windows.h>

namespace dv::ui {

// MessageBoxW with `text` and `caption` in UTF-8; the pressed button's code.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags);
// The system's text for the calling thread's last error, with `caption` and the
// information icon.
void ShowLastErrorMessage(HWND owner, const char* caption);

}  // namespace dv::ui
