// The DVCEdit_EditControl window class.
#include "designer/ui/edit_control.h"

#include "designer/ui/message_box.h"

namespace dv::ui {

namespace {

// The font every control shows: Courier New, 15 units high, east-European characters.
constexpr int kFontHeight = 15;
constexpr BYTE kEastEuropeanCharset = 238;
// One tab stop every 16 dialog units.
constexpr int kTabStop = 16;
// What the control asks of its dialog: arrows, Tab, every key and character.
constexpr LRESULT kDialogCode = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;

// Shared by every control of the class: RegisterEditControlClass fills it before a window can
// exist, and CallEdit and FontOf read it on each message.
struct ClassState {
  ATOM atom = 0;
  WNDPROC edit_procedure = nullptr;
  int edit_extra = 0;  // EDIT's own extra window bytes; the font handle follows them
};
ClassState g_class;

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The slot lies right behind EDIT's own extra bytes. If EDIT had 8 of them, the handle would sit
// at offset 8, and a 64-bit build would register the class with 16.
HFONT FontOf(HWND window) {
  return reinterpret_cast<HFONT>(GetWindowLongPtrW(window, g_class.edit_extra));
}

LRESULT CallEdit(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcW(g_class.edit_procedure, window, message, wparam, lparam);
}

LRESULT CALLBACK EditControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      // EDIT must have accepted its creation before it gets the messages below. On -1 no font has
      // been made and the slot is still zero, so there is nothing to free.
      if (CallEdit(window, message, wparam, lparam) == -1) return -1;
      int stop = kTabStop;
      CallEdit(window, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
      // Connectors and templates of any length: the largest limit the control knows.
      CallEdit(window, EM_SETLIMITTEXT, 0, 0);
      HFONT font = CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               kEastEuropeanCharset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               PROOF_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
      SetWindowLongPtrW(window, g_class.edit_extra, reinterpret_cast<LONG_PTR>(font));
      // Goes straight to EDIT; the WM_SETFONT case below is for senders outside.
      CallEdit(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      return 0;
    }
    case WM_DESTROY: {
      // EDIT finishes with the font first; the slot is cleared before the font is deleted, so
      // FontOf cannot return a dead handle.
      LRESULT result = CallEdit(window, message, wparam, lparam);
      HFONT font = FontOf(window);
      SetWindowLongPtrW(window, g_class.edit_extra, 0);
      if (font != nullptr) DeleteObject(font);
      return result;
    }
    case WM_SETFONT:
      // A dialog sends its own font to its controls after creating them. That handle is replaced
      // by the stored one, and only the redraw flag in lparam is kept.
      return CallEdit(window, message, reinterpret_cast<WPARAM>(FontOf(window)), lparam);
    case WM_GETDLGCODE:
      return kDialogCode;
    case WM_KEYDOWN:
      if (wparam == 'A' && KeyDown(VK_CONTROL)) {
        CallEdit(window, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == VK_TAB && KeyDown(VK_SHIFT)) {
        // The next sibling in z-order gets the focus; after the last one the focus stays here, and
        // the character is swallowed either way.
        HWND next = GetWindow(window, GW_HWNDNEXT);
        if (next != nullptr) SetFocus(next);
        return 0;
      }
      if (wparam == VK_ESCAPE) {
        // The dialog sees the same command as from its cancel button, so HandleCommonButton can
        // end it.
        SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return 0;
      }
      // Ctrl+A has selected all already; its character types nothing.
      if (wparam == 1) return 0;
      break;
  }
  return CallEdit(window, message, wparam, lparam);
}

}  // namespace

ATOM RegisterEditControlClass(HINSTANCE instance) {
  if (g_class.atom != 0) return g_class.atom;
  WNDCLASSEXW edit = {};
  edit.cbSize = sizeof(edit);
  if (!GetClassInfoExW(nullptr, L"EDIT", &edit)) return 0;
  g_class.edit_procedure = edit.lpfnWndProc;
  g_class.edit_extra = edit.cbWndExtra;
  WNDCLASSEXW own = edit;
  own.lpszMenuName = nullptr;
  own.lpfnWndProc = EditControlProc;
  own.hInstance = instance;
  own.lpszClassName = kEditControlClass;
  // Room for one more pointer-sized value, the font handle that FontOf reads.
  own.cbWndExtra = edit.cbWndExtra + static_cast<int>(sizeof(LONG_PTR));
  own.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  g_class.atom = RegisterClassExW(&own);
  if (g_class.atom == 0) ShowLastErrorMessage(nullptr, "GetLastError");
  return g_class.atom;
}

void UnregisterEditControlClass(HINSTANCE instance) {
  if (g_class.atom == 0) return;
  UnregisterClassW(kEditControlClass, instance);
  g_class.atom = 0;
}

}  // namespace dv::ui
