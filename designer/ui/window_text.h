// Texts of windows and controls in UTF-8, through the wide API.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace dv::ui {

// The whole text of `window` (any length).
std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);
// Dialog units to pixels for `dialog`.
int DialogUnitsX(HWND dialog, int units);
int DialogUnitsY(HWND dialog, int units);

}  // namespace dv::ui
