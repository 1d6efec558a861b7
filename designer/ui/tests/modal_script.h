// Drives modal windows as a user does: a script of steps, each run on the enabled dialog
// of its caption, one step per timer tick, so that the window's own message loop handles
// what a step sent or typed before the next step looks at the result.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dvtest {

class ModalScript {
 public:
  using Action = std::function<void(HWND window)>;

  // Adds a step for the window whose caption is `caption` (UTF-8).
  ModalScript& Then(const std::string& caption, Action action);
  // Adds a step for the open pop-up menu (its window of class "#32768").
  ModalScript& ThenMenu(Action action);

  // Runs `call`, which opens the modal windows, while the steps run. False when steps
  // were left over or the script stalled (its window never came; the open dialog is then
  // cancelled so that `call` returns).
  bool Run(const std::function<void()>& call);

 private:
  struct Step {
    std::wstring caption;
    Action action;
    bool menu = false;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void OnTick();

  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD last_progress_ = 0;
  bool stalled_ = false;
};

// Clicks a button of a dialog (as the mouse does, through BM_CLICK).
void Click(HWND dialog, int control);
// Types keys through the system's input queue: each entry is a virtual-key code, pressed
// and released; codes in `held` stay down around the others (Ctrl, Shift).
void TypeKeys(const std::vector<WORD>& keys, const std::vector<WORD>& held = {});
// Presses (`down`) or releases one key through the system's input queue.
void Key(WORD key, bool down);
// Moves the mouse to `at` (screen pixels) through the system's input queue, with the
// button flags `buttons` (MOUSEEVENTF_LEFTDOWN...; 0 only moves).
void Mouse(POINT at, DWORD buttons);
// A point in the middle of `row`'s first cell of a list view, on the screen.
POINT RowPoint(HWND list, int row);

}  // namespace dvtest
