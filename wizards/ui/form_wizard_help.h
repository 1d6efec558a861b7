// Help topics of the form wizard's pages and dialogs.
#pragma once

#include <windows.h>

#include "designer/help_topics.h"
#include "designer/ui/choice_controls.h"
#include "designer/ui/help.h"

namespace dv::ui {

inline constexpr int kHelpWizardIntro = 3201;
inline constexpr int kHelpWizardCatalog = 3203;
inline constexpr int kHelpWebUserPassword = 3016;
inline constexpr int kHelpWebserverParams = 3301;
inline constexpr int kHelpConnectivityTest = 3303;
inline constexpr int kHelpClientInstall = 3009;
// The final sheet: the objects to generate, the HTML code, keeping the answers.
inline constexpr int kHelpGeneratedObjects = 3205;
inline constexpr int kHelpHtmlOutput = 3207;
inline constexpr int kHelpSaveParameters = 3209;
// The e-mail registration wizard's pages: the table, the success URL.
inline constexpr int kHelpEmailTable = 3232;
inline constexpr int kHelpEmailSuccessUrl = 3233;
// The web survey wizard's pages: the operation, the question, the question to delete.
inline constexpr int kHelpSurveyOperation = 3237;
inline constexpr int kHelpSurveyQuestion = 3238;
inline constexpr int kHelpSurveyDelete = 3239;

// The common buttons of the wizards' sheets and dialogs: OK, Storno, and Nápověda, which is
// IDHELP on a sheet and 1107 on a dialog.
inline constexpr ControlTopic kWizardButtonTopics[] = {
    {IDOK, 3050}, {IDCANCEL, 3051}, {IDHELP, 3052}, {1107, 3052}};

// WM_HELP and WM_CONTEXTMENU of the form wizards' pages and dialogs: the pop-up topics of the
// common buttons. True when `message` was one of them.
inline bool ShowFormWizardPopupHelp(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_HELP) return ShowControlHelp(kWizardButtonTopics, lparam) != FALSE;
  if (message == WM_CONTEXTMENU) return ShowContextHelp(kWizardButtonTopics, wparam) != FALSE;
  return false;
}

}  // namespace dv::ui
