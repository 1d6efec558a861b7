// dvhost.exe as the user starts it: an unknown server or application is refused in a box
// that names it and the program ends with 1; the owner's session shows the frame, and
// closing the frame ends the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host_session.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/wide_text.h"

namespace dvhost {
namespace {

constexpr DWORD kWaitMs = 30000;

struct Search {
  DWORD process;
  std::wstring caption;
  HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  if (process == search->process && IsWindowVisible(window) &&
      std::wstring(caption).rfind(search->caption, 0) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The visible top-level window of `process` whose caption begins with `caption`, waited for.
HWND WaitForWindow(DWORD process, const std::string& caption) {
  Search search{process, platform::Utf8ToWide(caption), nullptr};
  for (DWORD waited = 0; waited < kWaitMs && search.found == nullptr; waited += 100) {
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(100);
  }
  return search.found;
}

class HostProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scratch_.Create("hp", "dvhost.program"), "");
    HostSession owner;
    ASSERT_TRUE(owner.Open(scratch_.server(), "", ""));
    DvNumber application = DV_NO_NUMBER;
    ASSERT_EQ(ObjectCreate(owner.connection(), "Obchod", 7, &application), 0);
  }
  void TearDown() override { scratch_.Remove(); }

  // Starts dvhost.exe (beside this test) with `arguments`.
  PROCESS_INFORMATION Start(const std::string& arguments) {
    std::wstring line = platform::Utf8ToWide("dvhost.exe " + arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    EXPECT_TRUE(CreateProcessW(L"dvhost.exe", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    return process;
  }
  // Waits for the program's end: its exit code, or -1 when it did not end.
  static int Ended(PROCESS_INFORMATION& process) {
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, kWaitMs) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &code);
    } else {
      TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
  }

  dv::scratch::ScratchServer scratch_;
};

TEST_F(HostProgramTest, RefusesAnUnknownServerOrApplicationInABox) {
  const struct {
    std::string arguments;
    std::string text;
  } kCases[] = {
      {"nosuchserver Obchod /owner", std::string(kUnknownServer) + "nosuchserver"},
      {scratch_.server() + " Chybi /owner", std::string(kUnknownApplication) + "Chybi"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments);
    PROCESS_INFORMATION process = Start(c.arguments);
    HWND box = WaitForWindow(process.dwProcessId, "Chyba");
    ASSERT_NE(box, nullptr);
    wchar_t text[256] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
    EXPECT_EQ(std::wstring(text), platform::Utf8ToWide(c.text));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Ended(process), 1);
  }
}

TEST_F(HostProgramTest, ClosingTheFrameEndsTheProgram) {
  PROCESS_INFORMATION process = Start(scratch_.server() + " Obchod /owner");
  HWND frame = WaitForWindow(process.dwProcessId, "Dorvane");
  ASSERT_NE(frame, nullptr);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(Ended(process), 0);
}

}  // namespace
}  // namespace dvhost
