// Stand-ins for dvcedit's help calls in the wizard pages' window tests: the topics asked
// for are recorded in place of the help file's windows.
#pragma once

#include <utility>
#include <vector>

namespace dv::ui {

// The topics the pages open.
extern std::vector<int> g_help_topics;
// The pop-up topics asked for over a control, as (control id, topic).
extern std::vector<std::pair<int, int>> g_popup_topics;

}  // namespace dv::ui
