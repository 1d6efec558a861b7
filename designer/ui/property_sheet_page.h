// The page records of dvcedit's property sheets: every wizard of the library builds its
// pages with InitPropertySheetPage, so they all carry the help button and come from the
// library's own dialog templates.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace dv::ui {

// The size the page records are given: the record with the header title and subtitle.
inline constexpr UINT kPropertySheetPageSize = 48;

// Fills `page` for dialog template `template_id` of `instance`, run by `procedure` with
// `parameter` as its lParam, with the help button.
void InitPropertySheetPage(PROPSHEETPAGEW* page, HINSTANCE instance, int template_id,
                           DLGPROC procedure, LPARAM parameter);

}  // namespace dv::ui
