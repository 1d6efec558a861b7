// The services that show windows: object combos, the library's messages, the kernel's last
// error and the key state, through the Win32 wide API.
#include <windows.h>

#include <string>

#include "dvprezen_services.h"
#include "platform/wide_text.h"

namespace {

constexpr const char kErrorCaption[] = "Chyba";

struct ComboFill {
  HWND combo;
  int added;
};

int DV_STDCALL AddToCombo(void* context, const char* name) {
  auto* fill = static_cast<ComboFill*>(context);
  std::wstring wide = platform::Utf8ToWide(name);
  LRESULT at = SendMessageW(fill->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  if (at >= 0) ++fill->added;
  return 1;
}

void ShowError(HWND owner, const char* text) {
  std::wstring wide_text = platform::Utf8ToWide(text);
  std::wstring wide_caption = platform::Utf8ToWide(kErrorCaption);
  (void)MessageBoxW(owner, wide_text.c_str(), wide_caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

DVPREZEN_API int DV_STDCALL FillObjectCombo(void* connection, int category, void* combo,
                                            int clear, int kinds, const char* select) {
  auto window = static_cast<HWND>(combo);
  if (window == nullptr) return 0;
  if (clear != 0) SendMessageW(window, CB_RESETCONTENT, 0, 0);
  ComboFill fill{window, 0};
  if (EnumObjectNames(connection, category, kinds, AddToCombo, &fill) == 0) return 0;
  if (select != nullptr) {
    std::wstring wide = platform::Utf8ToWide(select);
    // CB_SELECTSTRING finds the first entry that begins with the text, without regard to case.
    SendMessageW(window, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(wide.c_str()));
  }
  return fill.added;
}

DVPREZEN_API void DV_STDCALL ShowErrorById(void* owner, int id) {
  const char* text = GetMessageText(id);
  std::string shown = text != nullptr ? text : "Chyba " + std::to_string(id);
  ShowError(static_cast<HWND>(owner), shown.c_str());
}

DVPREZEN_API void DV_STDCALL ShowLastKernelError(void) {
  const char* text = GetLastKernelErrorText();
  if (text[0] != '\0') ShowError(GetActiveWindow(), text);
}

DVPREZEN_API int DV_STDCALL IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0 ? 1 : 0; }
