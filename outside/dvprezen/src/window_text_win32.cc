// Window texts in UTF-8.
#include "window_text_win32.h"

#include "platform/wide_text.h"

namespace dv::prezen {

std::string WindowTextUtf8(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
  wide.resize(static_cast<size_t>(GetWindowTextW(window, wide.data(), length + 1)));
  return platform::WideToUtf8(wide);
}

}  // namespace dv::prezen
