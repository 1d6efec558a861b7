// The folder and program pickers of dvprezen under Wine: the dialogs open on the caller's proposal,
// OK gives a path back, Cancel leaves the buffer as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dvprezen_services.h"
#include "modal_script.h"
#include "platform/wide_text.h"
#include "screenshot.h"

namespace {

using dvtest::ModalScript;

// Each picker test queues a step in a ModalScript and then opens the picker inside script.Run; the
// step presses a button in the dialog it is handed, so no user is needed. The path travels in a
// buffer owned by the caller, which carries the proposal in and the choice out, so the return
// value and the buffer are checked together. The last test uses no script, because a call without
// a usable buffer has to return before any dialog opens.
constexpr int kBufferSize = 520;

// GetTempPathW ends its result with a backslash; it is stripped so that MakeProgram can append its
// own and the folder test proposes a plain folder name.
std::string TempFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::string folder = platform::WideToUtf8(temp);
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// A program file in the temporary folder, with a Czech name.
std::string MakeProgram() {
  std::string path = TempFolder() + "\\editor_šablon.exe";
  HANDLE file = CreateFileW(platform::Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return path;
}

TEST(BrowseDialogsTest, TheProgramPickerGivesTheChosenFileOrKeepsTheBufferOnCancel) {
  const std::string program = MakeProgram();
  struct Case {
    int button;
    int answer;
    const char* shot;
  };
  const Case cases[] = {
      {IDOK, 1, "dialog_browse_for_program"},
      {IDCANCEL, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    char path[kBufferSize] = {};
    std::memcpy(path, program.c_str(), program.size() + 1);
    // Neither expected answer is -1, so a picker that never returned cannot pass for OK or Cancel.
    int answer = -1;
    ModalScript script;
    script.Then("Vyhledat program", [&](HWND dialog) {
      if (c.shot != nullptr) {
        EXPECT_TRUE(dvtest::CaptureWindow(dialog, c.shot));
      }
      // Posted rather than sent, so the step returns before the dialog handles the button and
      // closes.
      PostMessageW(dialog, WM_COMMAND, c.button, 0);
    });
    wchar_t before[MAX_PATH] = {}, after[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(script.Run([&] { answer = BrowseForProgram(nullptr, path, kBufferSize); }));
    EXPECT_EQ(answer, c.answer);
    // One expectation serves both rows: OK gives back the untouched proposal, and Cancel leaves it
    // in place.
    EXPECT_EQ(std::string(path), program);
    // The process's current folder is not moved to the program's.
    GetCurrentDirectoryW(MAX_PATH, after);
    EXPECT_EQ(std::wstring(after), std::wstring(before));
  }
}

TEST(BrowseDialogsTest, TheFolderPickerOpensOnTheProposalAndGivesItBack) {
  const std::string folder = TempFolder();
  char path[kBufferSize] = {};
  std::memcpy(path, folder.c_str(), folder.size() + 1);
  int answer = -1;
  ModalScript script;
  script.Then("Browse for Folder", [&](HWND dialog) {
    EXPECT_TRUE(dvtest::CaptureWindow(dialog, "dialog_browse_for_folder"));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  ASSERT_TRUE(script.Run(
      [&] { answer = BrowseForFolder(nullptr, "Adresář se skripty", path, kBufferSize); }));
  EXPECT_EQ(answer, 1);
  // Compared without regard to case (the TRUE), since Windows folder names that differ only in
  // case mean the same folder.
  EXPECT_EQ(CompareStringOrdinal(platform::Utf8ToWide(path).c_str(), -1,
                                 platform::Utf8ToWide(folder).c_str(), -1, TRUE),
            CSTR_EQUAL)
      << path;
  EXPECT_TRUE(dvtest::WriteGallery());
}

TEST(BrowseDialogsTest, NoBufferIsRefusedWithoutADialog) {
  EXPECT_EQ(BrowseForProgram(nullptr, nullptr, kBufferSize), 0);
  // A real pointer with capacity 0, so the size alone has to cause the refusal.
  char path[1] = {};
  EXPECT_EQ(BrowseForFolder(nullptr, "", path, 0), 0);
}

}  // namespace
