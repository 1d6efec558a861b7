// Steps of the catalogue page.
#include "catalog_tree_steps.h"

#include <commctrl.h>

#include "platform/wide_text.h"

namespace dvtest {

// Walks the tree in display order without recursion: first child, else next sibling, else the next
// sibling of the nearest ancestor that has one.
bool SelectItem(HWND tree, const std::string& title) {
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
    // Climbing past a root item makes `item` null with `next` still null, which ends the search.
    while (next == nullptr && (item = TreeView_GetParent(tree, item)) != nullptr) {
      next = TreeView_GetNextSibling(tree, item);
    }
    item = next;
  }
  return false;
}

}  // namespace dvtest
