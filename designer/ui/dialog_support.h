// What every modal dialog of dvcedit does alike: its parameter record kept as the window's
// user data, and the common buttons Storno and Nápověda.
#pragma once

#include <windows.h>

#include "designer/ui/help.h"

namespace dv::ui {

// The help button of every dialog.
inline constexpr int kHelpButton = 1107;

// The dialog's parameter record: taken from WM_INITDIALOG's lparam and kept as the
// window's user data; null for the messages that come before it.
template <class T>
T* DialogParameter(HWND dialog, UINT message, LPARAM lparam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  return reinterpret_cast<T*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Storno ends the dialog with IDCANCEL and Nápověda opens `help_topic`; true when
// `command` was one of them.
inline bool HandleCommonButton(HWND dialog, int command, int help_topic) {
  if (command == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  if (command == kHelpButton) {
    ShowHelpTopic(help_topic);
    return true;
  }
  return false;
}

// Moves and sizes control `control` of `dialog` (pixels).
inline void PlaceControl(HWND dialog, int control, int x, int y, int width, int height) {
  SetWindowPos(GetDlgItem(dialog, control), nullptr, x, y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The smallest size of a resizable dialog: `width` x `height` dialog units of client area,
// enlarged by the frame (and the menu bar when it has one).
inline void LimitDialogSize(HWND dialog, MINMAXINFO* limits, int width, int height) {
  RECT rect = {0, 0, width, height};
  MapDialogRect(dialog, &rect);
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)),
                     GetMenu(dialog) != nullptr,
                     static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  limits->ptMinTrackSize.x = rect.right - rect.left;
  limits->ptMinTrackSize.y = rect.bottom - rect.top;
}

}  // namespace dv::ui
