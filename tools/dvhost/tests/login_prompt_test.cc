// The host's login dialog under Wine: the server named, OK only with a user name, a refused
// login shown with the kernel's message and asked again with the name kept, and a cancel
// ending the login.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host_session.h"
#include "modal_script.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "platform/wide_text.h"
#include "screenshot.h"
#include "ui/login_prompt.h"

namespace dvhost {
namespace {

using dvtest::Click;

// Ids of the dialog's prompt line, user name and password fields, which the steps use to read and
// fill it.
constexpr int kPrompt = 211, kUser = 212, kPassword = 213;
constexpr char kLoginCaption[] = "Přihlášení";

// Texts longer than 511 characters are cut. The buffer starts zeroed, so a window without text, or
// a missing one, reads as an empty string.
std::wstring Text(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return buffer;
}

class LoginPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scratch_.Create("lp", "dvhost.login"), "");
    HostSession owner;
    ASSERT_TRUE(owner.Open(scratch_.server(), "", ""));
    // The owner, logged in with empty credentials, creates the user that the dialog will log in;
    // "tajné" is the password that must be accepted.
    ASSERT_EQ(UserCreate(owner.connection(), "Jana", "", "", "", "", "tajné", nullptr), 0);
  }
  void TearDown() override { scratch_.Remove(); }
  dv::scratch::ScratchServer scratch_;
};

TEST_F(LoginPromptTest, AsksAgainAfterARefusalWithTheNameKept) {
  HostSession session;
  // Connects without logging in, because the login is what LoginInDialog has to do.
  ASSERT_TRUE(session.Connect(scratch_.server()));
  std::string server = scratch_.server();
  dvtest::ModalScript script;
  script
      .Then(kLoginCaption,
            [&](HWND dialog) {
              EXPECT_EQ(Text(GetDlgItem(dialog, kPrompt)),
                        platform::Utf8ToWide("Přihlášení k serveru " + server));
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));  // no user yet
              SetDlgItemTextW(dialog, kUser, L"Jana");
              // A wrong password for a user who exists, so the refusal comes from the server and
              // not from the dialog's own check.
              SetDlgItemTextW(dialog, kPassword, platform::Utf8ToWide("jiné").c_str());
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              EXPECT_TRUE(dvtest::CaptureWindow(dialog, "host_login"));
              Click(dialog, IDOK);
            })
      .Then(kRefusalCaption,
            [](HWND box) {
              std::wstring text = Text(GetDlgItem(box, 0xFFFF));
              std::wstring start = platform::Utf8ToWide(kLoginFailed);
              EXPECT_EQ(text.rfind(start, 0), 0u);
              EXPECT_GT(text.size(), start.size());  // the kernel's message follows
              EXPECT_TRUE(dvtest::CaptureWindow(box, "host_login_refused"));
              Click(box, IDOK);
            })
      .Then(kLoginCaption, [](HWND dialog) {
        EXPECT_EQ(Text(GetDlgItem(dialog, kUser)), L"Jana");
        // The user name survives the refusal but the password does not; it has to be typed again.
        EXPECT_EQ(Text(GetDlgItem(dialog, kPassword)), L"");
        SetDlgItemTextW(dialog, kPassword, platform::Utf8ToWide("tajné").c_str());
        Click(dialog, IDOK);
      });
  bool logged_in = false;
  // One call covers both dialogs and the refusal box between them, and returns after the second
  // login succeeds.
  ASSERT_TRUE(script.Run([&] { logged_in = LoginInDialog(session, server, nullptr); }));
  EXPECT_TRUE(logged_in);
  // Compared without regard to case, so the test does not depend on how the kernel spells the name
  // it returns.
  EXPECT_STRCASEEQ(LoginNameGet(session.connection()), "Jana");
}

TEST_F(LoginPromptTest, CancelEndsTheLogin) {
  HostSession session;
  ASSERT_TRUE(session.Connect(scratch_.server()));
  dvtest::ModalScript script;
  script.Then(kLoginCaption, [](HWND dialog) {
    // A name is filled in first, so the result comes from the cancel and not from an incomplete
    // form.
    SetDlgItemTextW(dialog, kUser, L"Jana");
    Click(dialog, IDCANCEL);
  });
  // Starts as true, so the check below can pass only if LoginInDialog reports the cancel.
  bool logged_in = true;
  ASSERT_TRUE(script.Run([&] { logged_in = LoginInDialog(session, scratch_.server(), nullptr); }));
  EXPECT_FALSE(logged_in);
}

}  // namespace
}  // namespace dvhost
