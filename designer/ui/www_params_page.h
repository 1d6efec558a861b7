// Page "WWW objekty" (template 143) of the application's properties. Its procedure is
// exported as "_WWWParamDlgProc@16", the name by which the environment binds it; the
// page's parameter is the application's kernel connection. The page keeps its record
// from WM_INITDIALOG to WM_DESTROY, so that every Apply stores the choices shown.
#pragma once

#include <windows.h>

namespace dv::ui {

// Enables or disables the level label and combo, the delete box and the "Logfile" group.
void EnableWwwParamControls(HWND page, bool enable);

}  // namespace dv::ui

extern "C" INT_PTR CALLBACK WWWParamDlgProc(HWND page, UINT message, WPARAM wparam,
                                            LPARAM lparam);
