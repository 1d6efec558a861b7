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
#define DVPREZEN_MSG_OBJECT_BUSY 1335  // another user holds the object
#define DVPREZEN_MSG_NOT_UTF8 1336     // a text that is no UTF-8 is not edited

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
// The environment registers one listener; every editor that creates, changes or deletes an
// object tells it through NotifyObjectCreated, NotifyObjectChanged and NotifyObjectDeleted.
// Without a listener (or without its member for the event) the notifications are dropped.
typedef struct DvObjectListener {
  void* context;
  void(DV_STDCALL* created)(void* context, void* connection, int category, const char* name,
                            DvNumber number);
  void(DV_STDCALL* changed)(void* context, void* connection, DvNumber number, int category);
  void(DV_STDCALL* deleted)(void* context, void* connection, int category, const char* name);
} DvObjectListener;

// Registers `listener` (copied; null removes the listener in force).
DVPREZEN_API void DV_STDCALL SetObjectListener(const DvObjectListener* listener);

DVPREZEN_API void DV_STDCALL NotifyObjectCreated(void* connection, int category,
                                                 const char* name, DvNumber number);
DVPREZEN_API void DV_STDCALL NotifyObjectChanged(void* connection, DvNumber number,
                                                 int category);
DVPREZEN_API void DV_STDCALL NotifyObjectDeleted(void* connection, int category,
                                                 const char* name);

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

// ---- Kinds of WWW objects -------------------------------------------------------------
// The editor library's classification of a WWW object's stored text (its definition
// header included): 0 template, 1 connector, 2 selector, -1 when it cannot tell. The text
// editor sets an object's kind bits with it.
typedef int(DV_STDCALL* DvKindClassifier)(const char* stored);
// Registers `classify` (null removes it; a library registers its own while it is loaded).
DVPREZEN_API void DV_STDCALL SetKindClassifier(DvKindClassifier classify);
// The registered classification of `stored`, or -1 without one.
DVPREZEN_API int DV_STDCALL ClassifyStoredText(const char* stored);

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

// Longest user name and password (bytes) that AskLogin gives.
#define DVPREZEN_LOGIN_TEXT_MAX 63

// Asks for a user name and a password to log in to `server` in a dialog ("Přihlášení")
// owned by `owner`. `user` and `password` (DVPREZEN_LOGIN_TEXT_MAX + 1 bytes each) hold the
// proposals and receive the answers; OK is enabled only while a user name is typed and
// neither text is longer than DVPREZEN_LOGIN_TEXT_MAX bytes. 1, or 0 when the user cancels
// (both buffers are then as they were).
DVPREZEN_API int DV_STDCALL AskLogin(void* owner, const char* server, char* user,
                                     char* password);

// Shows message `id` of the library's table in a message box owned by `owner`.
DVPREZEN_API void DV_STDCALL ShowErrorById(void* owner, int id);
// Shows the kernel's last error.
DVPREZEN_API void DV_STDCALL ShowLastKernelError(void);
// Whether the key of virtual-key code `key` is held down. 1 or 0.
DVPREZEN_API int DV_STDCALL IsKeyDown(int key);
// Lets the user pick a folder in the shell's folder dialog owned by `owner`, with `title`
// above the tree. `folder` (`size` bytes, UTF-8) holds the proposal and receives the
// chosen path. 1, or 0 when the user cancels or the path does not fit (the buffer is then
// as it was).
DVPREZEN_API int DV_STDCALL BrowseForFolder(void* owner, const char* title, char* folder,
                                            int size);
// Lets the user pick a program file in the open-file dialog ("Vyhledat program") owned by
// `owner`. `path` (`size` bytes, UTF-8) holds the proposal and receives the choice. 1, or
// 0 as BrowseForFolder.
DVPREZEN_API int DV_STDCALL BrowseForProgram(void* owner, char* path, int size);

// ---- Text editors ----------------------------------------------------------------------
// Flags of OpenTextEditor: a save sets a WWW object's kind bits from its text.
#define DVPREZEN_EDITOR_SET_KIND 0x800
// The command (WM_COMMAND) by which the environment's Save reaches the active editor.
#define DVPREZEN_EDITOR_SAVE 0xE160

// The environment's connection and MDI client (a window of class MDICLIENT), in which
// OpenTextEditor opens its editors; null removes them (no editor opens then).
DVPREZEN_API void DV_STDCALL SetEditorClient(void* connection, void* mdi_client);

// Opens an MDI child editor on the text of column `column` of object `number` of the
// environment's connection (`connection` null) or of `connection`; for a new object
// `number` is -1 and `column` holds its category: the text starts empty and the first save
// names and creates the object. `mode` and `limit` are the callers' customary 1 and 0xFFFF
// and change nothing: the editor holds texts of any length. `flags` is a mask of the flags
// above (other bits are ignored). `x`, `y`, `width` and `height` place the window, -1 for
// the client's choice. The editor's window, or null: no client, a record another user holds
// (DVPREZEN_MSG_OBJECT_BUSY), a failed read (the kernel's error) or a text that is no UTF-8
// (DVPREZEN_MSG_NOT_UTF8; the stored bytes stay as they are), each reported in a box.
// An editor already open on the object is brought forward instead. The window passes the
// edit messages (EM_*, WM_PASTE, WM_GETTEXT...) to its edit control; DVPREZEN_EDITOR_SAVE
// stores the text, and closing a changed text asks whether to store it.
DVPREZEN_API void* DV_STDCALL OpenTextEditor(void* connection, int mode, DvNumber number,
                                            int column, int limit, unsigned flags, int x, int y,
                                            int width, int height);

// Closes every open editor as the user closes one (a changed text asks whether to store
// it), before the environment's frame goes. 1 when all are closed, 0 when one stays open
// (its question was cancelled, or its text could not be stored).
DVPREZEN_API int DV_STDCALL CloseAllTextEditors(void);

// The editor window open on object `number` of `category` of `connection`, or null.
DVPREZEN_API void* DV_STDCALL FindOpenObjectWindow(void* connection, int category,
                                                  DvNumber number);
#endif
