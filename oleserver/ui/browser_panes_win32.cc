// The object browser's three panes and the rules between them.
#include "oleserver/ui/browser_panes.h"

#include <commctrl.h>

#include <optional>

#include "dvkernel.h"
#include "oleserver/item_param.h"
#include "oleserver/list_order.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_list.h"

namespace dv::ole {

namespace {

// The panel's width when the browser opens.
constexpr int kPanelWidth = 100;

// The images: 16 x 16, bitmaps 1 and 2 of the program, on this mask colour.
constexpr int kImageSize = 16;
constexpr int kImageCount = 80;
constexpr COLORREF kImageMask = RGB(0, 128, 128);

// Returns null only when the list itself can't be made; Create then carries on and the tree and
// list simply show no images.
HIMAGELIST CreateImageList() {
  HIMAGELIST list = ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, kImageCount, 0);
  if (list == nullptr) return nullptr;
  for (int id : {1, 2}) {
    HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    // A bitmap that fails to load is skipped, and the images of the other move up: without bitmap
    // 1, those of bitmap 2 start at index 0.
    if (bitmap == nullptr) continue;
    ImageList_AddMasked(list, bitmap, kImageMask);
    // The image list has its own copy of the pixels by now, so the bitmap can go.
    DeleteObject(bitmap);
  }
  return list;
}

// The kind a row stands for: an object row's category, else its own kind.
int RowKind(uint32_t param) { return ParamKind(param); }

}  // namespace

BrowserPanes::BrowserPanes(BrowserSession& session, ServedObjectSink& served)
    : session_(session), served_(served) {}

// Builds the split window first, since the three panes are its children, and gives up with false
// at the first window that can't be made. Filling the tree and opening the start server come last
// because they need finished panes.
bool BrowserPanes::Create(HWND parent, const BrowserSettings& settings, HFONT font) {
  parent_ = parent;
  if (!SplitWindow::RegisterSplitClass() || !SourcePanel::RegisterPanelClass()) return false;
  if (split_.Create(parent) == nullptr) return false;
  split_.set_owner(this);
  if (tree_.Create(split_.handle(), font) == nullptr ||
      list_.Create(split_.handle(), font, settings.list_name_width, settings.list_time_width) ==
          nullptr ||
      panel_.Create(split_.handle(), font) == nullptr) {
    return false;
  }
  panel_.set_owner(this);
  images_ = CreateImageList();
  SendMessageW(tree_.handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  SendMessageW(list_.handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  split_.SetPane(tree_.handle(), 0, settings.tree_width);
  split_.SetPane(list_.handle(), 1, settings.list_width);
  split_.SetPane(panel_.handle(), 2, kPanelWidth);
  // Must be set before a server is opened below, as the session's folder mode also decides where
  // the list's parent row leads.
  session_.set_folders_upon_categories(settings.folders_upon_categories);
  tree_.FillServers(session_.open_server());
  // The server watch runs only while no server is connected: OpenServer stops it on success, and
  // Disconnect or a failed connection starts it again.
  if (!session_.connected()) (void)ServerWatchStart(split_.handle());
  RECT client;
  GetClientRect(parent, &client);
  // The split window is sized by hand to the parent's client area. That rectangle starts at 0, 0,
  // so right and bottom are the width and height WM_SIZE carries.
  SendMessageW(split_.handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  UpdatePanel();
  OpenStartServer();
  return true;
}

// Opens the configured start server if there is one. No start server, a name that isn't in the
// tree and a failed connection all end quietly, leaving the browser unconnected.
void BrowserPanes::OpenStartServer() {
  std::optional<std::string> start = ReadStartServer(ReadRegisteredServers());
  HTREEITEM item = start.has_value() ? tree_.FindServerItem(*start) : nullptr;
  if (item == nullptr || !OpenServer(item)) return;
  // Uses open_server_item_ and not the local item, because OpenServer refills the tree and looks
  // the server up afresh.
  SendMessageW(tree_.handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(open_server_item_));
  SendMessageW(tree_.handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(open_server_item_));
}

// The split window's handle is still needed here to stop the watch. The image list is cleared
// after it is destroyed, so a second call finds nothing to free.
void BrowserPanes::OnSplitDestroyed() {
  (void)ServerWatchStop(split_.handle());
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = nullptr;
}

void BrowserPanes::OnServersChanged() { tree_.FillServers(session_.open_server()); }


// Gathers what the panel needs to choose its buttons. Servers, applications and folders count as
// selected by their kind alone; for other kinds a list row must be selected. Call it after each
// change to kind_, index_, row_selected_ or tree_focus_.
void BrowserPanes::UpdatePanel() {
  PanelContext context;
  context.kind = kind_;
  context.selected = kind_ == kKindServer || kind_ == kKindOpenServer || kind_ == kKindApplication ||
                             kind_ == kKindFolder
                         ? true
                         : row_selected_;
  context.tree_has_focus = tree_focus_;
  HTREEITEM selected = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree_.handle(), TVM_GETNEXTITEM, TVGN_CARET, 0));
  context.tree_item_expanded =
      selected != nullptr &&
      (SendMessageW(tree_.handle(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(selected),
                    TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  panel_.UpdateButtons(context, index_);
}

// Connects to the server named by a tree item and shows its applications. An existing connection
// is closed first, so if the user refuses that, the old one stays and the result is false. Callers
// must not rely on their item handle after success, since the tree is refilled.
bool BrowserPanes::OpenServer(HTREEITEM item) {
  if (session_.connected() && !Disconnect()) return false;
  // The name is read before the refill, as it is the key for finding the item again afterwards.
  std::string name = tree_.TextOf(item);
  if (!session_.ConnectToServer(name)) {
    (void)ServerWatchStart(split_.handle());
    return false;
  }
  (void)ServerWatchStop(split_.handle());
  tree_.FillServers(session_.open_server());
  item = tree_.FindServerItem(name);
  // With this parameter the item no longer counts as a closed server, so expanding it again in
  // OnExpanding doesn't connect a second time.
  tree_.SetParam(item, kOpenServerParam);
  open_server_item_ = item;
  int selected = -1;
  tree_.SetChildren(item, session_.Applications(session_.application(), &selected), selected);
  kind_ = kKindOpenServer;
  Show({ListPlaceKind::kApplications, 0, kKindView});
  UpdatePanel();
  return true;
}

// Asks the session first; on a refusal it returns false with the tree, list and state untouched.
// Otherwise the server's item goes back to its closed form and the list is emptied.
bool BrowserPanes::Disconnect() {
  if (!session_.ConfirmDisconnect()) return false;
  if (open_server_item_ != nullptr) {
    tree_.SetParam(open_server_item_, kServerParam);
    // The placeholder child replaces the applications and keeps the closed server expandable,
    // which is how the user connects to it again.
    tree_.SetChildren(open_server_item_, {{kPlaceholderParam, "", 0, false, 0}});
  }
  open_server_item_ = nullptr;
  kind_ = kKindServer;
  list_.Fill({}, kKindServer);
  // Without a callback the timer arrives as WM_TIMER at the split window.
  SetTimer(split_.handle(), kServerRefreshTimerId, kServerRefreshDelayMs, nullptr);
  (void)ServerWatchStart(split_.handle());
  UpdatePanel();
  return true;
}

// Fills a node's children the first time it is opened. The result is a veto: true stops the tree
// from expanding or collapsing the item, so failures return true and success returns false.
bool BrowserPanes::OnExpanding(HTREEITEM item, bool expand) {
  uint32_t param = tree_.ParamOf(item);
  if (!expand) {
    // Collapsing the open server disconnects it; a refusal keeps it open.
    if (item == open_server_item_) return !Disconnect();
    return false;
  }
  // A node without its placeholder is already filled and opens as it is: an application expanded a
  // second time keeps its children and isn't opened again. Closed servers pass this test either
  // way, since expanding one means connecting.
  if (!tree_.HasPlaceholder(item) && ParamKind(param) != kKindServer) return false;
  switch (ParamKind(param)) {
    case kKindServer: return !OpenServer(item);
    case kKindApplication:
      if (!session_.OpenApplication(tree_.TextOf(item), ParamIndex(param))) return true;
      tree_.SetChildren(item, session_.ApplicationNode());
      return false;
    case kKindFolder: tree_.SetChildren(item, session_.FolderNode(ParamIndex(param))); return false;
    case kKindCategory:
      // RootFolders takes no category, so the session must be told which one is meant beforehand.
      session_.set_current_category(ParamIndex(param));
      tree_.SetChildren(item, session_.RootFolders());
      return false;
    default: return false;
  }
}

// Fills the list for a place and remembers it in place_, from which going up, changing the folder
// mode and adding new objects all start. The folder and category cases set the session's current
// category before they read the contents.
void BrowserPanes::Show(const ListPlace& place) {
  place_ = place;
  switch (place.kind) {
    case ListPlaceKind::kApplications: {
      int selected = -1;
      list_.Fill(session_.Applications("", &selected), kKindOpenServer);
      break;
    }
    case ListPlaceKind::kApplication: list_.Fill(session_.ApplicationContents(), kKindApplication); break;
    case ListPlaceKind::kFolder:
      session_.set_current_category(place.category);
      list_.Fill(session_.FolderContents(place.folder), kKindFolder);
      break;
    case ListPlaceKind::kCategory:
      session_.set_current_category(place.category);
      list_.Fill(session_.CategoryContents(place.category, place.folder), place.category);
      break;
  }
  // The rows have been replaced, so an earlier row selection no longer stands for anything.
  row_selected_ = false;
}

// Takes over the tree's new selection as the current one (kind_, index_, text_) and shows its
// contents in the list. The panel is updated last, when the whole state is in place.
void BrowserPanes::OnSelected(HTREEITEM item) {
  uint32_t param = tree_.ParamOf(item);
  kind_ = ParamKind(param);
  index_ = ParamIndex(param);
  text_ = tree_.TextOf(item);
  tree_focus_ = true;
  switch (kind_) {
    case kKindServer: list_.Fill({}, kKindServer); break;
    case kKindOpenServer: Show({ListPlaceKind::kApplications, 0, kKindView}); break;
    case kKindApplication:
      // If the application can't be opened, the list keeps its rows and application_item_ still
      // names the earlier application.
      if (session_.OpenApplication(text_, index_)) {
        application_item_ = item;
        Show({ListPlaceKind::kApplication, 0, kKindView});
      }
      break;
    case kKindFolder: Show({ListPlaceKind::kFolder, index_, session_.current_category()}); break;
    case kKindCategory: {
      HTREEITEM above = reinterpret_cast<HTREEITEM>(
          SendMessageW(tree_.handle(), TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
      uint32_t parent = above != nullptr ? tree_.ParamOf(above) : 0;
      // The folder comes from the item above: a category under folder 5 lists that category's
      // objects in folder 5, while one directly under an application uses kTopFolder.
      uint16_t folder = ParamKind(parent) == kKindFolder ? ParamIndex(parent) : kTopFolder;
      Show({ListPlaceKind::kCategory, folder, index_});
      break;
    }
    default: break;
  }
  UpdatePanel();
}

intptr_t BrowserPanes::OnTreeNotify(NMHDR* header) {
  switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
      auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
      // TRUE tells the tree view to leave the item as it is.
      return OnExpanding(view->itemNew.hItem, view->action == TVE_EXPAND) ? TRUE : FALSE;
    }
    case TVN_SELCHANGEDW: {
      auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
      // While ToggleFolderMode replaces the children, the tree may move its selection by itself;
      // emptying_ keeps such changes from refilling the list halfway through.
      if (!emptying_ && view->itemNew.hItem != nullptr) OnSelected(view->itemNew.hItem);
      return 0;
    }
    case NM_SETFOCUS:
      tree_focus_ = true;
      UpdatePanel();
      return 0;
    case NM_RCLICK: {
      // The item under the mouse becomes the selection, then the panel's menu opens.
      POINT at;
      GetCursorPos(&at);
      TVHITTESTINFO hit = {};
      hit.pt = at;
      // The hit test wants client coordinates, while the menu is opened with the untouched screen
      // position in at.
      ScreenToClient(tree_.handle(), &hit.pt);
      auto* item = reinterpret_cast<HTREEITEM>(
          SendMessageW(tree_.handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      if (item != nullptr) {
        // The message is sent, not posted, so OnSelected has already run for a newly selected item
        // when the menu reads kind_ and index_.
        SendMessageW(tree_.handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
      }
      ShowMenuAt(at);
      return TRUE;
    }
    default: return 0;
  }
}

// Expects screen coordinates, as GetCursorPos gives them. A server needs no selected row, since
// its list may be empty.
void BrowserPanes::ShowMenuAt(POINT at) {
  PanelContext context{kind_, row_selected_ || kind_ == kKindServer || kind_ == kKindOpenServer,
                       tree_focus_, false};
  panel_.ShowContextMenu(context, at);
}

// Makes a list row the current selection and moves the focus state from the tree to the list, so
// that kCmdOpen acts on the row.
void BrowserPanes::OnRowSelected(int row) {
  uint32_t param = list_.ParamOf(row);
  tree_focus_ = false;
  row_selected_ = true;
  int kind = RowKind(param);
  // A category row takes the kind of the list it stands in: within a folder's contents kind_
  // becomes kKindFolder.
  kind_ = kind == kKindCategory ? list_.list_kind() : kind;
  index_ = ParamIndex(param);
  text_ = list_.TextOf(row);
  UpdatePanel();
}

// Opens what a row holds. Containers replace the list's contents, while an object row runs the
// default command for its kind, if there is one.
void BrowserPanes::OnRowActivated(int row) {
  uint32_t param = list_.ParamOf(row);
  // Tested before the kinds, because the parent row leads out of the current place and not into
  // something.
  if (SameRow(param, kParentRowParam)) {
    Show(ParentPlace(place_, session_.folders_upon_categories(),
                     [this](uint16_t folder) { return session_.FolderParent(folder); }));
    return;
  }
  switch (RowKind(param)) {
    case kKindFolder: Show({ListPlaceKind::kFolder, ParamIndex(param), place_.category}); return;
    case kKindCategory:
      // Category 3 opened from folder 7's contents shows category 3 within folder 7; opened from
      // another kind of place it starts at kTopFolder.
      Show({ListPlaceKind::kCategory, place_.kind == ListPlaceKind::kFolder ? place_.folder : kTopFolder,
            ParamIndex(param)});
      return;
    case kKindApplication:
      if (session_.OpenApplication(list_.TextOf(row), ParamIndex(param))) {
        Show({ListPlaceKind::kApplication, 0, kKindView});
      }
      return;
    default: {
      // Must come first: DefaultCommandFor and ExecuteCommand work from kind_ and text_, which
      // this call sets from the row.
      OnRowSelected(row);
      std::optional<int> command = DefaultCommandFor(kind_);
      if (command.has_value()) ExecuteCommand(*command);
    }
  }
}

intptr_t BrowserPanes::OnListNotify(NMHDR* header) {
  switch (header->code) {
    case LVN_COLUMNCLICK:
      list_.OnColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
      return 0;
    case LVN_ITEMCHANGED: {
      auto* view = reinterpret_cast<NMLISTVIEW*>(header);
      // The list view also reports focus changes and deselections here; only a row going from
      // unselected to selected counts.
      if ((view->uNewState & LVIS_SELECTED) && !(view->uOldState & LVIS_SELECTED)) {
        OnRowSelected(view->iItem);
      }
      return 0;
    }
    case NM_RCLICK: {
      int row = list_.SelectedRow();
      if (row >= 0) OnRowSelected(row);
      POINT at;
      GetCursorPos(&at);
      ShowMenuAt(at);
      return TRUE;
    }
    case NM_DBLCLK:
    case NM_RETURN: {
      int row = list_.SelectedRow();
      // A double-click goes by the row under the mouse. On empty space iItem is -1, so nothing is
      // opened even if a row is selected.
      if (header->code == NM_DBLCLK) row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
      if (row >= 0) OnRowActivated(row);
      return 0;
    }
    default: return 0;
  }
}

void BrowserPanes::OnPaneKey(int key) {
  if (key == VK_RETURN && list_.SelectedRow() >= 0) OnRowActivated(list_.SelectedRow());
  // F3: the frame's find command.
  if (key == VK_F3) PostMessageW(GetAncestor(split_.handle(), GA_ROOT), WM_COMMAND, kCmdFind, 0);
}

// Adds an object created in the library to the top of the list, but only if the place shown takes
// objects of that category. The category is narrowed to eight bits for the row's parameter.
void BrowserPanes::AddNewObject(int category, DvNumber number, const char* name) {
  constexpr int kEventCreated = 0;
  if (!ListTakesNewObject(place_, session_.folders_upon_categories(), category, kEventCreated)) {
    return;
  }
  list_.AddRowOnTop({MakeObjectParam(0, static_cast<uint8_t>(category), number), DisplayName(name),
                     GetObjectIcon(category, 0), false, 0});
}

// Switches the session's folder mode, then rebuilds the application's branch and the list to
// match. Drawing is off meanwhile, so the tree doesn't flicker through the half-built state.
void BrowserPanes::ToggleFolderMode() {
  session_.set_folders_upon_categories(!session_.folders_upon_categories());
  SendMessageW(tree_.handle(), WM_SETREDRAW, FALSE, 0);
  if (application_item_ != nullptr) {
    emptying_ = true;
    tree_.SetChildren(application_item_, session_.ApplicationNode());
    emptying_ = false;
  }
  SendMessageW(tree_.handle(), WM_SETREDRAW, TRUE, 0);
  // The applications list is the same in both modes; other places are translated to their
  // counterpart in the new mode.
  if (session_.connected() && place_.kind != ListPlaceKind::kApplications) {
    Show(PlaceAfterModeChange(place_, session_.folders_upon_categories()));
  }
}

// Does nothing at server level or without a connection, as there is no place above to show.
void BrowserPanes::GoUpOneLevel() {
  if (kind_ == kKindServer || kind_ == kKindOpenServer || !session_.connected()) return;
  Show(ParentPlace(place_, session_.folders_upon_categories(),
                   [this](uint16_t folder) { return session_.FolderParent(folder); }));
}

// Undoes Park under a new parent. The split window still has the size it had in its last parent,
// so it is fitted to the new client area by hand.
void BrowserPanes::Reattach(HWND parent) {
  parent_ = parent;
  SetParent(split_.handle(), parent);
  EnableWindow(split_.handle(), TRUE);
  ShowWindow(split_.handle(), SW_SHOW);
  RECT client;
  GetClientRect(parent, &client);
  SendMessageW(split_.handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// Call this before the old parent is destroyed, since destroying a window destroys its children
// too. The panes are disabled and hidden before the move, so they neither appear nor take input in
// the holder.
void BrowserPanes::Park(HWND holder) {
  EnableWindow(split_.handle(), FALSE);
  ShowWindow(split_.handle(), SW_HIDE);
  SetParent(split_.handle(), holder);
}

// A command that yields a source stores it and stops there, unless its mode is kModeNewView, which
// goes on to the editor. The remaining commands act on the tree and list.
void BrowserPanes::ExecuteCommand(int command) {
  SourceSelection selection{session_.open_server(), session_.application(), text_, kind_};
  std::optional<SourceChoice> choice = SourceForCommand(command, selection);
  if (choice.has_value()) {
    served_.StoreSource(*choice);
    if (choice->mode != kModeNewView) return;
    // The browser is disabled while the new view is edited. Whether it is enabled again depends on
    // the editor's answer, and that happens before a failure is shown.
    EnableWindow(parent_, FALSE);
    int answer = served_.EditNewView();
    EditReaction reaction = AfterNewViewEdit(answer);
    if (reaction.enable_browser) EnableWindow(parent_, TRUE);
    if (reaction.show_failure) served_.ShowEditFailure(answer);
    if (reaction.outcome == EditOutcome::kCancelled) served_.EditCancelled();
    if (reaction.outcome == EditOutcome::kAccepted) served_.EditEnded(1);
    return;
  }
  HTREEITEM selected = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree_.handle(), TVM_GETNEXTITEM, TVGN_CARET, 0));
  switch (command) {
    case kCmdConnect:
      if (selected != nullptr && ParamKind(tree_.ParamOf(selected)) == kKindServer &&
          OpenServer(selected)) {
        SendMessageW(tree_.handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(selected));
      }
      break;
    case kCmdDisconnect: {
      // Copied because Disconnect clears open_server_item_. With the member already null, the
      // collapse below can't be taken for another request to disconnect.
      HTREEITEM item = open_server_item_;
      if (item != nullptr && Disconnect()) {
        SendMessageW(tree_.handle(), TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
      }
      break;
    }
    case kCmdOpen:
      // Opening follows the focus: a selected row is activated if the list was used last,
      // otherwise the tree's selected item is expanded or collapsed.
      if (!tree_focus_ && list_.SelectedRow() >= 0) {
        OnRowActivated(list_.SelectedRow());
      } else if (selected != nullptr) {
        SendMessageW(tree_.handle(), TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(selected));
      }
      break;
    default: break;
  }
}

}  // namespace dv::ole
