// dvprezen's services to a program's MDI frame (DVOLE417): the object-event callback, the
// product's settings keys, and in the Windows build the frame's MDI client, status line and
// toolbar, the library's messages and questions in boxes.
#pragma once

#include <cstdint>

#include "dvprezen.h"

// The message shown when the OLE server is started by hand rather than by COM.
#define DVPREZEN_MSG_SERVER_ONLY 1425

// ---- Object events ---------------------------------------------------------------------
// The event of a newly created object (NotifyObjectCreated).
#define DVPREZEN_OBJECT_EVENT_NEW 0

// Called with an object's category, number, name, flags, a value the library leaves 0 and
// the event.
typedef void(DV_STDCALL* DvObjectEventCallback)(int category, DvNumber number, const char* name,
                                                uint32_t flags, intptr_t reserved, int event);
// Registers `callback` beside the object listener (null removes it). Every
// NotifyObjectCreated reaches it with DVPREZEN_OBJECT_EVENT_NEW and flags 0.
DVPREZEN_API void DV_STDCALL SetObjectEventCallback(DvObjectEventCallback callback);

// ---- Settings ----------------------------------------------------------------------------
// A key below HKLM\SOFTWARE\Kavrinel\Dorvane.
typedef struct DvSettingsKey DvSettingsKey;

// Opens the product's settings key `name` (one key name, e.g. "ControlPanel"): `create` 1
// creates it when missing and opens it for writing. Null when the name is not one key name
// or the key cannot be opened. Close it with CloseSettingsKey.
DVPREZEN_API DvSettingsKey* DV_STDCALL OpenSettingsKey(const char* name, int create);
// The 32-bit value `value` of `key` into `out`: 1, or 0 when the key is null or the value is
// missing or of another type (`out` is then unchanged).
DVPREZEN_API int DV_STDCALL ReadSettingsDword(DvSettingsKey* key, const char* value,
                                              int32_t* out);
// Writes a 32-bit value (the key must be opened with `create` 1). 1 or 0.
DVPREZEN_API int DV_STDCALL WriteSettingsDword(DvSettingsKey* key, const char* value,
                                               int32_t number);
DVPREZEN_API void DV_STDCALL CloseSettingsKey(DvSettingsKey* key);

// ---- Toolbar records -----------------------------------------------------------------------
// A toolbar is a table of packed 13-byte records {size 13 (16-bit), kind (16-bit), image
// (32-bit), command (16-bit), flags (16-bit), a zero byte}, little-endian, ended by a record
// of kind 4. Bit 0x80 of the kind shows the button pressed.
#define DVPREZEN_TOOLBAR_RECORD_SIZE 13
#define DVPREZEN_TOOLBAR_END 4
#define DVPREZEN_TOOLBAR_PRESSED 0x80
// Most records read before the end record (a table without an end within them is refused).
#define DVPREZEN_TOOLBAR_RECORDS_MAX 32

#ifdef _WIN32
// ---- The frame -----------------------------------------------------------------------------
// Control ids of the frame's children.
#define DVPREZEN_MDI_CLIENT_ID 0xCAC
#define DVPREZEN_STATUS_LINE_ID 0xCAD
#define DVPREZEN_TOOLBAR_ID 0xCAE
// The first MDI child's id (the Window menu lists the children from it).
#define DVPREZEN_FIRST_MDI_CHILD 0xFF00

// The MDI client of `frame`, created over the frame's client area on the first call. Null
// when `frame` is null or the client cannot be created.
DVPREZEN_API void* DV_STDCALL GetMdiClient(void* frame);
// Gives `frame` its status line and makes it the frame of SetStatusText and SetToolbar. From
// then on the frame's DefFrameWindowProc lays out toolbar, MDI client and status line on
// WM_SIZE. 1, or 0 when the status line cannot be created.
DVPREZEN_API int DV_STDCALL CompleteFrameInit(void* frame);
// Shows `text` (UTF-8; null is the empty text) in the frame's status line.
DVPREZEN_API void DV_STDCALL SetStatusText(const char* text);

// Shows message `id` of the library's table in an information box owned by `owner`.
DVPREZEN_API void DV_STDCALL ShowMessageById(void* owner, int id);

// The answers of AskConfirmation.
#define DVPREZEN_ANSWER_YES 1
#define DVPREZEN_ANSWER_NO 2
// Asks `text` (UTF-8) with Yes and No in a box owned by `owner`. `help_topic`, `caption_id`
// and `keys` (the marked letters of the answers) are the callers' customary values and
// change nothing: the box shows the system's buttons. DVPREZEN_ANSWER_YES or
// DVPREZEN_ANSWER_NO (closing the box says No).
DVPREZEN_API int DV_STDCALL AskConfirmation(void* owner, const char* text, int help_topic,
                                            int caption_id, const char* keys);

// Puts the toolbar of `records` (the table above) at the top of the frame, replacing the one
// before; null removes it. A button sends WM_COMMAND with its command to the frame.
// `connection` and `flags` are the callers' customary values and change nothing. 1, or 0
// for a malformed table (no toolbar is then shown).
DVPREZEN_API int DV_STDCALL SetToolbar(void* connection, const uint8_t* records, int flags);
#endif

// ---- The served object's view window ------------------------------------------------------
// The answers of EditViewObject.
#define DVPREZEN_VIEW_CANCELLED 0
#define DVPREZEN_VIEW_ACCEPTED 1
#define DVPREZEN_VIEW_BACK 2
// Failures: no served object or none that offers its data; no data source stored in it;
// the window could not be made.
#define DVPREZEN_VIEW_NO_OBJECT (-1)
#define DVPREZEN_VIEW_NO_SOURCE (-2)
#define DVPREZEN_VIEW_NO_WINDOW (-3)
// The caller value with which the object browser asks: the window offers Back.
#define DVPREZEN_VIEW_FROM_BROWSER (-1)

#ifdef _WIN32
// ---- The object server's calls --------------------------------------------------------------
// What the view control's callbacks pass on to the library. HandleServerSlot2 with -1: the
// view control's last client is gone, so the frame that CompleteFrameInit made ready is
// destroyed (which ends the server's message loop); 1, or 0 without such a frame. Any other
// argument changes nothing and answers 0.
DVPREZEN_API intptr_t DV_STDCALL HandleServerSlot2(void* callbacks, int argument);
// Slot 3 holds this operation itself; the view control does not call it. Answers 0.
DVPREZEN_API intptr_t DV_STDCALL HandleServerSlot3(void* callbacks);
// Notifications the library does not act on; answers 0.
DVPREZEN_API intptr_t DV_STDCALL HandleServerSlot7(void* callbacks, intptr_t a, intptr_t b);

// Runs the view window of `served` (the view control's embedded object, an IOleObject)
// modally over the frame: it shows the object's data source (read through its IDataObject
// in the format "Dorvane View Source") and its picture (CF_METAFILEPICT: the source's
// columns and first records), with OK, Cancel and, when `caller` is
// DVPREZEN_VIEW_FROM_BROWSER, Back. `connection`, `flags` and the last three values are the
// callers' customary values and change nothing. One of the answers above.
DVPREZEN_API int DV_STDCALL EditViewObject(void* connection, void* served, int flags, int caller,
                                           intptr_t reserved1, intptr_t reserved2,
                                           intptr_t reserved3);
#endif
