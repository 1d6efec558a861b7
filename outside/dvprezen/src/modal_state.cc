// Nested modal brackets; the Windows build disables the owner window while one is open.
#include "modal_state.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace dv::prezen {

namespace {

int g_brackets = 0;
void* g_owner = nullptr;

void SetOwnerInput(void* owner, bool enabled) {
#ifdef _WIN32
  if (owner != nullptr) (void)EnableWindow(static_cast<HWND>(owner), enabled ? TRUE : FALSE);
#else
  (void)owner;
  (void)enabled;
#endif
}

}  // namespace

void EnterModal(void* owner) {
  if (g_brackets++ == 0) {
    g_owner = owner;
    SetOwnerInput(g_owner, false);
  }
}

void LeaveModal() {
  if (g_brackets == 0) return;
  if (--g_brackets == 0) {
    SetOwnerInput(g_owner, true);
    g_owner = nullptr;
  }
}

int ModalBrackets() { return g_brackets; }

}  // namespace dv::prezen
