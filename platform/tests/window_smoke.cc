// A Win32 window smoke test: a top-level window with a list view of two items and a
// button, painted, reported "ready" on standard output, and closed after a time limit or
// when a quit file appears. Shows that the build's GUI programs run (under Wine on Xvfb).
//
// Usage: window_smoke.exe [--seconds N] [--quit-file PATH]. Exit code 0 when the window
// was shown, painted and closed; 2 when a window or control could not be made; 3 when the
// list view does not hold its two items; 4 when the time ran out before the first paint.
// windows.h first: the other Windows headers need its types.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/wide_text.h"

namespace {

constexpr wchar_t kClassName[] = L"DorvaneWindowSmoke";
constexpr int kListId = 101;
constexpr int kButtonId = 102;
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT_PTR kReadyTimer = 2;
constexpr UINT kPollMs = 100;
// After the first paint of the frame, the children get this long to paint themselves.
constexpr UINT kSettleMs = 500;
constexpr int kDefaultSeconds = 10;

struct Options {
  int seconds = kDefaultSeconds;
  std::wstring quit_file;
};

struct State {
  Options options;
  DWORD started = 0;
  bool painted = false;
  bool ready = false;
  int exit_code = 0;
};

State g_state;

// Writes a line to standard output as it is (a GUI program has no console of its own;
// under Wine the handle is the pipe of whoever started it).
void Say(const char* text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
  WriteFile(out, "\n", 1, &written, nullptr);
  FlushFileBuffers(out);
}

bool MakeControls(HWND window) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 10, 10, 440, 200,
                              window, reinterpret_cast<HMENU>(kListId), instance, nullptr);
  HWND button =
      CreateWindowExW(0, L"BUTTON", L"Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 350, 225, 100,
                      30, window, reinterpret_cast<HMENU>(kButtonId), instance, nullptr);
  if (list == nullptr || button == nullptr) return false;

  std::wstring header = platform::Utf8ToWide("Server");
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 400;
  column.pszText = header.data();
  if (SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)) < 0) return false;
  const char* const kItems[] = {"demo", "číselník"};
  for (int i = 0; i < 2; ++i) {
    std::wstring text = platform::Utf8ToWide(kItems[i]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = text.data();
    if (SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) return false;
  }
  if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != 2) g_state.exit_code = 3;
  return true;
}

void Finish(HWND window, int code) {
  if (g_state.exit_code == 0) g_state.exit_code = code;
  DestroyWindow(window);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      if (!MakeControls(window)) return -1;
      SetTimer(window, kPollTimer, kPollMs, nullptr);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
      TextOutW(dc, 10, 232, L"Dorvane", 7);
      EndPaint(window, &paint);
      if (!g_state.painted) {
        g_state.painted = true;
        SetTimer(window, kReadyTimer, kSettleMs, nullptr);
      }
      return 0;
    }
    case WM_TIMER:
      if (wparam == kReadyTimer && !g_state.ready) {
        KillTimer(window, kReadyTimer);
        g_state.ready = true;
        Say("ready");
      } else if (wparam == kPollTimer) {
        const bool quit =
            !g_state.options.quit_file.empty() &&
            GetFileAttributesW(g_state.options.quit_file.c_str()) != INVALID_FILE_ATTRIBUTES;
        const bool late =
            GetTickCount() - g_state.started > static_cast<DWORD>(g_state.options.seconds) * 1000;
        if (quit || late) Finish(window, g_state.ready ? 0 : 4);
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kButtonId) Finish(window, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(g_state.exit_code);
      return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

Options ParseOptions() {
  Options options;
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; arguments != nullptr && i + 1 < count; i += 2) {
    const std::wstring name = arguments[i];
    if (name == L"--seconds") options.seconds = _wtoi(arguments[i + 1]);
    if (name == L"--quit-file") options.quit_file = arguments[i + 1];
  }
  if (arguments != nullptr) LocalFree(arguments);
  if (options.seconds <= 0) options.seconds = kDefaultSeconds;
  return options;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  g_state.options = ParseOptions();
  g_state.started = GetTickCount();

  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&controls)) return 2;

  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassExW(&window_class)) return 2;

  HWND window = CreateWindowExW(0, kClassName, L"Dorvane window smoke test", WS_OVERLAPPEDWINDOW,
                                40, 40, 480, 310, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 2;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
