// dvprezen's window framework: each window of a program is an object whose table has
// three operations (dispatch through the class's message map, default processing, the
// map itself). While a message is handled the object holds it with its wParam and lParam;
// handlers read them there and answer the message's result.
//
// A message map is {base class's map, entries, number of entries}; each entry is packed:
// message (32-bit), control id (16-bit; for WM_COMMAND and WM_NOTIFY the sending control's
// id, 0 = any), handler (a pointer): 10 bytes in the 32-bit build. The first matching
// entry wins, the base map is searched after the class's own; without a match the default
// processing runs.
#pragma once

#include <cstdint>

#include "dvprezen.h"

// The messages whose control id the map compares.
#define DVPREZEN_WM_NOTIFY 0x004E
#define DVPREZEN_WM_COMMAND 0x0111

class DvWindowObject;

// A handler answers the result of the message that the object holds.
typedef intptr_t(DV_STDCALL* DvMessageHandler)(DvWindowObject* window);

#pragma pack(push, 1)
struct DvMessageMapEntry {
  uint32_t message;
  uint16_t control;
  DvMessageHandler handler;
};
#pragma pack(pop)
static_assert(sizeof(DvMessageMapEntry) == 6 + sizeof(void*), "map entries are packed");

struct DvMessageMap {
  const DvMessageMap* base;  // the base class's map, or null
  const DvMessageMapEntry* entries;
  uint16_t count;
};

// The entry of `map` (or of its bases) for `message` from control `control`; null when
// none matches. `control` counts only for WM_COMMAND and WM_NOTIFY.
DVPREZEN_API const DvMessageMapEntry* DV_STDCALL FindMessageMapEntry(const DvMessageMap* map,
                                                                     uint32_t message,
                                                                     uint16_t control);

// Dispatches the message `window` holds through its class's map: the handler's result,
// or the default processing's without a matching entry.
DVPREZEN_API intptr_t DV_STDCALL DispatchThroughMessageMap(DvWindowObject* window);

class DvWindowObject {
 public:
  // Slot 0: dispatches the held message through the map.
  virtual intptr_t DispatchWindowMessage() { return DispatchThroughMessageMap(this); }
  // Slot 1: what a message without a handler gets.
  virtual intptr_t DefaultProcessing() = 0;
  // Slot 2: the class's map.
  virtual const DvMessageMap* GetMessageMap() = 0;

  // Holds a message, dispatches it and answers its result.
  intptr_t Handle(uint32_t message_in, uintptr_t wparam_in, intptr_t lparam_in) {
    message = message_in;
    wparam = wparam_in;
    lparam = lparam_in;
    return DispatchWindowMessage();
  }
  // The control id the map compares for the held message.
  uint16_t SenderControl() const;

  void* window = nullptr;  // the window handle
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;

 protected:
  ~DvWindowObject() = default;
};

inline uint16_t DvWindowObject::SenderControl() const {
  if (message == DVPREZEN_WM_COMMAND) return static_cast<uint16_t>(wparam & 0xFFFF);
  // WM_NOTIFY: lParam points at the notification header {window, id, code}.
  if (message == DVPREZEN_WM_NOTIFY && lparam != 0) {
    const auto* header = reinterpret_cast<const uintptr_t*>(lparam);
    return static_cast<uint16_t>(header[1]);
  }
  return 0;
}

#ifdef _WIN32
// ---- Windows of window objects ---------------------------------------------------------
// A window made by CreateChildWindow or CreateMdiChildWindow belongs to its object: every
// message it gets is held by the object and dispatched through the object's table (the
// message held before is put back afterwards, so nested messages do not disturb a
// handler). The object must outlive its window.

// Registers the window class `class_name` (UTF-8) whose windows belong to window objects;
// `mdi_child` 1 for MDI children. 1, or 0 when the class cannot be registered (a class
// registered before counts as registered).
DVPREZEN_API int DV_STDCALL RegisterWindowObjectClass(const char* class_name, int mdi_child);

// Creates a window of a registered class for `object`: `parent` null makes a top-level
// window, else a child with control id `control`. The window, or null.
DVPREZEN_API void* DV_STDCALL CreateChildWindow(DvWindowObject* object, const char* class_name,
                                               const char* title, uint32_t style, int x, int y,
                                               int width, int height, void* parent,
                                               int control);

// Creates an MDI child of a registered MDI class for `object` in `mdi_client`. The window,
// or null.
DVPREZEN_API void* DV_STDCALL CreateMdiChildWindow(DvWindowObject* object,
                                                  const char* class_name, const char* title,
                                                  uint32_t style, int x, int y, int width,
                                                  int height, void* mdi_client);

// The default processing of the message `object` holds: of a plain window, of an MDI
// frame with client `mdi_client`, and of an MDI child.
DVPREZEN_API intptr_t DV_STDCALL DefaultWindowProc(DvWindowObject* object);
DVPREZEN_API intptr_t DV_STDCALL DefFrameWindowProc(DvWindowObject* frame, void* mdi_client);
DVPREZEN_API intptr_t DV_STDCALL DefMdiChildWindowProc(DvWindowObject* child);
#endif
