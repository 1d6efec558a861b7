// Window texts through the wide API.
#include "designer/ui/window_text.h"

#include "platform/wide_text.h"

namespace dv::ui {

std::string WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int read = GetWindowTextW(window, text.data(), length + 1);
  text.resize(read > 0 ? static_cast<size_t>(read) : 0);
  return platform::WideToUtf8(std::wstring_view(text));
}

void SetWindowTextUtf8(HWND window, std::string_view text) {
  std::wstring wide = platform::Utf8ToWide(text);
  SetWindowTextW(window, wide.c_str());
}

int DialogUnitsX(HWND dialog, int units) {
  RECT rect = {0, 0, units, 0};
  MapDialogRect(dialog, &rect);
  return rect.right;
}

int DialogUnitsY(HWND dialog, int units) {
  RECT rect = {0, 0, 0, units};
  MapDialogRect(dialog, &rect);
  return rect.bottom;
}

}  // namespace dv::ui
