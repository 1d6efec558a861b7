// DVOLE417 across processes, from a container's side: the container registers the view
// class for the program and embeds the view object with OleCreate; COM starts the program,
// a verb shows its frame, and closing the embedding ends the program. Started by hand,
// without the embedding switch, the program shows its message and ends when it is closed.
// The program's steps in between (the browser's choices) drive its windows by messages.
#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dvview.h"
#include "outside/dvview/testing/test_container_win32.h"
#include "platform/wide_text.h"

namespace {

using dvview::testing::PumpUntil;
using dvview::testing::RecordingSite;

// Bounds on waiting for the other process.
constexpr DWORD kProgramStartLimitMs = 30000;
constexpr DWORD kProgramExitLimitMs = 30000;
constexpr wchar_t kFrameClass[] = L"RARODUVUR32";

// DVOLE417.exe beside the test program.
std::wstring ProgramPath() {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"DVOLE417.exe";
}

bool ProgramExists() {
  return GetFileAttributesW(ProgramPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

HWND Frame() {
  return FindWindowW(kFrameClass, nullptr);
}

struct ProcessWindow {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM l) {
  auto* search = reinterpret_cast<ProcessWindow*>(l);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (owner == search->process && std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// A top-level window of `process` with the class of a message box, or null.
HWND MessageBoxOf(DWORD process) {
  ProcessWindow search{process, nullptr};
  EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ViewContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramExists()) GTEST_SKIP() << "DVOLE417.exe is not built";
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ole_started_ = true;
    ASSERT_EQ(RegisterViewServer(platform::WideToUtf8(ProgramPath()).c_str()), 0);
    ASSERT_EQ(
        StgCreateDocfile(nullptr,
                         STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                         0, &storage_),
        S_OK);
    site_ = new RecordingSite(storage_);
  }

  void TearDown() override {
    if (!ole_started_) return;
    EXPECT_EQ(UnregisterViewServer(), 0);
    delete site_;
    if (storage_ != nullptr) storage_->Release();
    OleUninitialize();
  }

  // The embedding across processes, caching the picture: COM starts the program.
  IOleObject* Embed() {
    FORMATETC picture = dvview::testing::PictureFormat();
    IOleObject* object = nullptr;
    EXPECT_EQ(OleCreate(dvview::testing::ViewClass(), IID_IOleObject, OLERENDER_FORMAT, &picture,
                        site_, storage_, reinterpret_cast<void**>(&object)),
              S_OK);
    if (object == nullptr) return nullptr;
    site_->object = object;
    DWORD connection = 0;
    EXPECT_EQ(object->Advise(static_cast<IAdviseSink*>(site_), &connection), S_OK);
    return object;
  }

  bool ole_started_ = false;
  IStorage* storage_ = nullptr;
  RecordingSite* site_ = nullptr;
};

TEST_F(ViewContainerTest, EmbeddingStartsTheProgramAndClosingItEndsIt) {
  IOleObject* object = Embed();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, site_, 0, nullptr, nullptr), S_OK);
  // Without a source the program's browser opens in its frame.
  ASSERT_TRUE(PumpUntil([] { return Frame() != nullptr && IsWindowVisible(Frame()); },
                        kProgramStartLimitMs));
  dvview::testing::AdviseData(object, site_);

  // The container closes the embedding: the object closes and the last release ends the
  // program.
  site_->Take();
  EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
  site_->object = nullptr;
  object->Release();
  EXPECT_TRUE(PumpUntil([] { return Frame() == nullptr; }, kProgramExitLimitMs));
}

TEST_F(ViewContainerTest, WithoutTheEmbeddingSwitchTheProgramOnlyShowsItsMessage) {
  std::wstring command = L"\"" + ProgramPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  HWND box = nullptr;
  EXPECT_TRUE(PumpUntil([&] { return (box = MessageBoxOf(process.dwProcessId)) != nullptr; },
                        kProgramStartLimitMs));
  if (box != nullptr) PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, kProgramExitLimitMs), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
    TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
