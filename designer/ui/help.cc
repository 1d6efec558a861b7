// HTML Help, loaded at run time.
#include "designer/ui/help.h"

#include <string>

#include "designer/library_state.h"
#include "platform/wide_text.h"

namespace dv::ui {

namespace {

// The HTML Help commands used here.
constexpr UINT kDisplayTopic = 0x0000;
constexpr UINT kHelpContext = 0x000F;
constexpr UINT kContextPopups = 0x0010;  // HH_TP_HELP_WM_HELP

using HtmlHelpFunction = HWND(WINAPI*)(HWND, const wchar_t*, UINT, DWORD_PTR);

HtmlHelpFunction HtmlHelp() {
  static HtmlHelpFunction function = [] {
    HMODULE control = LoadLibraryW(L"hhctrl.ocx");
    if (control == nullptr) return HtmlHelpFunction{nullptr};
    return reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void*>(GetProcAddress(control, "HtmlHelpW")));
  }();
  return function;
}

void Call(HWND owner, UINT command, DWORD_PTR data) {
  const std::string& file = Library().help_file;
  HtmlHelpFunction help = HtmlHelp();
  if (help == nullptr || file.empty()) return;
  std::wstring path = platform::Utf8ToWide(file);
  help(owner, path.c_str(), command, data);
}

}  // namespace

void ShowHelpTopic(int context) {
  Call(GetDesktopWindow(), kHelpContext, static_cast<DWORD_PTR>(context));
}

void ShowDefaultHelpTopic() { Call(GetDesktopWindow(), kDisplayTopic, 0); }

void ShowPopupTopic(HWND control, int topic) {
  // The pop-up command takes a list of control id and topic pairs ending with zeros.
  DWORD ids[4] = {static_cast<DWORD>(GetDlgCtrlID(control)), static_cast<DWORD>(topic), 0, 0};
  Call(control, kContextPopups, reinterpret_cast<DWORD_PTR>(ids));
}

}  // namespace dv::ui
