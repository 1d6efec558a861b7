// DVOLE417 across processes under Wine: a container registers the view class with the
// program's path and embeds a view with OleCreate; COM starts DVOLE417.exe, the verb opens
// the object browser in its frame (on the server that DVServer names, logged in as the
// system's account), the user picks a table there and the container is told its source;
// the container's last release ends the program.
#include <windows.h>
#include <ole2.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dvkernel.h"
#include "dvview.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_list.h"
#include "oleserver/server_strings.h"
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

using dvview::testing::PumpUntil;
using dvview::testing::RecordingSite;
using dvview::testing::SourceBytes;
using dvview::testing::ViewClass;

// Handles this thread's messages for `ms` (COM's calls come through them).
void Pump(DWORD ms) { (void)PumpUntil([] { return false; }, ms); }

struct FrameSearch {
  DWORD own_process;
  HWND found;
};

BOOL CALLBACK MatchFrame(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<FrameSearch*>(context);
  wchar_t class_name[32] = {};
  GetClassNameW(window, class_name, 32);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->own_process && std::wstring(class_name) == kFrameClassWide) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The server's frame (another process's window of the frame class), waited for.
HWND WaitForServerFrame() {
  FrameSearch search{GetCurrentProcessId(), nullptr};
  for (DWORD waited = 0; waited < kWaitMs && search.found == nullptr; waited += 100) {
    EnumWindows(MatchFrame, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Pump(100);
  }
  return search.found;
}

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
  PostMessageW(panel, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(button));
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

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ASSERT_EQ(RegisterViewServer(ProgramPath().c_str()), 0);
    ASSERT_EQ(StgCreateDocfile(nullptr,
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE |
                                   STGM_DELETEONRELEASE,
                               0, &storage_),
              S_OK);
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

TEST_F(ContainerTest, TheUserPicksATableInTheServersBrowserAndTheContainerIsToldItsSource) {
  // The server that DVServer names, with a table that the system's account may read.
  scratch::ScratchServer scratch;
  ASSERT_EQ(scratch.Create("olec", scratch::CurrentTestFolderName()), "");
  scratch::ConnectionBlock owner;
  ASSERT_EQ(scratch::ConnectAsOwner(owner.handle(), scratch.server(), "Shop"), "");
  uint32_t result = 0;
  ASSERT_EQ(SqlExecute(owner.handle(), "CREATE TABLE Items (id INTEGER, name CHAR(20))", &result), 0);
  ASSERT_EQ(SqlExecute(owner.handle(), "INSERT INTO Items VALUES (1, 'šroub')", &result), 0);
  DvNumber user = DV_NO_NUMBER;
  ASSERT_EQ(UserCreate(owner.handle(), AccountName().c_str(), nullptr, nullptr, nullptr, nullptr,
                       nullptr, &user),
            0);
  DvNumber table = DV_NO_NUMBER;
  ASSERT_EQ(ObjectFind(owner.handle(), "Items", 0, &table), 0);
  uint8_t rights[DV_RIGHTS_RECORD] = {};
  std::fill(rights + 1, rights + DV_RIGHTS_RECORD, 0x55);
  ASSERT_EQ(PrivilegeAccess(owner.handle(), user, 1, table, DV_RIGHTS_ALL_RECORDS, DV_ACCESS_WRITE,
                            rights),
            0);
  (void)ServerDisconnect(owner.handle());
  platform::RegistryKey start;
  ASSERT_TRUE(start.Create(platform::RegistryRoot::kLocalMachine, kDvServerKeyPath));
  ASSERT_TRUE(start.SetString("", scratch.server()));

  RecordingSite site(storage_);
  IOleObject* object = Embed(&site);
  ASSERT_NE(object, nullptr);
  dvview::testing::AdviseData(object, &site);
  HWND frame = WaitForServerFrame();
  ASSERT_NE(frame, nullptr);
  HANDLE server = ServerOf(frame);
  ASSERT_NE(server, nullptr);

  EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  HWND browser = WaitForChild(frame, ServerString(kStringBrowserTitle));
  ASSERT_NE(browser, nullptr);
  HWND list = FindChild(browser, L"SysListView32");
  HWND panel = FindChild(browser, L"Button", kCmdOpen) != nullptr
                   ? GetParent(FindChild(browser, L"Button", kCmdOpen))
                   : nullptr;
  ASSERT_NE(list, nullptr);
  ASSERT_NE(panel, nullptr);
  // Opened on DVServer's server: its applications; then the application, its tables.
  int row = WaitForRow(list, "Shop");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectRow(list, row));
  PressPanelButton(panel, kCmdOpen);
  row = WaitForRow(list, ServerString(kStringTables));
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectRow(list, row));
  PressPanelButton(panel, kCmdOpen);
  row = WaitForRow(list, "Items");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectRow(list, row));
  Pump(300);
  EXPECT_TRUE(dvtest::CaptureWindow(frame, "dvole417_embedding_tables"));
  site.Take();
  PressPanelButton(panel, kCmdDefaultView);
  std::vector<std::string> told;
  EXPECT_TRUE(PumpUntil(
      [&] {
        for (const std::string& line : site.Take()) told.push_back(line);
        return !told.empty() && told.front() == "OnDataChange";
      },
      kWaitMs));

  // The source the container reads: the table, kind 0, a link (a default view of a table).
  std::vector<uint8_t> bytes = SourceBytes(object);
  std::string name = scratch.server();
  std::vector<uint8_t> expected = {'D', 'V', 'V', 'S', 1, 0, 1, static_cast<uint8_t>(name.size())};
  expected.insert(expected.end(), name.begin(), name.end());
  for (std::string part : {std::string("Shop"), std::string("Items")}) {
    expected.push_back(static_cast<uint8_t>(part.size()));
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(bytes, expected);
  // The picture the container caches shows the table's columns and records.
  EXPECT_GT(dvview::testing::InkedPixels(object), 200);
  EXPECT_TRUE(dvview::testing::CapturePicture(object, "dvole417_embedded_picture"));

  (void)start.DeleteValue("");
  ExpectEndAfterRelease(object, server);
}

}  // namespace
}  // namespace dv::ole
