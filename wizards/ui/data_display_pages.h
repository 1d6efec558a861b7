// The Win32 pages of the data display wizard (166 to 169), built from the templates of
// data_display_pages.rc in `instance` (dvcedit.dll's module). The pages show the wizard's
// answers and hand what the user did to the page rules of wizards/data_display.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "wizards/data_display/fw_output.h"
#include "wizards/ui/wizard_page_providers.h"

namespace dv::ui {

inline constexpr int kOutputPageCount = 4;

// The help topics of the pages.
inline constexpr int kHelpOutputSource = 3210;
inline constexpr int kHelpOutputColumns = 3211;
inline constexpr int kHelpOutputFormats = 3212;
inline constexpr int kHelpOutputPaging = 3213;

// What the pages keep while their sheet is open.
struct OutputPagesState {
  FW_Output* wizard = nullptr;
  HINSTANCE instance = nullptr;  // the templates' module, for dialog 170
  // Some displayed column has its query field on: set when the formats page is left.
  bool query_fields = false;
};

// The four pages over `state`, which lives as long as the sheet.
void InitOutputSourcePage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state);
void InitOutputColumnsPage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state);
void InitOutputFormatsPage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state);
void InitOutputPagingPage(PROPSHEETPAGEW* page, HINSTANCE instance, OutputPagesState* state);

// The page provider of the data display wizard's kind.
bool DataDisplayPages(FormWizard& wizard, HINSTANCE instance, WizardPages* pages);

}  // namespace dv::ui
