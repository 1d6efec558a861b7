// dvhost.exe SERVER APPLICATION [USER PASSWORD]: opens the application (as the owner
// without a user), loads dvcedit.dll and shows the frame listing its WWW objects.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "host_session.h"
#include "platform/wide_text.h"
#include "ui/host_frame.h"

namespace {

void Refuse(const std::string& text) {
  MessageBoxW(nullptr, platform::Utf8ToWide(text).c_str(), L"dvhost", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; arguments != nullptr && i < count; ++i)
    args.push_back(platform::WideToUtf8(arguments[i]));
  if (arguments != nullptr) LocalFree(arguments);
  if (args.size() != 2 && args.size() != 4) {
    Refuse("dvhost SERVER APPLICATION [USER PASSWORD]");
    return 2;
  }
  dvhost::HostSession session;
  if (!session.Open(args[0], args.size() == 4 ? args[2] : "", args.size() == 4 ? args[3] : "") ||
      !session.Select(args[1])) {
    Refuse(session.error());
    return 1;
  }
  dvhost::DvceditLibrary dvcedit;
  if (!dvcedit.Load()) {
    Refuse("dvcedit.dll se nepodařilo zavést.");
    return 1;
  }
  dvhost::HostFrame frame(session, dvcedit);
  if (!frame.Create(instance)) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
