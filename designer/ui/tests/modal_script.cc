// The modal window driver.
#include "modal_script.h"

#include <commctrl.h>

#include <string>

#include "platform/wide_text.h"

namespace dvtest {

namespace {

constexpr UINT kTickMs = 80;
// A script that finds no window for this long has stalled.
constexpr DWORD kStallMs = 15000;

ModalScript* g_running = nullptr;

struct Search {
  const std::wstring* caption;
  HWND found;
  bool menu;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  if (!IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  bool is_menu = std::wstring(name) == L"#32768";
  if (is_menu != search->menu) return TRUE;
  if (is_menu) {
    search->found = window;
    return FALSE;
  }
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  if (search->caption->empty() || *search->caption == text) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND EnabledWindow(const std::wstring& caption, bool menu = false) {
  Search search{&caption, nullptr, menu};
  if (menu) {
    // Pop-up menus belong to the desktop's windows, not to the thread's.
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  } else {
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
  }
  return search.found;
}

}  // namespace

ModalScript& ModalScript::Then(const std::string& caption, Action action) {
  steps_.push_back({platform::Utf8ToWide(caption), std::move(action), false});
  return *this;
}

ModalScript& ModalScript::ThenMenu(Action action) {
  steps_.push_back({std::wstring(), std::move(action), true});
  return *this;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_running != nullptr) g_running->OnTick();
}

void ModalScript::OnTick() {
  HWND window =
      next_ < steps_.size() ? EnabledWindow(steps_[next_].caption, steps_[next_].menu) : nullptr;
  if (window == nullptr) {
    // The window never came, or the steps are done and it stays open (an input went
    // astray): the script has stalled; the open window is cancelled so that Run returns.
    if (GetTickCount() - last_progress_ > kStallMs) {
      stalled_ = true;
      last_progress_ = GetTickCount();
      HWND open = EnabledWindow(std::wstring());
      if (open != nullptr) PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
    }
    return;
  }
  last_progress_ = GetTickCount();
  Action action = steps_[next_++].action;  // taken first: the action may open a nested loop
  action(window);
}

bool ModalScript::Run(const std::function<void()>& call) {
  ModalScript* outer = g_running;
  g_running = this;
  last_progress_ = GetTickCount();
  UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, Tick);
  call();
  KillTimer(nullptr, timer);
  g_running = outer;
  return !stalled_ && next_ == steps_.size();
}

void Click(HWND dialog, int control) {
  SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0);
}

void TypeKeys(const std::vector<WORD>& keys, const std::vector<WORD>& held) {
  std::vector<INPUT> inputs;
  auto key = [&inputs](WORD code, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (WORD code : held) key(code, false);
  for (WORD code : keys) {
    key(code, false);
    key(code, true);
  }
  for (auto it = held.rbegin(); it != held.rend(); ++it) key(*it, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Key(WORD key, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof(input));
}

void Mouse(POINT at, DWORD buttons) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
  SendInput(1, &input, sizeof(input));
}

POINT RowPoint(HWND list, int row) {
  RECT rect = {};
  rect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  POINT point = {rect.left + 20, (rect.top + rect.bottom) / 2};
  ClientToScreen(list, &point);
  return point;
}

}  // namespace dvtest
