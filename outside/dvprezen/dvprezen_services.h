// dvprezen's services to the editors of the development environment (dvcedit, DVOLE417):
// object names, the header of a new definition, the library's own messages, the
// notifications by which the environment's object lists learn of new and changed objects,
// the modal state around outside dialogs, and the object lists of the pickers. The
// operations that show windows exist in the Windows build only.
#pragma once

#include <cstdint>

#include "dvprezen.h"

// Messages of the library's own table, shown by number.
#define DVPREZEN_MSG_NAME_TAKEN 1334

// Longest object name (bytes) that IsValidObjectName accepts.
#define DVPREZEN_OBJECT_NAME_MAX 31

// Whether `name` may name a new object: 1 to 31 bytes, no control character, no DEL and
// no backquote (the SQL of the kernel quotes names with it). 1 or 0.
DVPREZEN_API int DV_STDCALL IsValidObjectName(const char* name);

// Cuts `name` (DVPREZEN_OBJECT_NAME_MAX + 1 bytes or more) in place to at most
// DVPREZEN_OBJECT_NAME_MAX bytes, never inside a UTF-8 character.
DVPREZEN_API void DV_STDCALL ClipObjectName(char* name);

// Asks for a name until an object of `category` is created under it. `ask` shows the
// proposal in `name` (DVPREZEN_OBJECT_NAME_MAX + 1 bytes) and leaves the answer there: 1,
// or 0 when the user cancels. An invalid answer is asked again; a taken name is reported
// with `report`(context, DVPREZEN_MSG_NAME_TAKEN) and asked again; any other refusal of
// the kernel is reported with `report`(context, 0) and ends the prompt. 1 with the new
// object's number in `number`, or 0 (nothing was created).
typedef int(DV_STDCALL* DvNameAsker)(void* context, char* name);
typedef void(DV_STDCALL* DvErrorReporter)(void* context, int message);
DVPREZEN_API int DV_STDCALL CreateObjectAskingName(void* connection, int category, char* name,
                                                   DvNumber* number, DvNameAsker ask,
                                                   DvErrorReporter report, void* context);

// The header source of a new object's definition: the text that DefinitionHeaderWrite
// takes for a fresh header (a stored definition header of the kernel's form). Valid until
// the next call on the same thread; never null.
DVPREZEN_API const char* DV_STDCALL GetNewObjectHeaderText(void* connection);

// The text of message `id` of the library's table, or null for an unknown number.
DVPREZEN_API const char* DV_STDCALL GetMessageText(int id);

// The message about the last error of `connection`: "Chyba <number>: <text>", or "" when
// the connection is null or has no error. Valid until the next call on the same thread.
DVPREZEN_API const char* DV_STDCALL GetKernelErrorText(void* connection);
// The same for the calling thread's current connection (ConnectionCurrentGet).
DVPREZEN_API const char* DV_STDCALL GetLastKernelErrorText(void);

// ---- Notifications -------------------------------------------------------------------
// The environment registers one listener; every editor that creates or changes an object
// tells it through NotifyObjectCreated and NotifyObjectChanged. Without a listener the
// notifications are dropped.
typedef struct DvObjectListener {
  void* context;
  void(DV_STDCALL* created)(void* context, void* connection, int category, const char* name,
                            DvNumber number);
  void(DV_STDCALL* changed)(void* context, void* connection, DvNumber number, int category);
} DvObjectListener;

// Registers `listener` (copied; null removes the listener in force).
DVPREZEN_API void DV_STDCALL SetObjectListener(const DvObjectListener* listener);

DVPREZEN_API void DV_STDCALL NotifyObjectCreated(void* connection, int category,
                                                 const char* name, DvNumber number);
DVPREZEN_API void DV_STDCALL NotifyObjectChanged(void* connection, DvNumber number,
                                                 int category);

// ---- Object pickers ------------------------------------------------------------------
// What an object picker lists of `category`, a mask of:
#define DVPREZEN_LIST_PLAIN 1   // objects of a category without kinds (tables, queries...)
#define DVPREZEN_LIST_PAGES 2   // of WWW objects: templates and connectors
#define DVPREZEN_LIST_SELECTORS 4  // of WWW objects: selectors

// Calls `callback` with the name of each object of `category` of the connection's
// application that `kinds` selects, in order of name without regard to case; the
// callback answers 1 to go on, 0 to stop. 1, or 0 when the kernel cannot list them.
DVPREZEN_API int DV_STDCALL EnumObjectNames(void* connection, int category, int kinds,
                                            int(DV_STDCALL* callback)(void* context,
                                                                      const char* name),
                                            void* context);

// ---- Modal state ---------------------------------------------------------------------
// EnterModalState and LeaveModalState bracket an outside dialog: while the state is
// entered the environment's window `owner` takes no input (disabled at the first bracket,
// enabled again when the last is left). They nest; a Leave without an Enter does nothing.
DVPREZEN_API void DV_STDCALL EnterModalState(void* connection, void* owner);
DVPREZEN_API void DV_STDCALL LeaveModalState(void);
// The number of open brackets.
DVPREZEN_API int DV_STDCALL ModalDepth(void);

#ifdef _WIN32
// ---- Windows ----------------------------------------------------------------------------
// Fills a combo box with the objects of `category`: `clear` 1 empties it first (0 appends);
// `kinds` is the mask above; `select` is a name to select after filling (the first entry
// that begins with it, without regard to case), or null to leave the selection alone.
// The number of entries added.
DVPREZEN_API int DV_STDCALL FillObjectCombo(void* connection, int category, void* combo,
                                            int clear, int kinds, const char* select);
// FillObjectCombo of the plain objects of `category`, selecting nothing.
DVPREZEN_API int DV_STDCALL ListObjectsInCombo(void* connection, int category, void* combo,
                                               int clear);

// Asks for an object name in a dialog owned by `owner` showing `prompt`; `name`
// (DVPREZEN_OBJECT_NAME_MAX + 1 bytes) holds the proposal and receives the answer. OK is
// enabled only while the name is valid. 0 when the user cancels.
DVPREZEN_API int DV_STDCALL AskObjectName(void* owner, const char* prompt, char* name);
// AskObjectName and CreateObjectAskingName together, the messages in boxes owned by
// `owner`. 1 with the object's number and name, or 0 (nothing was created).
DVPREZEN_API int DV_STDCALL AskNameAndCreateObject(void* connection, void* owner, int category,
                                                   const char* prompt, DvNumber* number,
                                                   char* name);

// Shows message `id` of the library's table in a message box owned by `owner`.
DVPREZEN_API void DV_STDCALL ShowErrorById(void* owner, int id);
// Shows the kernel's last error.
DVPREZEN_API void DV_STDCALL ShowLastKernelError(void);
// Whether the key of virtual-key code `key` is held down. 1 or 0.
DVPREZEN_API int DV_STDCALL IsKeyDown(int key);
#endif
