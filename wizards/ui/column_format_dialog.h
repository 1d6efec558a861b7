// Dialog 170: the display format of one displayed column of the data display wizard, and
// its query field. The dialog edits the column itself; the rules are those of
// wizards/data_display/column_format.h.
#pragma once

#include <windows.h>

#include "wizards/data_display/fwo_selcol.h"

namespace dv::ui {

// The dialog's help topic.
inline constexpr int kHelpColumnFormat = 3219;
// The width of the timestamp formats' drop-down list, in pixels.
inline constexpr int kTimestampDropWidth = 210;

// Shows dialog 170 of `instance` for `column` under `owner`: 1 when OK took the settings,
// 2 for Cancel or a column without the dialog (Boolean to Integer without a query field).
// The query field follows the box at every OK, a refused one included.
int AskColumnFormat(HWND owner, HINSTANCE instance, FWO_selcol& column);

}  // namespace dv::ui
