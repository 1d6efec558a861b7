// The browser's server tree.
#include "oleserver/ui/server_tree.h"

#include "dvkernel.h"
#include "oleserver/item_param.h"
#include "oleserver/server_limits.h"
#include "platform/wide_text.h"

namespace dv::ole {

HWND ServerTree::Create(HWND parent, HFONT font) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                              TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                          0, 0, 100, 100, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdTree)),
                          GetModuleHandleW(nullptr), nullptr);
  if (tree_ != nullptr) SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return tree_;
}

HTREEITEM ServerTree::Insert(HTREEITEM parent, const BrowserNode& node, bool bold) {
  std::wstring text = platform::Utf8ToWide(node.text);
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  insert.item.pszText = text.data();
  insert.item.lParam = static_cast<LPARAM>(node.param);
  insert.item.iImage = node.image;
  insert.item.iSelectedImage = node.image;
  insert.item.stateMask = TVIS_BOLD;
  insert.item.state = bold ? TVIS_BOLD : 0;
  auto* item = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (item != nullptr && node.placeholder) {
    TVINSERTSTRUCTW child = {};
    child.hParent = item;
    child.hInsertAfter = TVI_LAST;
    child.item.mask = TVIF_TEXT | TVIF_PARAM;
    child.item.pszText = const_cast<wchar_t*>(L"");
    child.item.lParam = static_cast<LPARAM>(kPlaceholderParam);
    SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&child));
  }
  return item;
}

std::vector<HTREEITEM> ServerTree::Children(HTREEITEM item) const {
  std::vector<HTREEITEM> children;
  auto* child = reinterpret_cast<HTREEITEM>(SendMessageW(
      tree_, TVM_GETNEXTITEM, item == nullptr ? TVGN_ROOT : TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
  for (; child != nullptr;
       child = reinterpret_cast<HTREEITEM>(
           SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
    children.push_back(child);
  }
  return children;
}

uint32_t ServerTree::ParamOf(HTREEITEM item) const {
  TVITEMW data = {};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return 0;
  return static_cast<uint32_t>(data.lParam);
}

int ServerTree::ImageOf(HTREEITEM item) const {
  TVITEMW data = {};
  data.mask = TVIF_IMAGE | TVIF_HANDLE;
  data.hItem = item;
  if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return -1;
  return data.iImage;
}

void ServerTree::SetParam(HTREEITEM item, uint32_t param) {
  TVITEMW data = {};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  data.lParam = static_cast<LPARAM>(param);
  SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

std::string ServerTree::TextOf(HTREEITEM item) const {
  wchar_t text[kSelectionTextMax + 1] = {};
  TVITEMW data = {};
  data.mask = TVIF_TEXT | TVIF_HANDLE;
  data.hItem = item;
  data.pszText = text;
  data.cchTextMax = kSelectionTextMax;
  SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return platform::WideToUtf8(text);
}

bool ServerTree::HasPlaceholder(HTREEITEM item) const {
  std::vector<HTREEITEM> children = Children(item);
  return children.size() == 1 && ParamOf(children[0]) == kPlaceholderParam;
}

void ServerTree::DeleteChildren(HTREEITEM item) {
  for (HTREEITEM child : Children(item)) {
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
  }
}

HTREEITEM ServerTree::SetChildren(HTREEITEM item, const std::vector<BrowserNode>& nodes,
                                  int select) {
  DeleteChildren(item);
  HTREEITEM selected = nullptr;
  for (size_t i = 0; i < nodes.size(); ++i) {
    HTREEITEM child = Insert(item, nodes[i], false);
    if (static_cast<int>(i) == select) selected = child;
  }
  return selected;
}

HTREEITEM ServerTree::FindServerItem(const std::string& server) const {
  for (HTREEITEM item : Children(nullptr)) {
    if (NameCompare(TextOf(item).c_str(), server.c_str()) == 0) return item;
  }
  return nullptr;
}

void ServerTree::FillServers(const std::string& open_server) {
  std::vector<ServerItem> current;
  for (HTREEITEM item : Children(nullptr)) current.push_back({TextOf(item), ImageOf(item), false});
  std::vector<ServerItem> wanted = RefreshServerItems(
      current, ReadRegisteredServers(), open_server,
      [](const std::string& name) { return ServerRunningTest(name.c_str()) != 0; });
  // Items that stay keep their children; the others go, the new ones come, in name order.
  for (HTREEITEM item : Children(nullptr)) {
    std::string name = TextOf(item);
    bool kept = false;
    for (const ServerItem& server : wanted) kept = kept || (!server.added && server.name == name);
    if (!kept) SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
  }
  for (const ServerItem& server : wanted) {
    HTREEITEM item = server.added ? nullptr : FindServerItem(server.name);
    if (item == nullptr) {
      Insert(TVI_ROOT, {kServerParam, server.name, server.image, true, 0}, true);
      continue;
    }
    TVITEMW data = {};
    data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    data.hItem = item;
    data.iImage = server.image;
    data.iSelectedImage = server.image;
    SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  }
  SendMessageW(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

}  // namespace dv::ole
