// Context help of dvcedit's windows through HTML Help: the control (hhctrl.ocx) is loaded
// when help is first asked for; without it nothing is shown.
#pragma once

#include <windows.h>

#include "designer/help_topics.h"

namespace dv::ui {

// Opens topic `context` of the library's help file (owned by the desktop window).
void ShowHelpTopic(int context);
// Opens the help file's default topic.
void ShowDefaultHelpTopic();
// Shows the pop-up topic of the control that WM_HELP names (lparam a HELPINFO); answers
// TRUE, the message's result.
template <size_t N>
BOOL ShowControlHelp(const ControlTopic (&table)[N], LPARAM help_info);
// The same for a WM_CONTEXTMENU on `control`.
void ShowPopupTopic(HWND control, int topic);

template <size_t N>
BOOL ShowControlHelp(const ControlTopic (&table)[N], LPARAM help_info) {
  const auto* info = reinterpret_cast<const HELPINFO*>(help_info);
  if (info != nullptr && info->iContextType == HELPINFO_WINDOW) {
    int topic = PopupTopic(table, info->iCtrlId);
    if (topic != 0) ShowPopupTopic(static_cast<HWND>(info->hItemHandle), topic);
  }
  return TRUE;
}

}  // namespace dv::ui
