/*
 * Routes a dialog's help messages to the pop-up topics of its common buttons.
 */
#include "wizards/ui/wizard_page_help.h"

#include "designer/ui/help.h"

namespace dv::ui {

BOOL AnswerWizardPopupHelp(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_HELP) return ShowControlHelp(kWizardButtonTopics, lparam);
  if (message != WM_CONTEXTMENU) return FALSE;
  auto control = reinterpret_cast<HWND>(wparam);
  const int topic = PopupTopic(kWizardButtonTopics, GetDlgCtrlID(control));
  if (topic != 0) ShowPopupTopic(control, topic);
  // TRUE even without a topic: the context-menu message counts as answered.
  return TRUE;
}

}  // namespace dv::ui
