// Message boxes through the wide API.
#include "designer/ui/message_box.h"

#include <string>

#include "platform/wide_text.h"

namespace dv::ui {

// Message boxes are shown from wide copies that live until the modal call returns; a null text or
// caption counts as empty here.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  std::wstring wide_text = platform::Utf8ToWide(text != nullptr ? text : "");
  std::wstring wide_caption = platform::Utf8ToWide(caption != nullptr ? caption : "");
  return MessageBoxW(owner, wide_text.c_str(), wide_caption.c_str(), flags);
}

void ShowLastErrorMessage(HWND owner, const char* caption) {
  // Read before anything else, because later API calls may overwrite the thread's error code.
  DWORD error = GetLastError();
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in text, which stays null on failure.
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide_caption = platform::Utf8ToWide(caption);
  MessageBoxW(owner, text != nullptr ? text : L"", wide_caption.c_str(), MB_ICONINFORMATION);
  if (text != nullptr) LocalFree(text);
}

}  // namespace dv::ui
