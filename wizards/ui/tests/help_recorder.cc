/*
 * Appends each help request to one of two global lists, in call order; nothing here empties them
 * between tests.
 */
#include "help_recorder.h"

#include <windows.h>

#include "designer/ui/help.h"

namespace dv::ui {

std::vector<int> g_help_topics;
std::vector<std::pair<int, int>> g_popup_topics;

void ShowHelpTopic(int context) { g_help_topics.push_back(context); }

void ShowPopupTopic(HWND control, int topic) {
  g_popup_topics.emplace_back(GetDlgCtrlID(control), topic);
}

}  // namespace dv::ui
