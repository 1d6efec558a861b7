// dvhost.exe SERVER APPLICATION [USER PASSWORD | /owner]: opens the application as USER,
// as the owner (as dvadmin logs in) with /owner, or as the user and password asked for in
// the login dialog; loads dvcedit.dll and shows the frame listing its WWW objects.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "host_session.h"
#include "platform/wide_text.h"
#include "ui/host_frame.h"
#include "ui/login_prompt.h"

namespace {

constexpr char kUsage[] = "dvhost SERVER APPLICATION [USER PASSWORD | /owner]";
constexpr char kOwnerSwitch[] = "/owner";

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; arguments != nullptr && i < count; ++i)
    args.push_back(platform::WideToUtf8(arguments[i]));
  if (arguments != nullptr) LocalFree(arguments);
  bool owner = args.size() == 3 && args[2] == kOwnerSwitch;
  if (args.size() != 2 && args.size() != 4 && !owner) {
    dvhost::ShowRefusal(nullptr, kUsage);
    return 2;
  }
  dvhost::HostSession session;
  if (!session.Connect(args[0])) {
    dvhost::ShowRefusal(nullptr, session.error());
    return 1;
  }
  if (args.size() == 2) {
    if (!dvhost::LoginInDialog(session, args[0], nullptr)) return 1;
  } else if (!session.Login(owner ? "" : args[2], owner ? "" : args[3])) {
    dvhost::ShowRefusal(nullptr, session.error());
    return 1;
  }
  if (!session.Select(args[1])) {
    dvhost::ShowRefusal(nullptr, session.error());
    return 1;
  }
  dvhost::DvceditLibrary dvcedit;
  if (!dvcedit.Load()) {
    dvhost::ShowRefusal(nullptr, "dvcedit.dll se nepodařilo zavést.");
    return 1;
  }
  dvhost::HostFrame frame(session, dvcedit);
  if (!frame.Create(instance)) return 1;
  frame.QuitWhenClosed();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
