// The text of a window or control in UTF-8, through the wide API.
#pragma once

#include <windows.h>

#include <string>

namespace dv::prezen {

// The whole text of `window` (any length).
std::string WindowTextUtf8(HWND window);

}  // namespace dv::prezen
