// DVOLE417's entry under Wine, in the test process and as the program itself: with the
// embedding switch the message loop runs under the starting status text; without it the
// library's message 1425 shows and the program ends; a refused registration ends it at
// once; the class factory is let go in every case.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "dvprezen_frame.h"
#include "dvprezen_services.h"
#include "modal_script.h"
#include "oleserver/server_limits.h"
#include "oleserver/server_strings.h"
#include "oleserver/ui/server_program.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace dv::ole {
namespace {

// Runs the program's entry in two ways: ServerProgram::Run on the test's own thread, and the
// executable as a child process whose message box is found and answered from outside. The tests in
// the process share one message queue, so a WM_QUIT left by one run has to be taken out before the
// next loop starts. Whether the class factory was let go is seen indirectly: a new registration
// succeeds only if none stands.
constexpr char kLibraryMessageCaption[] = "Dorvane";
constexpr wchar_t kProgram[] = L"DVOLE417.exe";
constexpr DWORD kWaitMs = 30000;

// Removes the message it reports, so it serves both as a check and as cleanup.
bool QuitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A thread message that stays queued unless a message loop ran.
constexpr UINT kMarker = WM_APP + 17;
// The marker belongs to no window, so a loop would fetch it and dispatch it to nobody; finding it
// here means that none ran.
bool MarkerLeft() {
  MSG message;
  return PeekMessageW(&message, nullptr, kMarker, kMarker, PM_REMOVE) != 0;
}

// Reads part 0 of the status bar. A missing frame or bar gives an empty string, which then fails
// the comparison.
std::string StatusText(HWND frame) {
  HWND status = GetDlgItem(frame, DVPREZEN_STATUS_LINE_ID);
  wchar_t text[256] = {};
  if (status != nullptr) SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return platform::WideToUtf8(text);
}

class ServerEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ServerProgram::RegisterClasses()); }
  void TearDown() override { (void)QuitPosted(); }
  // Never run itself; the tests use it to build callbacks for registrations of their own.
  ServerProgram program_{GetModuleHandleW(nullptr), GetCdp()};
};



// A timer procedure gets no context of its own, so the running program and the text it showed pass
// through globals.
ServerProgram* g_running = nullptr;
std::string g_status_seen;
// Timer procedures are called when a loop dispatches WM_TIMER, so a text in g_status_seen also
// shows that the loop ran. PostQuitMessage(0) then ends that loop.
void CALLBACK SeeStatusAndQuit(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_status_seen = StatusText(g_running->frame().handle());
  PostQuitMessage(0);
}

TEST_F(ServerEntryTest, WithTheSwitchTheLoopRunsUnderTheStartingStatus) {
  struct Case {
    const char* line;
    int status;
  } cases[] = {
      {"-Embedding &*", kStringLookingForServers},
      {"/EMBEDDING &Server1", kStringStartingServer},
      {"DVOLE417.EXE -Embedding", kStringStartingServer},
  };
  for (const Case& c : cases) {
    ServerProgram program(GetModuleHandleW(nullptr), GetCdp());
    g_running = &program;
    g_status_seen.clear();
    // Without a window SetTimer ignores the id given and makes a new one, which the procedure
    // receives and kills.
    SetTimer(nullptr, 0, 1, SeeStatusAndQuit);
    EXPECT_EQ(program.Run(c.line, false), 0) << c.line;
    EXPECT_EQ(g_status_seen, ServerString(c.status)) << c.line;
    EXPECT_FALSE(IsWindow(program.frame().handle())) << c.line;
    (void)QuitPosted();
  }
  g_running = nullptr;
  // Each run let its registration go: a new one stands.
  ServerCallbacks other = MakeServerCallbacks(program_, reinterpret_cast<void*>(&HandleServerSlot3));
  // Would be refused if one of the three runs had left its registration standing.
  EXPECT_EQ(RegisterClassFactory(&other), 0);
  EXPECT_EQ(UnRegisterClassFactory(), 0);
}

TEST_F(ServerEntryTest, WithoutTheSwitchTheLibrarysMessageShowsAndTheProgramEnds) {
  // No arguments, the word without its leading sign, and a shortened switch: none of them counts
  // as the embedding switch.
  for (const char* line : {"", "Embedding", "-Embed &*"}) {
    std::string text;
    dvtest::ModalScript script;
    // The answer is set up before Run, because Run doesn't return while the box is open.
    script.Then(kLibraryMessageCaption, [&](HWND box) {
      wchar_t shown[512] = {};
      // 0xFFFF is the id of the text in a standard message box.
      GetDlgItemTextW(box, 0xFFFF, shown, 512);
      text = platform::WideToUtf8(shown);
      if (*line == '\0') {
        EXPECT_TRUE(dvtest::CaptureWindow(box, "dvole417_started_by_hand"));
      }
      dvtest::Click(box, IDOK);
    });
    ServerProgram program(GetModuleHandleW(nullptr), GetCdp());
    ASSERT_TRUE(script.Run([&] { EXPECT_EQ(program.Run(line, false), 0); })) << line;
    (void)QuitPosted();
    EXPECT_EQ(text, GetMessageText(kMessageNoEmbedding)) << line;
    EXPECT_FALSE(IsWindow(program.frame().handle())) << line;
  }
}

TEST_F(ServerEntryTest, ARefusedRegistrationEndsTheProgramAndIsStillLetGo) {
  ServerCallbacks standing = MakeServerCallbacks(program_, reinterpret_cast<void*>(&HandleServerSlot3));
  // This registration occupies the place, so the one that Run attempts is refused.
  ASSERT_EQ(RegisterClassFactory(&standing), 0);
  ServerProgram program(GetModuleHandleW(nullptr), GetCdp());
  // Queued before Run, so that a loop started by mistake would swallow it.
  PostThreadMessageW(GetCurrentThreadId(), kMarker, 0, 0);
  EXPECT_EQ(program.Run("-Embedding", false), 0);
  EXPECT_TRUE(MarkerLeft());  // no message loop ran
  EXPECT_FALSE(IsWindow(program.frame().handle()));
  EXPECT_FALSE(program.callbacks().idle.running());
  // UnRegisterClassFactory was called all the same: a new registration stands.
  EXPECT_EQ(RegisterClassFactory(&standing), 0);
  EXPECT_EQ(UnRegisterClassFactory(), 0);
}

struct Search {
  DWORD process;
  HWND found;
};

// FALSE stops the enumeration at the first visible dialog of the process; #32770 is the system's
// dialog class. A longer class name is cut to 15 characters and still can't equal it.
BOOL CALLBACK MatchBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (process == search->process && IsWindowVisible(window) &&
      std::wstring(class_name) == L"#32770") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The dialog box of `process`, waited for.
HWND WaitForBox(DWORD process) {
  Search search{process, nullptr};
  // Looks every 100 ms, up to 300 times, and returns null when no box came.
  for (DWORD waited = 0; waited < kWaitMs && search.found == nullptr; waited += 100) {
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(100);
  }
  return search.found;
}

TEST(ServerEntryProgramTest, StartedByHandItSaysSoAndEnds) {
  for (const char* arguments : {"", "/Automation"}) {
    SCOPED_TRACE(arguments);
    std::wstring line = std::wstring(kProgram) + L" " + platform::Utf8ToWide(arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // literal.
    ASSERT_TRUE(CreateProcessW(kProgram, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    HWND box = WaitForBox(process.dwProcessId);
    ASSERT_NE(box, nullptr);
    wchar_t text[512] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 512);
    EXPECT_EQ(platform::WideToUtf8(text), GetMessageText(kMessageNoEmbedding));
    if (*arguments == '\0') {
      EXPECT_TRUE(dvtest::CaptureWindow(box, "dvole417_exe_started_by_hand"));
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // 99 stays when the program doesn't end in time, so a timeout fails the check for 0 below.
    DWORD code = 99;
    if (WaitForSingleObject(process.hProcess, kWaitMs) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &code);
    } else {
      // Keeps a hanging program from outliving the test.
      TerminateProcess(process.hProcess, 99);
    }
    EXPECT_EQ(code, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace
}  // namespace dv::ole
