// Windows that belong to window objects: one window procedure hands every message to the
// object the window was created for.
#include <windows.h>

#include <string>

#include "dvprezen_windows.h"
#include "frame_layout_win32.h"
#include "library_instance.h"
#include "platform/wide_text.h"

namespace {

using dv::prezen::LibraryInstance;

LRESULT HandleHeld(DvWindowObject* object, HWND window, UINT message, WPARAM wparam,
                   LPARAM lparam) {
  object->window = window;
  uint32_t held = object->message;
  uintptr_t held_wparam = object->wparam;
  intptr_t held_lparam = object->lparam;
  intptr_t result = object->Handle(message, wparam, lparam);
  object->message = held;
  object->wparam = held_wparam;
  object->lparam = held_lparam;
  return result;
}

DvWindowObject* CreatingObject(LPARAM lparam, bool mdi_child) {
  auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
  if (!mdi_child) return static_cast<DvWindowObject*>(create->lpCreateParams);
  auto* mdi = static_cast<MDICREATESTRUCTW*>(create->lpCreateParams);
  return reinterpret_cast<DvWindowObject*>(mdi->lParam);
}

template <bool kMdiChild>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(CreatingObject(lparam, kMdiChild)));
  }
  auto* object = reinterpret_cast<DvWindowObject*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (object == nullptr) {
    return kMdiChild ? DefMDIChildProcW(window, message, wparam, lparam)
                     : DefWindowProcW(window, message, wparam, lparam);
  }
  LRESULT result = HandleHeld(object, window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // The window is gone: the object no longer answers for it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    object->window = nullptr;
  }
  return result;
}

}  // namespace

DVPREZEN_API int DV_STDCALL RegisterWindowObjectClass(const char* class_name, int mdi_child) {
  if (class_name == nullptr || class_name[0] == '\0') return 0;
  std::wstring name = platform::Utf8ToWide(class_name);
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = mdi_child != 0 ? ObjectWindowProc<true> : ObjectWindowProc<false>;
  window_class.hInstance = LibraryInstance();
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = name.c_str();
  if (RegisterClassExW(&window_class) != 0) return 1;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? 1 : 0;
}

DVPREZEN_API void* DV_STDCALL CreateChildWindow(DvWindowObject* object, const char* class_name,
                                               const char* title, uint32_t style, int x, int y,
                                               int width, int height, void* parent,
                                               int control) {
  if (object == nullptr || class_name == nullptr) return nullptr;
  std::wstring name = platform::Utf8ToWide(class_name);
  std::wstring caption = platform::Utf8ToWide(title != nullptr ? title : "");
  HMENU id = parent != nullptr ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(control)) : nullptr;
  return CreateWindowExW(0, name.c_str(), caption.c_str(), style, x, y, width, height,
                         static_cast<HWND>(parent), id, LibraryInstance(), object);
}

DVPREZEN_API void* DV_STDCALL CreateMdiChildWindow(DvWindowObject* object,
                                                  const char* class_name, const char* title,
                                                  uint32_t style, int x, int y, int width,
                                                  int height, void* mdi_client) {
  if (object == nullptr || class_name == nullptr || mdi_client == nullptr) return nullptr;
  std::wstring name = platform::Utf8ToWide(class_name);
  std::wstring caption = platform::Utf8ToWide(title != nullptr ? title : "");
  MDICREATESTRUCTW create = {};
  create.szClass = name.c_str();
  create.szTitle = caption.c_str();
  create.hOwner = LibraryInstance();
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = style;
  create.lParam = reinterpret_cast<LPARAM>(object);
  return reinterpret_cast<HWND>(
      SendMessageW(static_cast<HWND>(mdi_client), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
}

DVPREZEN_API intptr_t DV_STDCALL DefaultWindowProc(DvWindowObject* object) {
  return DefWindowProcW(static_cast<HWND>(object->window), object->message, object->wparam,
                        object->lparam);
}

DVPREZEN_API intptr_t DV_STDCALL DefFrameWindowProc(DvWindowObject* frame, void* mdi_client) {
  if (frame->message == WM_SIZE && dvprezen::LayOutFrame(static_cast<HWND>(frame->window))) return 0;
  return DefFrameProcW(static_cast<HWND>(frame->window), static_cast<HWND>(mdi_client),
                       frame->message, frame->wparam, frame->lparam);
}

DVPREZEN_API intptr_t DV_STDCALL DefMdiChildWindowProc(DvWindowObject* child) {
  return DefMDIChildProcW(static_cast<HWND>(child->window), child->message, child->wparam,
                          child->lparam);
}
