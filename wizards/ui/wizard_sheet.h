// The property sheets of the form wizard in the wizard style: help, no Apply.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace dv::ui {

// Shows the `count` pages (records from InitPropertySheetPage) from page `start`, modally
// under `parent`. False when the sheet could not be made.
bool RunWizardSheet(HWND parent, PROPSHEETPAGEW* pages, int count, int start);

// Copies the caption of the sheet's Next button to its Finish button (a last page that is
// followed by another sheet).
void LabelFinishAsNext(HWND page);

}  // namespace dv::ui
