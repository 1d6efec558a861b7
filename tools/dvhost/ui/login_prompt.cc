// The host's login dialog and refusals.
#include "ui/login_prompt.h"

#include "dvprezen_services.h"
#include "host_login.h"
#include "platform/wide_text.h"

namespace dvhost {

// Puts the host's refusals in message boxes and gives LoginAsking two callbacks, one that asks for
// user and password in dvprezen's dialog and one that shows a refusal.
void ShowRefusal(HWND owner, const std::string& text) {
  MessageBoxW(owner, platform::Utf8ToWide(text).c_str(),
              platform::Utf8ToWide(kRefusalCaption).c_str(), MB_OK | MB_ICONERROR);
}

bool LoginInDialog(HostSession& session, const std::string& server, HWND owner) {
  return LoginAsking(
      session,
      [&](std::string* user, std::string* password) {
        char user_buffer[DVPREZEN_LOGIN_TEXT_MAX + 1] = {};
        char password_buffer[DVPREZEN_LOGIN_TEXT_MAX + 1] = {};
        // copy() adds no terminator; the zeroed buffer's extra byte supplies it, and a longer name
        // is cut.
        user->copy(user_buffer, DVPREZEN_LOGIN_TEXT_MAX);
        if (AskLogin(owner, server.c_str(), user_buffer, password_buffer) == 0) return false;
        *user = user_buffer;
        *password = password_buffer;
        return true;
      },
      [&](const std::string& text) { ShowRefusal(owner, text); });
}

}  // namespace dvhost
