// The browser's server tree (a tree view, control id 1001): the registered servers at the
// root, the open server's applications below it, and the folders and categories of an
// application. Each item's parameter holds its kind and index; an item that can be
// expanded before its children are read has one placeholder child.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "oleserver/browser_session.h"
#include "oleserver/server_list.h"

namespace dv::ole {

class ServerTree {
 public:
  HWND Create(HWND parent, HFONT font);

  // Refreshes the root items from the registry (RefreshServerItems): new servers are added
  // bold with a placeholder child, gone ones dropped, the rest re-imaged; sorted by name.
  void FillServers(const std::string& open_server);

  // The root item of `server` (names compared by the kernel's rule), or null.
  HTREEITEM FindServerItem(const std::string& server) const;
  // Replaces the children of `item` with `nodes`, each with a placeholder child when it has
  // one; answers the child at `select` (or null).
  HTREEITEM SetChildren(HTREEITEM item, const std::vector<BrowserNode>& nodes, int select = -1);
  void DeleteChildren(HTREEITEM item);

  uint32_t ParamOf(HTREEITEM item) const;
  void SetParam(HTREEITEM item, uint32_t param);
  std::string TextOf(HTREEITEM item) const;
  std::vector<HTREEITEM> Children(HTREEITEM item) const;  // null: the root items
  bool HasPlaceholder(HTREEITEM item) const;
  int ImageOf(HTREEITEM item) const;
  HWND handle() const { return tree_; }

 private:
  HTREEITEM Insert(HTREEITEM parent, const BrowserNode& node, bool bold);

  HWND tree_ = nullptr;
};

// The parameter of a placeholder child.
inline constexpr uint32_t kPlaceholderParam = 0xFFFFFFFFu;

}  // namespace dv::ole
