// dvview: the view control: the OLE class factory and served object of DVOLE417, the
// kernel context and the kernel status.
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include <stdint.h>

#include "dv_api.h"

#ifdef DVVIEW_BUILDING
#define DVVIEW_API DV_EXTERN_C DV_EXPORT
#else
#define DVVIEW_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVVIEW_API int DV_STDCALL DvviewInterfaceVersion(void);

// The kernel context that the view control shares with the object server: how the control
// restricts the server and which tables it offers.
typedef struct DvViewContext {
  uint8_t mode;          // 2: the control decides which of the server's commands run
  uint8_t table_filter;  // nonzero: only tables whose flags have bit 0 are offered
} DvViewContext;

// The process's kernel connection handle: a block of DV_CONNECTION_BLOCK_SIZE bytes that
// the control owns, prepared (ConnectionInit) at the first call; null when it cannot be
// prepared. The same block for every call.
DVVIEW_API void* DV_STDCALL GetCdp(void);

// The process's kernel context (mode 0 and no table filter until the control sets them).
DVVIEW_API DvViewContext* DV_STDCALL GetKernelContext(void);

// The object server's kernel status as the control shows it: 6 while a server is
// connected, 0 otherwise. GetKrnlStat answers the last value set (0 at first).
DVVIEW_API void DV_STDCALL SetKrnlStat(int status);
DVVIEW_API int DV_STDCALL GetKrnlStat(void);

// ---- The embedded view object's server -----------------------------------------------------
// The class of the embedded view object that DVOLE417 serves.
#define DVVIEW_CLASS_ID_TEXT "{7D1A4C85-3E2B-4F60-A9D7-5C81B2E0F4A3}"
// The clipboard format (RegisterClipboardFormat) under which the served object offers its
// data source: an HGLOBAL holding the bytes of its DvViewSource stream (README).
#define DVVIEW_SOURCE_FORMAT_NAME "Dorvane View Source"
// What the operations below answer on systems without COM.
#define DVVIEW_ERR_NOT_SUPPORTED 68
// The answer of a registration that failed (RegisterClassFactory, RegisterViewServer).
#define DVVIEW_ERR_REGISTRATION 18

// The object server's callbacks. The object handed to RegisterClassFactory starts with a
// pointer to this table; each operation is called with the object as its first argument.
// Every one of them is called on the thread that called RegisterClassFactory.
typedef struct DvViewServerCallbacks DvViewServerCallbacks;
typedef struct DvViewServerCallbackTable {
  void*(DV_STDCALL* load_main_menu)(DvViewServerCallbacks* self);      // 0: the menu
  void*(DV_STDCALL* get_main_window)(DvViewServerCallbacks* self);     // 1: the frame
  intptr_t(DV_STDCALL* forward_release)(DvViewServerCallbacks* self);  // 2: the last release
  void* handle_server_slot3;                                           // 3: not called
  void(DV_STDCALL* set_served_object)(DvViewServerCallbacks* self, void* object);  // 4
  void(DV_STDCALL* show_browser)(DvViewServerCallbacks* self);         // 5: choose a source
  void(DV_STDCALL* activate_served_object)(DvViewServerCallbacks* self);  // 6: edit the view
  intptr_t(DV_STDCALL* forward_notify)(DvViewServerCallbacks* self, intptr_t a,
                                       intptr_t b);                    // 7: not called
  void(DV_STDCALL* stop_idle_timer)(DvViewServerCallbacks* self);      // 8
} DvViewServerCallbackTable;
struct DvViewServerCallbacks {
  const DvViewServerCallbackTable* table;
};

// The served object as the object server sees it: the pointer that slot 4 receives. Its
// table holds IOleObject's 24 operations (slots 0 to 23) and then the view's own (24 to
// 35, DvViewObjectSlot). Each of the view's operations but slot 34 takes one argument after
// the object (0 where it reads none) and answers 0 on success:
//   intptr_t DV_STDCALL operation(DvViewObject* self, intptr_t argument);
// slot 34 takes the source:
//   intptr_t DV_STDCALL StoreSource(DvViewObject* self, const char* server,
//                                   const char* application, const char* object,
//                                   int kind, int mode);
// with UTF-8 names (README: "The data source of a view") and answers 0, or nonzero for a
// source that cannot be stored (the object's source is then unchanged).
typedef struct DvViewObject {
  void* const* table;
  // An interface whose operation at slot 4 (IPersistStorage::IsDirty) answers 0 when the
  // object holds unsaved work.
  void* persist;
  uint16_t state;   // DVVIEW_STATE_*
  uint32_t flags;   // DVVIEW_FLAG_*
  void* window;     // the view's window while the object server shows one, else null
  int32_t changed;  // nonzero: changed since the container last saved it
} DvViewObject;

#define DVVIEW_STATE_LOADED 0   // not running: before the container's verb, after the edit
#define DVVIEW_STATE_RUNNING 1  // from the container's verb until the edit ends or it closes
// Set by the object server when the view's window reports a change of its content.
#define DVVIEW_FLAG_CONTENT_CHANGED 0x20

// The view's own operations (argument in brackets). The container is told what changes:
// OnDataChange for a new source or content, SaveObject when there is something to save,
// OnShowWindow(FALSE) and OnClose when the edit ends. After OnClose the container lets the
// object go: slot 4 with null follows, then slot 2.
typedef enum DvViewObjectSlot {
  DVVIEW_SLOT_GET_SOURCE_KIND = 24,  // (0) the source's kind, or -1 without a source
  DVVIEW_SLOT_SAVE = 25,             // (0) asks the container to save the object
  DVVIEW_SLOT_HAS_SOURCE = 26,       // (0) 1 when a source is stored, else 0
  // (1 accepted, 0 not) ends the edit: accepted, a new view waiting since slot 34 becomes
  // the source and a changed object is saved; then the object closes.
  DVVIEW_SLOT_END_EDIT = 27,
  DVVIEW_SLOT_CONTENT_CHANGED = 28,  // (0) the view's content changed: changed flag set
  DVVIEW_SLOT_WINDOW_SHOWN = 29,     // (0) the view's window is shown
  DVVIEW_SLOT_WINDOW_GONE = 30,      // (window) a window is gone: forgotten if it is its own
  DVVIEW_SLOT_RENAMED = 31,          // (0) the object's name or picture changed: redrawn
  DVVIEW_SLOT_WINDOW_CLOSING = 32,   // (0) the view's window closes
  DVVIEW_SLOT_ATTACH_WINDOW = 33,    // (window) the view's window from now on
  // (server, application, object, kind, mode) a link (1) or a copy (2) is stored at once,
  // marks the object changed and is saved; a new view (0) waits for the end of its edit.
  DVVIEW_SLOT_STORE_SOURCE = 34,
  DVVIEW_SLOT_CANCEL_EDIT = 35,      // (0) ends a cancelled edit: a waiting new view is dropped
} DvViewObjectSlot;

// Registers the class factory of the view class with COM for this process as a local
// server (CoRegisterClassObject, one object per process), on the calling thread, which
// must run a message loop: `callbacks` points at an object that starts with its
// DvViewServerCallbacks table and stays valid until UnRegisterClassFactory. The thread's
// COM is started (OleInitialize) here. CreateInstance stops the idle timer (slot 8) and
// hands the new object to the server (slot 4); DoVerb shows the browser (slot 5) while the
// object has no source, else activates the object (slot 6); when the last reference to the
// object and the factory's last lock go, the object is gone (slot 4 with null) and slot 2
// runs, both on this thread (posted there: the release may come on another thread).
// 0; DVVIEW_ERR_REGISTRATION when `callbacks` is null, COM refuses the class or a
// registration stands; DVVIEW_ERR_NOT_SUPPORTED on systems without COM.
DVVIEW_API DvResult DV_STDCALL RegisterClassFactory(void* callbacks);

// Revokes the registration and ends the thread's COM; 0 also when none stands. Call it on
// the thread that registered.
DVVIEW_API DvResult DV_STDCALL UnRegisterClassFactory(void);

// For tests and set-up: registers the view class for COM under HKEY_CLASSES_ROOT\CLSID:
// LocalServer32 = `exe_path` (UTF-8) and InprocHandler32 = "ole32.dll" (the default
// handler, without which OleCreate finds no class), so that a container starts the
// program. 0; DVVIEW_ERR_REGISTRATION for an empty path or a registry that cannot be
// written; DVVIEW_ERR_NOT_SUPPORTED on systems without COM.
DVVIEW_API DvResult DV_STDCALL RegisterViewServer(const char* exe_path);
// Removes that registration; 0 also when there was none.
DVVIEW_API DvResult DV_STDCALL UnregisterViewServer(void);
