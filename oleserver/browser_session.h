// The browser's work on the kernel: connecting to a server and disconnecting from it, its
// applications, and what the tree's nodes and the list's rows hold for an application, a
// folder and a category in either folder mode. One session per program: it keeps the
// connection state that the browser's windows share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dv_api.h"
#include "oleserver/browser_prompts.h"
#include "oleserver/object_enumerator.h"

namespace dv::ole {

// A category of the browser: views, tables, cursors, in this order.
struct BrowserCategory {
  int image;
  int category;
  int string_id;
  const char* text;  // the string's English text
};
inline constexpr BrowserCategory kBrowserCategories[] = {
    {12, 2, 1, "Views"},
    {22, 0, 2, "Tables"},
    {28, 3, 3, "Cursors"},
};

// A tree item or list row that the browser inserts.
struct BrowserNode {
  uint32_t param = 0;
  std::string text;
  int image = 0;
  bool placeholder = false;  // a tree item that can be expanded (a placeholder child)
  DvTimestamp modified = 0;  // object rows: the time of the last change
  bool operator==(const BrowserNode&) const = default;
};

class BrowserSession {
 public:
  // `connection` is the kernel connection block of the program (prepared).
  BrowserSession(void* connection, BrowserPrompts& prompts);

  // Connects to `server`: ServerOpen, ConnectionOpen, the network login (or, when that
  // fails and the library asks for it, the login dialog; a refusal closes the connection).
  // True when connected.
  bool ConnectToServer(const std::string& server);

  // Asks whether to disconnect the open server; on Yes disconnects and answers true.
  bool ConfirmDisconnect();

  // The open server's applications by name (display form), and which of them is
  // `select` (-1 none).
  std::vector<BrowserNode> Applications(const std::string& select, int* selected);

  // Makes application `name` (object `number`) current; false on a failure (shown).
  bool OpenApplication(const std::string& name, uint16_t number);
  void CloseApplication();

  // Children of the tree's nodes.
  std::vector<BrowserNode> ApplicationNode();
  std::vector<BrowserNode> RootFolders();
  std::vector<BrowserNode> FolderNode(uint16_t folder);

  // The list's rows: an application's contents, a folder's, a category's in a folder.
  std::vector<BrowserNode> ApplicationContents();
  std::vector<BrowserNode> FolderContents(uint16_t folder);
  std::vector<BrowserNode> CategoryContents(int category, uint16_t folder);

  // The folder that holds `folder` (0 for a top-level one).
  uint16_t FolderParent(uint16_t folder);

  bool connected() const { return connected_; }
  const std::string& open_server() const { return open_server_; }
  const std::string& application() const { return application_; }
  int application_number() const { return application_number_; }
  bool folders_upon_categories() const { return folders_upon_categories_; }
  void set_folders_upon_categories(bool on) { folders_upon_categories_ = on; }
  // The category whose objects the categories-first lists show.
  int current_category() const { return current_category_; }
  void set_current_category(int category) { current_category_ = category; }
  // Tables whose flags lack bit 0 are left out (the kernel context's table filter).
  void set_table_filter(bool on) { table_filter_ = on; }

  // The tables of the enumerations (the kernel's unless a test puts its own).
  void set_object_tables(ObjectTables* tables) { tables_ = tables; }

 private:
  std::vector<BrowserNode> SubFolders(uint16_t folder, bool mark_filled);
  std::vector<BrowserNode> CategoryRows(uint16_t folder, bool only_filled);
  std::vector<BrowserNode> Objects(int category, uint16_t folder);
  bool HasFolders();
  bool HoldsCategoryOrFolders(uint16_t folder, int category);
  bool HasSubFolders(uint16_t folder);
  BrowserNode ParentRow() const;

  void* connection_;
  BrowserPrompts& prompts_;
  KernelObjectTables kernel_tables_;
  ObjectTables* tables_;
  bool connected_ = false;
  std::string open_server_;
  std::string application_;
  int application_number_ = -1;
  bool folders_upon_categories_ = false;
  int current_category_ = 2;
  bool table_filter_ = false;
};

// The display form of a stored name.
std::string DisplayName(const char* name);

}  // namespace dv::ole
