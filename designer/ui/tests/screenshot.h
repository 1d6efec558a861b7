// Screenshots of the windows under test: each window is captured into a PNG of the
// screenshot folder (DV_SCREENSHOT_DIR, else the build's screenshots folder) and checked not blank;
// a gallery page lists every picture of the folder.
#pragma once

#include <windows.h>

#include <string>

namespace dvtest {

// Captures `window` (frame included) into NAME.png. False when it could not be captured
// or written, or when every pixel has one colour.
bool CaptureWindow(HWND window, const std::string& name);

// Writes index.html into the screenshot folder, naming each PNG it holds. False when the
// folder is unknown or the page cannot be written.
bool WriteGallery();

// The folder as a Windows path, empty when it cannot be found.
std::wstring ScreenshotFolder();

}  // namespace dvtest
