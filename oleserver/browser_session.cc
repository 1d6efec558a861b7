// The browser's work on the kernel.
#include "oleserver/browser_session.h"

#include <algorithm>
#include <cstring>

#include "dvkernel.h"
#include "oleserver/item_param.h"
#include "oleserver/list_order.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_strings.h"

namespace dv::ole {

namespace {

constexpr const char kNetworkUser[] = "*NETWORK";
constexpr int kServerOpenFlags = 7;

// Sorts by the display text. The sort is stable, so rows whose names compare equal keep the order
// in which they were collected.
void SortByName(std::vector<BrowserNode>* nodes) {
  std::stable_sort(nodes->begin(), nodes->end(), [](const BrowserNode& a, const BrowserNode& b) {
    return NameCompare(a.text.c_str(), b.text.c_str()) < 0;
  });
}

}  // namespace

// NameDisplayFormat rewrites its buffer in place, so the work is done on a local copy and the
// stored name stays as it is.
std::string DisplayName(const char* name) {
  char buffer[DV_NAME_BUFFER] = {};
  // A longer name is cut at DV_NAME_MAX characters. strncpy then writes no terminator, and the
  // zeroed rest of the buffer ends the string.
  std::strncpy(buffer, name, DV_NAME_MAX);
  (void)NameDisplayFormat(buffer, 1);
  return buffer;
}

// tables_ points at the session's own kernel_tables_ until set_object_tables replaces it, so that
// pointer holds only while the session stays in place. The prompts are kept by reference and must
// outlive the session.
BrowserSession::BrowserSession(void* connection, BrowserPrompts& prompts)
    : connection_(connection), prompts_(prompts), kernel_tables_(connection),
      tables_(&kernel_tables_) {}

// connected_ and open_server_ change only after the last step that can fail, so a false answer
// leaves both as they were.
bool BrowserSession::ConnectToServer(const std::string& server) {
  prompts_.ShowStatusString(kStringConnecting);
  // A nonzero result is the error number itself, so it goes straight to ShowKernelError.
  if (DvResult error = ServerOpen(server.c_str(), kServerOpenFlags)) {
    prompts_.ShowKernelError(connection_, error);
    return false;
  }
  DvResult opened = ConnectionOpen(connection_, 0);
  // The status line is refreshed before the result is looked at, so that it follows the connection
  // after a failed open as well.
  prompts_.UpdateConnectionStatus(connection_);
  if (opened != 0) {
    prompts_.ShowKernelError(connection_, opened);
    return false;
  }
  // Without a login dialog a failed network login leaves the connection open, unlogged.
  if (NetworkLogin(connection_, kNetworkUser) != 0 && prompts_.LoginDialogWanted() &&
      prompts_.AskLogin(connection_, server) == 0) {
    (void)ConnectionClose(connection_);
    prompts_.UpdateConnectionStatus(connection_);
    return false;
  }
  prompts_.ShowStatusMessage(kMessageConnected);
  connected_ = true;
  open_server_ = server;
  prompts_.SetKernelStatus(KernelStatusValue(true));
  return true;
}

// Any answer but kAnswerNo disconnects. The refusal returns before any state is touched, and the
// question is built while open_server_ still holds the name.
bool BrowserSession::ConfirmDisconnect() {
  std::string question = ServerString(kStringDisconnectQuestion) + open_server_ + "?";
  if (prompts_.AskConfirmation(question) == kAnswerNo) return false;
  prompts_.SetKernelStatus(KernelStatusValue(false));
  // From here on nothing stops the disconnect: the results of the kernel calls are dropped, and
  // the session counts as disconnected even when one of them fails.
  CloseApplication();
  (void)DefinitionCacheFlush(connection_, 0xFFFF, 0);
  (void)LoginReset(connection_);
  (void)ConnectionClose(connection_);
  connected_ = false;
  open_server_.clear();
  prompts_.UpdateConnectionStatus(connection_);
  return true;
}

std::vector<BrowserNode> BrowserSession::Applications(const std::string& select, int* selected) {
  std::vector<BrowserNode> nodes;
  // Set before the early returns, so that the caller reads -1 when no server is connected or the
  // list can't be had.
  if (selected != nullptr) *selected = -1;
  if (!connected_) return nodes;
  DvObjectEntry* list = nullptr;
  if (ObjectListGet(connection_, kKindApplication, 0, &list) != 0 || list == nullptr) return nodes;
  // The list carries no count; the entry numbered DV_NO_NUMBER ends it. Each node gets its own
  // copy of the name, so the nodes stay valid once the list is freed.
  for (const DvObjectEntry* entry = list; entry->number != DV_NO_NUMBER; ++entry) {
    nodes.push_back({MakeItemParam(kKindApplication, entry->number), DisplayName(entry->name),
                     kImageApplication, true, entry->modified});
  }
  (void)KernelFree(list);
  // Sorting must come before the search below, because *selected is an index into the sorted rows.
  SortByName(&nodes);
  for (size_t i = 0; selected != nullptr && i < nodes.size(); ++i) {
    // An empty `select` matches nothing. The loop runs on after a match, so of several equal names
    // the last one is selected.
    if (!select.empty() && NameCompare(nodes[i].text.c_str(), select.c_str()) == 0) {
      *selected = static_cast<int>(i);
    }
  }
  return nodes;
}

// Only the number decides whether the application is already current; the name isn't compared.
// When ApplicationSelect fails, the session keeps the application it had.
bool BrowserSession::OpenApplication(const std::string& name, uint16_t number) {
  if (application_number_ == number) return true;
  if (ApplicationSelect(connection_, name.c_str(), 1) != 0) {
    prompts_.ShowLastKernelError(connection_);
    return false;
  }
  application_ = name;
  application_number_ = number;
  return true;
}

void BrowserSession::CloseApplication() {
  application_.clear();
  // No uint16_t equals -1, so the next OpenApplication always reaches ApplicationSelect.
  application_number_ = -1;
}

BrowserNode BrowserSession::ParentRow() const {
  return {kParentRowParam, "..", kImageFolder, false, 0};
}

bool BrowserSession::HasSubFolders(uint16_t folder) {
  ObjectEnumerator folders(connection_, *tables_, prompts_);
  return folders.Start(kKindFolder, folder) != nullptr;
}

bool BrowserSession::HasFolders() {
  ObjectEnumerator folders(connection_, *tables_, prompts_);
  return folders.Start(kKindFolder, kAnyFolder) != nullptr;
}

// The filter applies to the category's objects only. A subfolder is enough for true, whatever it
// holds itself.
bool BrowserSession::HoldsCategoryOrFolders(uint16_t folder, int category) {
  ObjectEnumerator objects(connection_, *tables_, prompts_, table_filter_);
  return objects.Start(category, folder) != nullptr || HasSubFolders(folder);
}

// `mark_filled` matters only in the folders-first mode: there a folder can be expanded when it
// isn't empty. In the other cases it can be expanded only when it has subfolders.
std::vector<BrowserNode> BrowserSession::SubFolders(uint16_t folder, bool mark_filled) {
  std::vector<BrowserNode> nodes;
  ObjectEnumerator folders(connection_, *tables_, prompts_);
  ObjectEnumerator probe(connection_, *tables_, prompts_, table_filter_);
  for (const DvObjectEntry* entry = folders.Start(kKindFolder, folder); entry != nullptr;
       entry = folders.Next()) {
    // Folders are known by their index, not by entry->number: the params, the probes and
    // FolderParent all use this index.
    uint16_t index = folders.FolderIndex();
    bool placeholder = folders_upon_categories_ && mark_filled ? !IsFolderEmpty(probe, index)
                                                               : HasSubFolders(index);
    nodes.push_back({MakeItemParam(kKindFolder, index), DisplayName(entry->name), kImageFolder,
                     placeholder, entry->modified});
  }
  SortByName(&nodes);
  return nodes;
}

// The rows keep the order of kBrowserCategories and aren't sorted. With `only_filled` false no
// enumeration is started at all.
std::vector<BrowserNode> BrowserSession::CategoryRows(uint16_t folder, bool only_filled) {
  std::vector<BrowserNode> nodes;
  ObjectEnumerator objects(connection_, *tables_, prompts_, table_filter_);
  for (const BrowserCategory& category : kBrowserCategories) {
    if (only_filled && objects.Start(category.category, folder) == nullptr) continue;
    nodes.push_back({MakeItemParam(kKindCategory, static_cast<uint16_t>(category.category)),
                     category.text, category.image, false, 0});
  }
  return nodes;
}

// The rows come in the order of the enumeration; a caller that wants them by name sorts them
// itself.
std::vector<BrowserNode> BrowserSession::Objects(int category, uint16_t folder) {
  std::vector<BrowserNode> nodes;
  ObjectEnumerator objects(connection_, *tables_, prompts_, table_filter_);
  for (const DvObjectEntry* entry = objects.Start(category, folder); entry != nullptr;
       entry = objects.Next()) {
    // Object params also carry the flags and the category, unlike the params of folders and
    // categories, which MakeItemParam builds.
    nodes.push_back({MakeObjectParam(entry->flags, static_cast<uint8_t>(category), entry->number),
                     DisplayName(entry->name), GetObjectIcon(category, entry->flags), false,
                     entry->modified});
  }
  return nodes;
}

std::vector<BrowserNode> BrowserSession::ApplicationNode() {
  if (folders_upon_categories_) {
    std::vector<BrowserNode> nodes = SubFolders(kTopFolder, true);
    for (BrowserNode& category : CategoryRows(kTopFolder, false)) nodes.push_back(category);
    return nodes;
  }
  std::vector<BrowserNode> nodes = CategoryRows(kTopFolder, false);
  // With categories first, one answer serves all three rows: each can be expanded as soon as the
  // application has a folder, even if none holds that category.
  bool folders = HasFolders();
  for (BrowserNode& node : nodes) node.placeholder = folders;
  return nodes;
}

std::vector<BrowserNode> BrowserSession::RootFolders() { return SubFolders(kTopFolder, false); }

std::vector<BrowserNode> BrowserSession::FolderNode(uint16_t folder) {
  std::vector<BrowserNode> nodes = SubFolders(folder, true);
  if (folders_upon_categories_) {
    for (BrowserNode& category : CategoryRows(folder, true)) nodes.push_back(category);
  }
  return nodes;
}

std::vector<BrowserNode> BrowserSession::ApplicationContents() {
  std::vector<BrowserNode> rows{ParentRow()};
  if (folders_upon_categories_) {
    ObjectEnumerator probe(connection_, *tables_, prompts_, table_filter_);
    for (BrowserNode& folder : SubFolders(kTopFolder, false)) {
      // ParamIndex takes back out of the param the folder index that SubFolders packed into it.
      if (!IsFolderEmpty(probe, ParamIndex(folder.param))) rows.push_back(folder);
    }
  }
  for (BrowserNode& category : CategoryRows(kTopFolder, false)) rows.push_back(category);
  // List rows have no children to expand, so the mark that SubFolders may have set is cleared.
  for (BrowserNode& row : rows) row.placeholder = false;
  return rows;
}

std::vector<BrowserNode> BrowserSession::FolderContents(uint16_t folder) {
  std::vector<BrowserNode> rows{ParentRow()};
  if (folders_upon_categories_) {
    for (BrowserNode& sub : SubFolders(folder, false)) rows.push_back(sub);
    for (BrowserNode& category : CategoryRows(folder, true)) rows.push_back(category);
  } else {
    for (BrowserNode& sub : SubFolders(folder, false)) {
      // In the categories-first mode the list depends on current_category_, which has to be set
      // before this call. Subfolders with neither such objects nor subfolders of their own are
      // left out.
      if (HoldsCategoryOrFolders(ParamIndex(sub.param), current_category_)) rows.push_back(sub);
    }
    for (BrowserNode& object : Objects(current_category_, folder)) rows.push_back(object);
  }
  for (BrowserNode& row : rows) row.placeholder = false;
  return rows;
}

// Works with the category passed in and leaves current_category_ alone. With folders first, the
// subfolders don't appear here.
std::vector<BrowserNode> BrowserSession::CategoryContents(int category, uint16_t folder) {
  std::vector<BrowserNode> rows{ParentRow()};
  if (folders_upon_categories_) {
    for (BrowserNode& object : Objects(category, folder)) rows.push_back(object);
    return rows;
  }
  for (BrowserNode& sub : SubFolders(folder, false)) {
    if (HoldsCategoryOrFolders(ParamIndex(sub.param), category)) {
      sub.placeholder = false;
      rows.push_back(sub);
    }
  }
  std::vector<BrowserNode> objects = Objects(category, folder);
  // The objects are sorted on their own before they are appended, so the folders stay above them,
  // below the parent row.
  SortByName(&objects);
  for (BrowserNode& object : objects) rows.push_back(object);
  return rows;
}

uint16_t BrowserSession::FolderParent(uint16_t folder) {
  const DvObjectEntry* table = nullptr;
  if (folder == kTopFolder || tables_->CacheGet(kKindFolder, &table) != 0 || table == nullptr) {
    return kTopFolder;
  }
  // The walk stops at the end mark instead of indexing directly, so an index past the table gives
  // kTopFolder and reads nothing beyond it. Folder 3, for example, gives table[3].folder if no end
  // mark comes before it.
  for (size_t at = 0; table[at].number != DV_NO_NUMBER; ++at) {
    if (at == folder) return table[at].folder;
  }
  return kTopFolder;
}

}  // namespace dv::ole
