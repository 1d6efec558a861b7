// The login prompt: a user name and a password, OK enabled only while they can be taken.
#include <windows.h>

#include <cstring>
#include <string>

#include "dvprezen_services.h"
#include "library_instance.h"
#include "login_dialog_ids.h"
#include "platform/wide_text.h"
#include "window_text_win32.h"

namespace {

using dv::prezen::LibraryInstance;

// Runs a modal login dialog over the caller's two text buffers. AskLogin sends a LoginPrompt along
// as the dialog parameter; WM_INITDIALOG stores it in the DWLP_USER slot, where later messages
// find it. The buffers supply the first texts and receive the typed ones on an accepted OK, while
// a cancel copies nothing. Acceptable decides both whether OK is enabled and whether it is obeyed.
constexpr char kPromptStart[] = "Přihlášení k serveru ";

struct LoginPrompt {
  const char* server;
  char* user;
  char* password;
};

std::string ControlText(HWND dialog, int control) {
  return dv::prezen::WindowTextUtf8(GetDlgItem(dialog, control));
}

// Lengths count UTF-8 bytes, not characters: "Příliš" has 6 characters but takes 9 bytes. An empty
// password is accepted, an empty user is not.
bool Acceptable(HWND dialog) {
  std::string user = ControlText(dialog, IDC_LOGIN_USER);
  std::string password = ControlText(dialog, IDC_LOGIN_PASSWORD);
  return !user.empty() && user.size() <= DVPREZEN_LOGIN_TEXT_MAX &&
         password.size() <= DVPREZEN_LOGIN_TEXT_MAX;
}

void CopyOut(const std::string& text, char* buffer) {
  // string::copy writes no terminator, so the zeros supply it and also wipe the rest of a longer
  // earlier text.
  std::memset(buffer, 0, DVPREZEN_LOGIN_TEXT_MAX + 1);
  text.copy(buffer, DVPREZEN_LOGIN_TEXT_MAX);
}

INT_PTR CALLBACK LoginDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // Still null for messages that arrive before WM_INITDIALOG.
  auto* prompt = reinterpret_cast<LoginPrompt*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      prompt = reinterpret_cast<LoginPrompt*>(lparam);
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      std::string shown = kPromptStart;
      shown += prompt->server != nullptr ? prompt->server : "";
      SetDlgItemTextW(dialog, IDC_LOGIN_PROMPT, platform::Utf8ToWide(shown).c_str());
      SetDlgItemTextW(dialog, IDC_LOGIN_USER, platform::Utf8ToWide(prompt->user).c_str());
      SetDlgItemTextW(dialog, IDC_LOGIN_PASSWORD, platform::Utf8ToWide(prompt->password).c_str());
      EnableWindow(GetDlgItem(dialog, IDOK), Acceptable(dialog));
      // A known user goes straight to the password.
      SetFocus(GetDlgItem(dialog, prompt->user[0] != '\0' ? IDC_LOGIN_PASSWORD : IDC_LOGIN_USER));
      // FALSE keeps the focus set above; TRUE would let the dialog manager move it to the first
      // control.
      return FALSE;
    }
    case WM_COMMAND:
      if ((LOWORD(wparam) == IDC_LOGIN_USER || LOWORD(wparam) == IDC_LOGIN_PASSWORD) &&
          HIWORD(wparam) == EN_CHANGE) {
        EnableWindow(GetDlgItem(dialog, IDOK), Acceptable(dialog));
        return TRUE;
      }
      if (LOWORD(wparam) == IDOK && prompt != nullptr) {
        // The OK command can be sent without the button, so the texts are checked again before
        // they are copied.
        if (!Acceptable(dialog)) return TRUE;
        CopyOut(ControlText(dialog, IDC_LOGIN_USER), prompt->user);
        CopyOut(ControlText(dialog, IDC_LOGIN_PASSWORD), prompt->password);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

DVPREZEN_API int DV_STDCALL AskLogin(void* owner, const char* server, char* user,
                                     char* password) {
  if (user == nullptr || password == nullptr) return 0;
  // Both buffers must hold DVPREZEN_LOGIN_TEXT_MAX + 1 bytes; ending them here bounds the reads in
  // WM_INITDIALOG.
  user[DVPREZEN_LOGIN_TEXT_MAX] = '\0';
  password[DVPREZEN_LOGIN_TEXT_MAX] = '\0';
  LoginPrompt prompt{server, user, password};
  INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(IDD_LOGIN),
                                   static_cast<HWND>(owner), LoginDialogProc,
                                   reinterpret_cast<LPARAM>(&prompt));
  // DialogBoxParamW gives -1 when the dialog cannot be created, which is answered like a cancel.
  return result == 1 ? 1 : 0;
}
