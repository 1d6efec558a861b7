// The object browser's three panes and the rules between them: the server tree, the object
// list and the control panel over the split window. A tree item or list row that the user
// selects becomes the current selection, the list shows its contents and the panel its
// commands; expanding a server connects it, collapsing the open server asks to disconnect;
// the panel's object-source commands go to the served object.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "oleserver/browser_settings.h"
#include "oleserver/navigation.h"
#include "oleserver/server_limits.h"
#include "oleserver/source_commands.h"
#include "oleserver/ui/object_list.h"
#include "oleserver/ui/server_tree.h"
#include "oleserver/ui/source_panel.h"
#include "oleserver/ui/split_window.h"

namespace dv::ole {

// The served object as the browser drives it (its operations at slots 34, 27 and 35, and
// the view window of EditViewObject).
class ServedObjectSink {
 public:
  virtual ~ServedObjectSink() = default;
  virtual void StoreSource(const SourceChoice& choice) = 0;  // slot 34
  virtual int EditNewView() = 0;                              // EditViewObject
  virtual void EditEnded(int accepted) = 0;                   // slot 27
  virtual void EditCancelled() = 0;                           // slot 35
  virtual void ShowEditFailure(int answer) = 0;
  virtual void ShowHint(const char* text) = 0;                // the status line
};

class BrowserPanes : public SplitWindowOwner, public SourcePanelOwner {
 public:
  BrowserPanes(BrowserSession& session, ServedObjectSink& served);

  // Creates the panes over `parent` (the browser's child window) and lists the servers; the
  // server that the DVServer value names is opened, its applications listed. The images
  // come from bitmaps 1 and 2 of the program (browser_images.rc).
  bool Create(HWND parent, const BrowserSettings& settings, HFONT font);

  // SplitWindowOwner.
  intptr_t OnTreeNotify(NMHDR* header) override;
  intptr_t OnListNotify(NMHDR* header) override;
  void OnNewItemCommand() override {}
  void OnPaneKey(int key) override;
  void OnSplitDestroyed() override;
  // Refreshes the server list; the kernel watches the registration while no server is
  // connected.
  void OnServersChanged() override;
  // SourcePanelOwner.
  void ExecuteCommand(int command) override;
  void ShowHint(const char* text) override { served_.ShowHint(text); }

  // The library's new object (AddObjectToList, event 0): a row on top of the list when the
  // list shows that category's objects.
  void AddNewObject(int category, DvNumber number, const char* name);

  // Command 137: switches the folder mode; the application's tree node and the list are
  // filled again (a folder's contents become the views at the top level when categories
  // come first).
  void ToggleFolderMode();
  // Command 139: ".." of the current list, unless a server is the selection.
  void GoUpOneLevel();
  // Moves the split window into `parent` (a new browser child) and shows it again.
  void Reattach(HWND parent);
  // Hides and disables the split window and parks it in `holder`.
  void Park(HWND holder);

  ServerTree& tree() { return tree_; }
  ObjectList& list() { return list_; }
  SourcePanel& panel() { return panel_; }
  SplitWindow& split() { return split_; }
  int selection_kind() const { return kind_; }
  const std::string& selection_text() const { return text_; }
  const ListPlace& place() const { return place_; }

 private:
  // Tree.
  void OpenStartServer();
  bool OnExpanding(HTREEITEM item, bool expand);
  void OnSelected(HTREEITEM item);
  bool OpenServer(HTREEITEM item);
  bool Disconnect();
  // List.
  void OnRowSelected(int row);
  void OnRowActivated(int row);
  void Show(const ListPlace& place);
  // The panel's popup menu for the current selection at the screen point.
  void ShowMenuAt(POINT at);
  void UpdatePanel();

  BrowserSession& session_;
  ServedObjectSink& served_;
  SplitWindow split_;
  ServerTree tree_;
  ObjectList list_;
  SourcePanel panel_;
  HWND parent_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HTREEITEM open_server_item_ = nullptr;
  HTREEITEM application_item_ = nullptr;
  int kind_ = kKindServer;  // the current selection
  uint16_t index_ = kIndexNone;
  std::string text_;
  bool row_selected_ = false;
  bool tree_focus_ = true;
  ListPlace place_;
  bool emptying_ = false;
};

}  // namespace dv::ole
