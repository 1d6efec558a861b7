// The property sheets of the form wizard in the wizard style: help, no Apply.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace dv::ui {

// Shows the `count` pages (records from InitPropertySheetPage) from page `start`, modally
// under `parent`. The sheet walks an array of page records by their own size, which is
// smaller than the record type, so the pages go to it as handles. False when a page could
// not be made.
bool RunWizardSheet(HWND parent, PROPSHEETPAGEW* pages, int count, int start);

// Copies the caption of the sheet's Next button to its Finish button (a last page that is
// followed by another sheet).
void LabelFinishAsNext(HWND page);

}  // namespace dv::ui
