// The Win32 pages of the data entry wizard (147 the table, 148 its columns, 149 the fields'
// order and properties, 158 the layout, 171 the page after an insert), built from the
// templates of data_entry_pages.rc. The rules are the page models of wizards/data_entry.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "wizards/data_entry/fw_input.h"
#include "wizards/ui/wizard_page_providers.h"

namespace dv::ui {

inline constexpr int kInputPageCount = 5;

// Help topics of the pages.
inline constexpr int kHelpInputTable = 3220;
inline constexpr int kHelpInputColumns = 3221;
inline constexpr int kHelpInputFields = 3222;
inline constexpr int kHelpInputLayout = 3223;
inline constexpr int kHelpInputKeyColumn = 3224;

// The page provider of the data entry wizard (kind 1).
bool InputWizardPages(FormWizard& wizard, HINSTANCE instance, WizardPages* pages);

}  // namespace dv::ui
