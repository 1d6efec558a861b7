// What the form wizard's window tests share: texts of windows, the thread's messages
// handled, and the catalogue tree's items chosen as the user does.
#pragma once

#include <windows.h>

#include <commctrl.h>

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

// Selects the tree item whose text is `title`, searching the whole tree; false when there
// is none.
inline bool SelectTreeItem(HWND tree, const std::string& title) {
  for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr;) {
    wchar_t text[128] = {};
    TVITEMW data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 128;
    TreeView_GetItem(tree, &data);
    if (platform::WideToUtf8(text) == title) return TreeView_SelectItem(tree, item) != FALSE;
    HTREEITEM next = TreeView_GetChild(tree, item);
    if (next == nullptr) next = TreeView_GetNextSibling(tree, item);
    while (next == nullptr && (item = TreeView_GetParent(tree, item)) != nullptr) {
      next = TreeView_GetNextSibling(tree, item);
    }
    item = next;
  }
  return false;
}

}  // namespace dvtest
