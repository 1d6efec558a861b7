// The pop-up help that every page and dialog of the form wizard gives: F1 over a control
// (WM_HELP) and the context menu of a control (WM_CONTEXTMENU) show the control's pop-up
// topic; the controls with a topic are the sheet's and the dialogs' common buttons.
#pragma once

#include <windows.h>

#include "designer/help_topics.h"

namespace dv::ui {

// OK, Cancel and the Help button of a sheet or dialog.
inline constexpr ControlTopic kWizardButtonTopics[] = {
    {IDOK, 3050}, {IDCANCEL, 3051}, {IDHELP, 3052}, {1107, 3052}};

// Answers WM_HELP and WM_CONTEXTMENU with the control's pop-up topic (TRUE, the message's
// result); FALSE for every other message, which the caller then handles.
BOOL AnswerWizardPopupHelp(UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace dv::ui
