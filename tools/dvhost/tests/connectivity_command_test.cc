// The host's connectivity test command under Wine: the frame's menu command runs dvcedit's
// RunConnectivityTest, whose connection wizard asks for a webserver (page 174), tests it
// (175) and, for a Windows webserver without the client, offers to install it (176); the
// install copies the client program from the host program's folder and tests again. The
// webserver is a small one of the test's own on a loopback address of the process.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "connection_wizard_driver.h"
#include "editor_test_support.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "ui/host_frame.h"
#include "wizards/ui/form_wizard_ids.h"

namespace dvhost {
namespace {

using dvtest::CurrentPage;
using dvtest::SetText;
using dvtest::TextOf;
using dvtest::WaitForText;

constexpr wchar_t kWebserverList[] = L"SOFTWARE\\Kavrinel\\Dorvane\\WWWEdit\\FW Webserver List";
constexpr char kNotInstalled[] = "Stiskněte tlačítko Další (Next).";
// The client program of a CGI client on Windows, beside the host program.
constexpr char kClientProgram[] = "dvcgi.exe";

// The bytes of file `path`, empty when it cannot be read.
std::string FileBytes(const std::wstring& path) {
  std::string bytes;
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The folder of the running program, with its backslash.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

class ConnectivityCommandTest : public HostApplicationTest {
 protected:
  ConnectivityCommandTest() : HostApplicationTest("hc") {}
  void SetUp() override {
    HostApplicationTest::SetUp();
    // No webserver of an earlier run: the page starts empty.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverList);
    // The web user exists: the test asks no password.
    ASSERT_EQ(UserCreate(connection(), "__web", "", "", "", "", "", nullptr), 0);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kWebserverList);
    HostApplicationTest::TearDown();
  }

  // Adds the steps from page 174 to page 176: a Windows NT webserver at `address` with the
  // CGI client under "/scripts", whose test finds no client.
  void ReachClientInstall(dvtest::ModalScript& script, const std::string& address) {
    script
        .Then("Webserver",
              [address](HWND sheet) {
                HWND page = CurrentPage(sheet);
                SetText(GetDlgItem(page, IDC_WEB_NAME), address.c_str());
                dvtest::ChooseComboItem(page, IDC_WEB_OS, 1);  // WindowsNT
                dvtest::ChooseComboItem(page, IDC_WEB_CLIENT, 0);
                SetText(GetDlgItem(page, IDC_WEB_ALIAS), "/scripts");
                EXPECT_TRUE(dvtest::CaptureWindow(sheet, "host_connectivity_page_174"));
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
              })
        .Then("Test spojení",
              [](HWND sheet) {
                HWND result = GetDlgItem(CurrentPage(sheet), IDC_TEST_RESULT);
                WaitForText(result);
                EXPECT_NE(TextOf(result).find(kNotInstalled), std::string::npos)
                    << TextOf(result);
                EXPECT_TRUE(dvtest::CaptureWindow(sheet, "host_connectivity_page_175"));
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
              })
        .Then("Instalace Internet klienta", [address](HWND sheet) {
          EXPECT_EQ(TextOf(GetDlgItem(CurrentPage(sheet), IDC_INSTALL_TEXT)),
                    "Internet klient CGI (Windows) (binární soubor dvcgi.exe) není "
                    "nainstalován u webserveru " +
                        address + ".");
        });
  }

  // Runs the frame's command while `script` plays the user; false when it did not play out.
  bool RunCommand(dvtest::ModalScript& script) {
    HostFrame frame(*session_, dvcedit_);
    if (!frame.Create(GetModuleHandleW(nullptr))) return false;
    // The command is the menu's: choosing it sends its id.
    wchar_t item[64] = {};
    GetMenuStringW(GetSubMenu(GetMenu(frame.frame()), 0), kHostConnectivityTest, item, 64,
                   MF_BYCOMMAND);
    EXPECT_EQ(platform::WideToUtf8(item), "Test &spojení s webserverem...");
    bool played = script.Run(
        [&] { SendMessageW(frame.frame(), WM_COMMAND, kHostConnectivityTest, 0); });
    DestroyWindow(frame.frame());
    return played;
  }

  // The selected webserver's name in the registry, or "<none>".
  static std::string LastSelected() {
    wchar_t name[256] = {};
    DWORD size = sizeof name;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kWebserverList, L"Last Selected Webserver Name",
                     RRF_RT_REG_SZ, nullptr, name, &size) != ERROR_SUCCESS) {
      return "<none>";
    }
    return platform::WideToUtf8(name);
  }
};

TEST_F(ConnectivityCommandTest, TheCommandShowsTheConnectionWizardsPagesAndCancelKeepsTheServer) {
  std::string address = dvtest::PrivateLoopbackAddress();
  dvtest::WebserverWithoutClient web(address);
  ASSERT_TRUE(web.started()) << address;
  dvtest::ModalScript script;
  ReachClientInstall(script, address);
  script.Then("Instalace Internet klienta", [](HWND sheet) {
    EXPECT_TRUE(dvtest::CaptureWindow(sheet, "host_connectivity_page_176"));
    PropSheet_PressButton(sheet, PSBTN_CANCEL);
  });
  ASSERT_TRUE(RunCommand(script));
  EXPECT_EQ(web.requests, 2);  // the test object, then the script folder
  // A cancelled wizard keeps the new webserver, selected.
  EXPECT_EQ(LastSelected(), address);
  DvNumber number = DV_NO_NUMBER;
  EXPECT_NE(ObjectFind(connection(), "_tst1", kDvCategoryWww, &number), 0);
}

TEST_F(ConnectivityCommandTest, TheClientIsCopiedFromTheHostsFolderAndTestedAgain) {
  std::string address = dvtest::PrivateLoopbackAddress();
  dvtest::WebserverWithoutClient web(address);
  ASSERT_TRUE(web.started()) << address;
  std::wstring source = ProgramFolder() + platform::Utf8ToWide(kClientProgram);
  std::string client = FileBytes(source);
  ASSERT_FALSE(client.empty()) << "no client program beside the host";
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The folder's name is Czech, as a user's may be.
  std::wstring folder = std::wstring(temp) + platform::Utf8ToWide("dvhost-skripty-čj");
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring target = folder + L"\\" + platform::Utf8ToWide(kClientProgram);
  DeleteFileW(target.c_str());
  // A client of that name in the folder already is overwritten.
  WriteFileBytes(target, "stará verze");

  dvtest::ModalScript script;
  ReachClientInstall(script, address);
  script
      .Then("Instalace Internet klienta",
            [&](HWND sheet) {
              SetText(GetDlgItem(CurrentPage(sheet), IDC_INSTALL_FOLDER),
                      platform::WideToUtf8(folder).c_str());
              PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            })
      .Then("Test spojení", [](HWND sheet) {
        // Copied: the test page tests again, and the webserver still lacks the client.
        HWND result = GetDlgItem(CurrentPage(sheet), IDC_TEST_RESULT);
        WaitForText(result);
        EXPECT_NE(TextOf(result).find(kNotInstalled), std::string::npos) << TextOf(result);
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
      });
  ASSERT_TRUE(RunCommand(script));
  EXPECT_EQ(web.requests, 4);  // two requests per test
  EXPECT_TRUE(FileBytes(target) == client) << "the copy differs from the host's client";
  DeleteFileW(target.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace dvhost
