// DVOLE417 across processes under Wine: a container registers the view class with the
// program's path and embeds a view with OleCreate; COM starts DVOLE417.exe, the verb opens
// the object browser in its frame (on the server that DVServer names, logged in as the
// system's account, or through the login dialog when the server does not know it), the user
// picks a table, a view or a cursor there and the container is told its source and saves it;
// a cancelled new view changes nothing; the popup menu offers the same choices; No to the
// disconnect question keeps the server open; the container's last release ends the program,
// and a program that no container uses ends after its idle time.
#include <windows.h>
#include <ole2.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dvkernel.h"
#include "dvview.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_list.h"
#include "oleserver/server_strings.h"
#include "oleserver/source_commands.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "outside/dvview/testing/test_container_win32.h"
#include "platform/registry.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

constexpr DWORD kWaitMs = 30000;
constexpr wchar_t kFrameClassWide[] = L"RARODUVUR32";
// The presentation library's boxes: its questions' caption, its login dialog and the
// dialog's edit controls.
constexpr char kQuestionCaption[] = "Potvrzení";
constexpr char kLoginCaption[] = "Přihlášení";
constexpr int kLoginPrompt = 211;
constexpr int kLoginUser = 212;
constexpr int kLoginPassword = 213;

using dvview::testing::PumpUntil;
using dvview::testing::RecordingSite;
using dvview::testing::SourceBytes;
using dvview::testing::ViewClass;

// Handles this thread's messages for `ms` (COM's calls come through them).
void Pump(DWORD ms) { (void)PumpUntil([] { return false; }, ms); }

// A top-level window of another process, of class `class_name`: captioned `caption`
// unless that is empty, and visible when `visible` is set.
struct ServerWindowSearch {
  DWORD own_process;
  std::wstring class_name;
  std::wstring caption;
  bool visible;
  HWND found;
};

BOOL CALLBACK MatchServerWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ServerWindowSearch*>(context);
  wchar_t class_name[32] = {};
  wchar_t caption[128] = {};
  GetClassNameW(window, class_name, 32);
  GetWindowTextW(window, caption, 128);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->own_process && search->class_name == class_name &&
      (search->caption.empty() || search->caption == caption) &&
      (!search->visible || IsWindowVisible(window))) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForServerWindow(const wchar_t* class_name, const char* caption, bool visible) {
  ServerWindowSearch search{GetCurrentProcessId(), class_name, platform::Utf8ToWide(caption),
                            visible, nullptr};
  for (DWORD waited = 0; waited < kWaitMs && search.found == nullptr; waited += 100) {
    EnumWindows(MatchServerWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Pump(100);
  }
  return search.found;
}

// The server's frame, hidden until the object is used.
HWND WaitForServerFrame() { return WaitForServerWindow(kFrameClassWide, "", false); }
// A dialog or message box of the server captioned `caption`.
HWND WaitForServerDialog(const char* caption) {
  return WaitForServerWindow(L"#32770", caption, true);
}
// The server's popup menu while it is open.
HWND WaitForServerMenu() { return WaitForServerWindow(L"#32768", "", true); }

struct ChildSearch {
  std::wstring caption;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ChildSearch*>(context);
  wchar_t caption[128] = {};
  GetWindowTextW(window, caption, 128);
  if (IsWindowVisible(window) && search->caption == caption) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The visible child of `frame` captioned `caption`, waited for.
HWND WaitForChild(HWND frame, const char* caption) {
  ChildSearch search{platform::Utf8ToWide(caption), nullptr};
  for (DWORD waited = 0; waited < kWaitMs && search.found == nullptr; waited += 100) {
    EnumChildWindows(frame, MatchChild, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Pump(100);
  }
  return search.found;
}

// The first visible child of `parent` of class `class_name` (and control id `id` unless 0).
struct ClassSearch {
  std::wstring class_name;
  int id;
  HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<ClassSearch*>(context);
  wchar_t class_name[64] = {};
  GetClassNameW(window, class_name, 64);
  if (search->class_name == class_name && (search->id == 0 || GetDlgCtrlID(window) == search->id)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindChild(HWND parent, const wchar_t* class_name, int id = 0) {
  ClassSearch search{class_name, id, nullptr};
  EnumChildWindows(parent, MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A record placed in the server's memory for a message that carries a pointer: the list
// view reads and writes it in its own process.
class RemoteRecord {
 public:
  RemoteRecord(HWND window, size_t size) : size_(size) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
    if (process_ != nullptr) {
      at_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  ~RemoteRecord() {
    if (at_ != nullptr) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    if (process_ != nullptr) CloseHandle(process_);
  }
  RemoteRecord(const RemoteRecord&) = delete;
  RemoteRecord& operator=(const RemoteRecord&) = delete;

  bool ok() const { return at_ != nullptr; }
  char* at() const { return static_cast<char*>(at_); }
  bool Write(size_t offset, const void* bytes, size_t size) {
    return WriteProcessMemory(process_, at() + offset, bytes, size, nullptr) != 0;
  }
  bool Read(size_t offset, void* bytes, size_t size) {
    return ReadProcessMemory(process_, at() + offset, bytes, size, nullptr) != 0;
  }

 private:
  HANDLE process_ = nullptr;
  void* at_ = nullptr;
  size_t size_;
};

constexpr int kRowTextMax = 128;

std::string RowText(HWND list, int row) {
  RemoteRecord remote(list, sizeof(LVITEMW) + kRowTextMax * sizeof(wchar_t));
  if (!remote.ok()) return "";
  LVITEMW item = {};
  item.iSubItem = 0;
  item.pszText = reinterpret_cast<wchar_t*>(remote.at() + sizeof(LVITEMW));
  item.cchTextMax = kRowTextMax;
  wchar_t text[kRowTextMax] = {};
  if (!remote.Write(0, &item, sizeof item) ||
      SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.at())) <= 0 ||
      !remote.Read(sizeof(LVITEMW), text, sizeof text)) {
    return "";
  }
  text[kRowTextMax - 1] = L'\0';
  return platform::WideToUtf8(text);
}

// Selects `row` as a click on it would.
bool SelectRow(HWND list, int row) {
  RemoteRecord remote(list, sizeof(LVITEMW));
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  return remote.ok() && remote.Write(0, &item, sizeof item) &&
         SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote.at())) != 0;
}

int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// The row of `list` whose text is `text`, waited for; -1 when it never came.
int WaitForRow(HWND list, const std::string& text) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
    for (int row = 0; row < RowCount(list); ++row) {
      if (RowText(list, row) == text) return row;
    }
    Pump(100);
  }
  return -1;
}

// Presses a button of the browser's panel, posted: its work calls back into this process.
void PressPanelButton(HWND panel, int command) {
  HWND button = FindChild(panel, L"Button", command);
  PostMessageW(panel, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

std::string AccountName() {
  wchar_t name[256] = {};
  DWORD size = 256;
  GetUserNameW(name, &size);
  return platform::WideToUtf8(name);
}

std::string ProgramPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L'\\') + 1);
  return platform::WideToUtf8(folder + L"DVOLE417.exe");
}

// A temporary storage, deleted on its release; null on failure.
IStorage* NewStorage() {
  IStorage* storage = nullptr;
  HRESULT made = StgCreateDocfile(
      nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
      &storage);
  return SUCCEEDED(made) ? storage : nullptr;
}

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(RegisterViewServer(ProgramPath().c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(RenewStorage());
  }
  // The container's storage for the next embedding, empty.
  void RenewStorage() {
    if (storage_ != nullptr) storage_->Release();
    storage_ = NewStorage();
    ASSERT_NE(storage_, nullptr);
  }
  void TearDown() override {
    if (storage_ != nullptr) storage_->Release();
    EXPECT_EQ(UnregisterViewServer(), 0);
    OleUninitialize();
  }

  // Embeds a view as a container does (with `site` when given), caching its picture; null
  // on failure.
  IOleObject* Embed(RecordingSite* site = nullptr) {
    FORMATETC picture = dvview::testing::PictureFormat();
    IOleObject* object = nullptr;
    EXPECT_EQ(OleCreate(ViewClass(), IID_IOleObject, OLERENDER_FORMAT, &picture, site, storage_,
                        reinterpret_cast<void**>(&object)),
              S_OK);
    if (site != nullptr) site->object = object;
    return object;
  }

  // The server process of `frame`, opened to wait for its end.
  static HANDLE ServerOf(HWND frame) {
    DWORD id = 0;
    GetWindowThreadProcessId(frame, &id);
    return OpenProcess(SYNCHRONIZE, FALSE, id);
  }

  // The container lets `object` go: the server's process ends.
  static void ExpectEndAfterRelease(IOleObject* object, HANDLE server) {
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    object->Release();
    bool ended = false;
    for (DWORD waited = 0; waited < kWaitMs && !ended; waited += 100) {
      ended = WaitForSingleObject(server, 0) == WAIT_OBJECT_0;
      if (!ended) Pump(100);
    }
    EXPECT_TRUE(ended);
    if (!ended) TerminateProcess(server, 99);
    CloseHandle(server);
  }

  IStorage* storage_ = nullptr;
};

TEST_F(ContainerTest, ComStartsTheServerItsVerbOpensTheBrowserAndTheLastReleaseEndsIt) {
  IOleObject* object = Embed();
  ASSERT_NE(object, nullptr);
  HWND frame = WaitForServerFrame();
  ASSERT_NE(frame, nullptr);
  HANDLE server = ServerOf(frame);
  ASSERT_NE(server, nullptr);
  EXPECT_FALSE(IsWindowVisible(frame));  // hidden until the object is used

  // Without a source the verb shows the browser.
  EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  HWND browser = WaitForChild(frame, ServerString(kStringBrowserTitle));
  EXPECT_NE(browser, nullptr);
  EXPECT_TRUE(IsWindowVisible(frame));
  Pump(300);
  EXPECT_TRUE(dvtest::CaptureWindow(frame, "dvole417_embedding_browser"));

  ExpectEndAfterRelease(object, server);
}

// Started for an embedding that no container then asks for, the program serves for its
// idle time and ends.
TEST_F(ContainerTest, UnusedTheServerEndsAfterItsIdleTime) {
  std::wstring path = platform::Utf8ToWide(ProgramPath());
  std::wstring line = L"\"" + path + L"\" -Embedding";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  CloseHandle(process.hThread);
  auto ended = [&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; };
  // Still there well inside its idle time, gone once it is over.
  EXPECT_FALSE(PumpUntil(ended, kIdleTimeoutMs / 3));
  EXPECT_TRUE(PumpUntil(ended, kIdleTimeoutMs + kWaitMs));
  DWORD code = 99;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  if (!ended()) TerminateProcess(process.hProcess, 99);
  CloseHandle(process.hProcess);
}

// The bytes of a source stream: kind, mode, then server, application and object.
std::vector<uint8_t> SourceRecord(int kind, int mode, const std::string& server,
                                  const std::string& object) {
  std::vector<uint8_t> bytes = {'D', 'V', 'V', 'S', 1, static_cast<uint8_t>(kind),
                                static_cast<uint8_t>(mode)};
  for (const std::string& part : {server, std::string("Shop"), object}) {
    bytes.push_back(static_cast<uint8_t>(part.size()));
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  return bytes;
}

// The bytes of stream `name` of `storage`, empty when it has none.
std::vector<uint8_t> StreamBytes(IStorage* storage, const wchar_t* name) {
  IStream* stream = nullptr;
  if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
    return {};
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[256];
  ULONG read = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &read)) && read > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  stream->Release();
  return bytes;
}

// The lines told to `site` until `line` came (kept in `told`); false when it never came.
bool WaitUntilTold(RecordingSite& site, const std::string& line, std::vector<std::string>& told) {
  return PumpUntil(
      [&] {
        for (const std::string& taken : site.Take()) told.push_back(taken);
        return std::find(told.begin(), told.end(), line) != told.end();
      },
      kWaitMs);
}

// A key pressed while the menu runs its own loop in the server.
void PressMenuKey(HWND menu, WPARAM key) {
  PostMessageW(menu, WM_KEYDOWN, key, 1);
  PostMessageW(menu, WM_KEYUP, key, 0xC0000001);
  Pump(200);
}

// Whether the tree item selected in `tree` (another process's) is expanded.
bool SelectedItemExpanded(HWND tree) {
  LPARAM item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
  return item != 0 && (SendMessageW(tree, TVM_GETITEMSTATE, static_cast<WPARAM>(item),
                                    TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

bool ButtonShown(HWND panel, int command) {
  HWND button = FindChild(panel, L"Button", command);
  return button != nullptr && IsWindowVisible(button);
}

// Answers a box of the server with `button` as a click would; false when it stayed.
bool Answer(HWND box, int button) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  return PumpUntil([box] { return !IsWindow(box); }, kWaitMs);
}

// A folder of views: its definition holds the parent's name ("." the top level).
constexpr char kFolder[] = "Sales";
constexpr size_t kFolderParentOffset = 14;
constexpr size_t kFolderParentLength = 31;

// A user of the server who logs in with a password.
constexpr char kClerk[] = "pokladni";
constexpr char kClerkPassword[] = "Tajne-heslo-7";

// The server that DVServer names, with application Shop: a table Items that the system's
// account may read, a cursor Late over it and, in a folder of views, a view Orders whose
// definition is the table.
class ShopContainerTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    ASSERT_EQ(scratch_.Create("olec", scratch::CurrentTestFolderName()), "");
    scratch::ConnectionBlock owner;
    ASSERT_EQ(scratch::ConnectAsOwner(owner.handle(), scratch_.server(), "Shop"), "");
    uint32_t result = 0;
    ASSERT_EQ(SqlExecute(owner.handle(), "CREATE TABLE Items (id INTEGER, name CHAR(20))", &result),
              0);
    ASSERT_EQ(SqlExecute(owner.handle(), "INSERT INTO Items VALUES (1, 'šroub')", &result), 0);
    ASSERT_EQ(SqlExecute(owner.handle(), "INSERT INTO Items VALUES (2, 'matice')", &result), 0);
    // The system's account logs in by network login; without it the browser asks.
    DvNumber user = DV_NO_NUMBER;
    const std::string name = account_logs_in_ ? AccountName() : kClerk;
    ASSERT_EQ(UserCreate(owner.handle(), name.c_str(), nullptr, nullptr, nullptr, nullptr,
                         account_logs_in_ ? nullptr : kClerkPassword, &user),
              0);
    DvNumber table = DV_NO_NUMBER;
    ASSERT_EQ(ObjectFind(owner.handle(), "Items", 0, &table), 0);
    uint8_t rights[DV_RIGHTS_RECORD] = {};
    std::fill(rights + 1, rights + DV_RIGHTS_RECORD, 0x55);
    ASSERT_EQ(PrivilegeAccess(owner.handle(), user, 1, table, DV_RIGHTS_ALL_RECORDS,
                              DV_ACCESS_WRITE, rights),
              0);
    ASSERT_NE(scratch::StoreObject(owner.handle(), "Late", kKindCursor,
                                   "SELECT id, name FROM Items", false),
              DV_NO_NUMBER);
    DvNumber view = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(owner.handle(), "Orders", kKindView, &view), 0);
    std::vector<uint8_t> definition =
        SourceRecord(kKindTable, kModeCopy, scratch_.server(), "Items");
    ASSERT_EQ(VarPartWrite(owner.handle(), 1, view, kDvObjColDefinition, 0xFFFF, 0,
                           static_cast<uint32_t>(definition.size()), definition.data()),
              0);
    // Orders is filed in folder Sales, at the top level of the views.
    DvNumber folder = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(owner.handle(), kFolder, kKindFolder, &folder), 0);
    char folder_definition[kFolderParentOffset + kFolderParentLength] = {};
    folder_definition[kFolderParentOffset] = '.';
    ASSERT_EQ(VarPartWrite(owner.handle(), 1, folder, kDvObjColDefinition, 0xFFFF, 0,
                           sizeof folder_definition, folder_definition),
              0);
    const uint16_t folder_index = static_cast<uint16_t>(folder);
    ASSERT_EQ(AttributeWrite(owner.handle(), 1, view, kDvObjColFolder, 0xFFFF, &folder_index), 0);
    (void)ServerDisconnect(owner.handle());
    ASSERT_TRUE(start_.Create(platform::RegistryRoot::kLocalMachine, kDvServerKeyPath));
    ASSERT_TRUE(start_.SetString("", scratch_.server()));
  }
  void TearDown() override {
    (void)start_.DeleteValue("");
    ContainerTest::TearDown();
  }

  // Embeds a view told to `site`, shows the browser on DVServer's server and finds its list
  // and control panel.
  void OpenBrowser(RecordingSite& site) {
    object_ = Embed(&site);
    ASSERT_NE(object_, nullptr);
    dvview::testing::AdviseData(object_, &site);
    DWORD connection = 0;
    EXPECT_EQ(object_->Advise(&site, &connection), S_OK);  // OnSave and OnClose
    frame_ = WaitForServerFrame();
    ASSERT_NE(frame_, nullptr);
    server_ = ServerOf(frame_);
    ASSERT_NE(server_, nullptr);
    EXPECT_EQ(object_->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    HWND browser = WaitForChild(frame_, ServerString(kStringBrowserTitle));
    ASSERT_NE(browser, nullptr);
    list_ = FindChild(browser, L"SysListView32");
    tree_ = FindChild(browser, L"SysTreeView32");
    HWND open = FindChild(browser, L"Button", kCmdOpen);
    panel_ = open != nullptr ? GetParent(open) : nullptr;
    ASSERT_NE(list_, nullptr);
    ASSERT_NE(panel_, nullptr);
  }

  // Selects the row `text` of the list, waited for.
  void Pick(const std::string& text) {
    int row = WaitForRow(list_, text);
    ASSERT_GE(row, 0) << text;
    ASSERT_TRUE(SelectRow(list_, row)) << text;
  }

  // Opens application Shop (from DVServer's list of applications), then its category.
  void OpenCategory(int category_string) {
    ASSERT_NO_FATAL_FAILURE(Pick("Shop"));
    PressPanelButton(panel_, kCmdOpen);
    ASSERT_NO_FATAL_FAILURE(Pick(ServerString(category_string)));
    PressPanelButton(panel_, kCmdOpen);
  }

  // Opens the folder of views from its category's list.
  void OpenFolder() {
    ASSERT_NO_FATAL_FAILURE(Pick(kFolder));
    PressPanelButton(panel_, kCmdOpen);
  }

  // Opens the browser and selects the view Orders: application, category, folder, view.
  void PickOrders(RecordingSite& site) {
    ASSERT_NO_FATAL_FAILURE(OpenBrowser(site));
    ASSERT_NO_FATAL_FAILURE(OpenCategory(kStringViews));
    ASSERT_NO_FATAL_FAILURE(OpenFolder());
    ASSERT_NO_FATAL_FAILURE(Pick("Orders"));
    Pump(300);
  }

  // Presses `command` on the selected object: the source `expected` is stored at once, the
  // container told (OnDataChange first) and asked to save it into its storage.
  void ExpectStoredAtOnce(RecordingSite& site, int command, const std::vector<uint8_t>& expected) {
    site.Take();
    PressPanelButton(panel_, command);
    ExpectToldAndStored(site, expected);
  }
  void ExpectToldAndStored(RecordingSite& site, const std::vector<uint8_t>& expected) {
    std::vector<std::string> told;
    EXPECT_TRUE(WaitUntilTold(site, "SaveObject", told));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "OnDataChange");
    EXPECT_EQ(SourceBytes(object_), expected);
    EXPECT_EQ(StreamBytes(storage_, L"DvViewSource"), expected);
  }

  // The container lets the object go; the server's process ends.
  void EndEmbedding() {
    if (object_ != nullptr) ExpectEndAfterRelease(object_, server_);
    object_ = nullptr;
  }

  // False: the server knows a clerk with a password instead of the system's account.
  bool account_logs_in_ = true;
  scratch::ScratchServer scratch_;
  platform::RegistryKey start_;
  IOleObject* object_ = nullptr;
  HWND frame_ = nullptr;
  HANDLE server_ = nullptr;
  HWND list_ = nullptr;
  HWND tree_ = nullptr;
  HWND panel_ = nullptr;
};

TEST_F(ShopContainerTest, TheUserPicksATableInTheServersBrowserAndTheContainerIsToldItsSource) {
  RecordingSite site(storage_);
  ASSERT_NO_FATAL_FAILURE(OpenBrowser(site));
  // Opened on DVServer's server: its applications; then the application, its tables.
  ASSERT_NO_FATAL_FAILURE(OpenCategory(kStringTables));
  ASSERT_NO_FATAL_FAILURE(Pick("Items"));
  Pump(300);
  EXPECT_TRUE(dvtest::CaptureWindow(frame_, "dvole417_embedding_tables"));
  site.Take();
  PressPanelButton(panel_, kCmdDefaultView);
  std::vector<std::string> told;
  EXPECT_TRUE(PumpUntil(
      [&] {
        for (const std::string& line : site.Take()) told.push_back(line);
        return !told.empty() && told.front() == "OnDataChange";
      },
      kWaitMs));

  // The source the container reads: the table, kind 0, a link (a default view of a table).
  EXPECT_EQ(SourceBytes(object_), SourceRecord(kKindTable, kModeLink, scratch_.server(), "Items"));
  // The picture the container caches shows the table's columns and records.
  EXPECT_GT(dvview::testing::InkedPixels(object_), 200);
  EXPECT_TRUE(dvview::testing::CapturePicture(object_, "dvole417_embedded_picture"));
  EndEmbedding();
}

TEST_F(ShopContainerTest, ACopyOfAViewIsToldSavedAndLoadsWithItsPicture) {
  RecordingSite site(storage_);
  ASSERT_NO_FATAL_FAILURE(PickOrders(site));
  EXPECT_TRUE(dvtest::CaptureWindow(frame_, "dvole417_embedding_views"));
  // The source: the view, kind 2, a copy, in the container's storage too.
  ASSERT_NO_FATAL_FAILURE(ExpectStoredAtOnce(
      site, kCmdUseCopy, SourceRecord(kKindView, kModeCopy, scratch_.server(), "Orders")));
  EXPECT_GT(dvview::testing::InkedPixels(object_), 200);

  // The saved embedding loads again, its cached picture showing the view's records.
  IStorage* copy = NewStorage();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(storage_->CopyTo(0, nullptr, nullptr, copy), S_OK);
  IOleObject* loaded = nullptr;
  EXPECT_EQ(OleLoad(copy, IID_IOleObject, nullptr, reinterpret_cast<void**>(&loaded)), S_OK);
  if (loaded != nullptr) {
    EXPECT_GT(dvview::testing::InkedPixels(loaded), 200);
    EXPECT_TRUE(dvview::testing::CapturePicture(loaded, "dvole417_loaded_copy_picture"));
    loaded->Release();
  }
  copy->Release();
  EndEmbedding();
}

TEST_F(ShopContainerTest, ARightClickOnAViewOpensThePopupMenuWhoseFirstEntryUsesACopy) {
  RecordingSite site(storage_);
  ASSERT_NO_FATAL_FAILURE(PickOrders(site));
  // The list's right click, as the list tells its parent: the record lives in the server,
  // which keeps the menu open in its own loop meanwhile.
  RECT row = {};
  GetWindowRect(list_, &row);
  SetCursorPos(row.left + 60, row.top + 40);
  RemoteRecord click(list_, sizeof(NMHDR));
  NMHDR header = {list_, static_cast<UINT_PTR>(kIdList), static_cast<UINT>(NM_RCLICK)};
  ASSERT_TRUE(click.ok() && click.Write(0, &header, sizeof header));
  site.Take();
  ASSERT_TRUE(PostMessageW(GetParent(list_), WM_NOTIFY, kIdList,
                           reinterpret_cast<LPARAM>(click.at())));
  HWND menu = WaitForServerMenu();
  ASSERT_NE(menu, nullptr);
  Pump(300);
  EXPECT_TRUE(dvtest::CaptureWindow(menu, "dvole417_popup_menu"));
  // Its first entry for a view: "Use &copy of a view".
  PressMenuKey(menu, VK_DOWN);
  PressMenuKey(menu, VK_RETURN);
  EXPECT_TRUE(PumpUntil([menu] { return !IsWindowVisible(menu); }, kWaitMs));
  ASSERT_NO_FATAL_FAILURE(
      ExpectToldAndStored(site, SourceRecord(kKindView, kModeCopy, scratch_.server(), "Orders")));
  EndEmbedding();
}

TEST_F(ShopContainerTest, ADefaultViewOfACursorThenACancelledNewViewKeepsTheSource) {
  RecordingSite site(storage_);
  ASSERT_NO_FATAL_FAILURE(OpenBrowser(site));
  ASSERT_NO_FATAL_FAILURE(OpenCategory(kStringCursors));
  ASSERT_NO_FATAL_FAILURE(Pick("Late"));
  // A default view of a cursor is a copy: kind 3, mode 2, saved at once.
  std::vector<uint8_t> cursor = SourceRecord(kKindCursor, kModeCopy, scratch_.server(), "Late");
  ASSERT_NO_FATAL_FAILURE(ExpectStoredAtOnce(site, kCmdDefaultView, cursor));

  // A new view of Orders opens the new-view window; Storno drops it, the source stays.
  ASSERT_NO_FATAL_FAILURE(Pick(".."));
  PressPanelButton(panel_, kCmdOpen);
  ASSERT_NO_FATAL_FAILURE(Pick(ServerString(kStringViews)));
  PressPanelButton(panel_, kCmdOpen);
  ASSERT_NO_FATAL_FAILURE(OpenFolder());
  ASSERT_NO_FATAL_FAILURE(Pick("Orders"));
  site.Take();
  PressPanelButton(panel_, kCmdNewView);
  HWND window = WaitForServerDialog("Pohled - zdroj dat");
  ASSERT_NE(window, nullptr);
  Pump(300);
  EXPECT_TRUE(dvtest::CaptureWindow(window, "dvole417_embedding_new_view_window"));
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
  std::vector<std::string> told;
  // The object stops running and closes, neither changed nor saved: the storage still
  // holds the cursor.
  EXPECT_TRUE(WaitUntilTold(site, "OnClose", told));
  EXPECT_NE(std::find(told.begin(), told.end(), "OnShowWindow(FALSE)"), told.end());
  for (const char* line : {"OnDataChange", "SaveObject", "OnSave"}) {
    EXPECT_EQ(std::count(told.begin(), told.end(), line), 0) << line;
  }
  EXPECT_EQ(StreamBytes(storage_, L"DvViewSource"), cursor);
  EndEmbedding();
}

TEST_F(ShopContainerTest, NoToTheDisconnectQuestionKeepsTheServerOpenYesDisconnectsIt) {
  RecordingSite site(storage_);
  ASSERT_NO_FATAL_FAILURE(OpenBrowser(site));
  ASSERT_GE(WaitForRow(list_, "Shop"), 0);  // DVServer's server is open, its node expanded
  EXPECT_TRUE(SelectedItemExpanded(tree_));
  const std::string question = ServerString(kStringDisconnectQuestion) + scratch_.server() + "?";
  struct Case {
    int button;
    bool connected;  // afterwards
    const char* screenshot;
  } cases[] = {
      {IDNO, true, "dvole417_disconnect_question"},
      {IDYES, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button == IDNO ? "No" : "Yes");
    PressPanelButton(panel_, kCmdDisconnect);
    HWND box = WaitForServerDialog(kQuestionCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(WaitForChild(box, question.c_str()), nullptr);
    if (c.screenshot != nullptr) {
      Pump(300);
      EXPECT_TRUE(dvtest::CaptureWindow(box, c.screenshot));
    }
    ASSERT_TRUE(Answer(box, c.button));
    EXPECT_TRUE(PumpUntil([&] { return (RowCount(list_) > 0) == c.connected; }, kWaitMs));
    Pump(300);
    EXPECT_EQ(SelectedItemExpanded(tree_), c.connected);
    EXPECT_EQ(ButtonShown(panel_, kCmdDisconnect), c.connected);
    EXPECT_EQ(ButtonShown(panel_, kCmdConnect), !c.connected);
  }
  EndEmbedding();
}

// The server knows no user named as the system's account: the browser asks for a login.
class LoginContainerTest : public ShopContainerTest {
 protected:
  LoginContainerTest() { account_logs_in_ = false; }
};

TEST_F(LoginContainerTest, TheBrowserAsksForALoginAndOpensTheServerOnlyWhenGiven) {
  struct Case {
    const char* name;
    int button;
    bool connected;  // afterwards
  } cases[] = {
      {"dvole417_login", IDOK, true},
      {nullptr, IDCANCEL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button == IDOK ? "OK" : "Cancel");
    ASSERT_NO_FATAL_FAILURE(RenewStorage());
    // The verb's call may wait while the server asks: the dialog is answered from another
    // thread while this one goes on handling the server's calls.
    std::atomic<bool> answered{false};
    bool shown = false;
    bool captured = false;
    std::wstring prompt;
    std::thread answer([&] {
      HWND dialog = WaitForServerDialog(kLoginCaption);
      shown = dialog != nullptr;
      if (!shown) {
        answered = true;
        return;
      }
      Sleep(300);  // let it paint
      wchar_t text[128] = {};
      GetWindowTextW(GetDlgItem(dialog, kLoginPrompt), text, 128);
      prompt = text;
      if (c.name != nullptr) captured = dvtest::CaptureWindow(dialog, c.name);
      SetDlgItemTextW(dialog, kLoginUser, platform::Utf8ToWide(kClerk).c_str());
      SetDlgItemTextW(dialog, kLoginPassword, platform::Utf8ToWide(kClerkPassword).c_str());
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, c.button)));
      answered = true;
    });
    RecordingSite site(storage_);
    OpenBrowser(site);
    (void)PumpUntil([&] { return answered.load(); }, 2 * kWaitMs);
    answer.join();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown);
    EXPECT_EQ(captured, c.name != nullptr);
    // It names DVServer's server.
    EXPECT_NE(prompt.find(platform::Utf8ToWide(scratch_.server())), std::wstring::npos);
    // Logged in: the applications; refused: no connection, so neither applications nor
    // Disconnect.
    if (c.connected) {
      EXPECT_GE(WaitForRow(list_, "Shop"), 0);
    }
    Pump(300);
    EXPECT_EQ(RowCount(list_) > 0, c.connected);
    EXPECT_EQ(ButtonShown(panel_, kCmdDisconnect), c.connected);
    EndEmbedding();
  }
}

}  // namespace
}  // namespace dv::ole
