// DVOLE417 across processes under Wine: a container registers the view class with the
// program's path and embeds a view with OleCreate; COM starts DVOLE417.exe, the verb opens
// the object browser in its frame, and the container's last release ends the program.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "dvview.h"
#include "oleserver/server_strings.h"
#include "oleserver/server_limits.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

constexpr DWORD kWaitMs = 30000;
constexpr wchar_t kFrameClassWide[] = L"RARODUVUR32";

CLSID ViewClass() {
  CLSID id = {};
  std::wstring text = platform::Utf8ToWide(DVVIEW_CLASS_ID_TEXT);
  CLSIDFromString(text.c_str(), &id);
  return id;
}

// Handles this thread's messages for a while (COM's calls come through them).
void Pump(DWORD ms) {
  DWORD until = GetTickCount() + ms;
  MSG message;
  do {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(20);
  } while (static_cast<LONG>(GetTickCount() - until) < 0);
}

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

  IStorage* storage_ = nullptr;
};

TEST_F(ContainerTest, ComStartsTheServerItsVerbOpensTheBrowserAndTheLastReleaseEndsIt) {
  FORMATETC picture = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  IOleObject* object = nullptr;
  ASSERT_EQ(OleCreate(ViewClass(), IID_IOleObject, OLERENDER_FORMAT, &picture, nullptr, storage_,
                      reinterpret_cast<void**>(&object)),
            S_OK);
  ASSERT_NE(object, nullptr);
  HWND frame = WaitForServerFrame();
  ASSERT_NE(frame, nullptr);
  DWORD server_id = 0;
  GetWindowThreadProcessId(frame, &server_id);
  HANDLE server = OpenProcess(SYNCHRONIZE, FALSE, server_id);
  ASSERT_NE(server, nullptr);
  EXPECT_FALSE(IsWindowVisible(frame));  // hidden until the object is used

  // Without a source the verb shows the browser.
  EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  HWND browser = WaitForChild(frame, ServerString(kStringBrowserTitle));
  EXPECT_NE(browser, nullptr);
  EXPECT_TRUE(IsWindowVisible(frame));
  Pump(300);
  EXPECT_TRUE(dvtest::CaptureWindow(frame, "dvole417_embedding_browser"));

  // The container lets the object go: the server ends.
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

}  // namespace
}  // namespace dv::ole
