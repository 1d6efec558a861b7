// What the form wizard's window tests share: texts of windows and the thread's messages
// handled.
#pragma once

#include <windows.h>

#include <string>

#include "platform/wide_text.h"

namespace dvtest {

// The window's whole text in UTF-8.
inline std::string WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return platform::WideToUtf8(text);
}

// Handles the thread's messages for a few rounds (a modeless window's work).
inline void PumpMessages() {
  MSG message;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

}  // namespace dvtest
