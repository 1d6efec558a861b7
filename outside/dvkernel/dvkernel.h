// dvkernel: the Dorvane database client kernel.
//
// Every database access of the deliverables goes through these operations. They follow
// dv_api.h: stdcall C functions that take the connection handle first (where they work on
// a connection) and return 0 on success; a failure returns the error number that
// ErrorNumberGet tells afterwards (README.md lists the numbers). Texts and lists that the
// kernel hands out are freed with KernelFree.
//
// A connection handle is the address of a block that the caller owns (of
// DV_CONNECTION_BLOCK_SIZE bytes) and prepares with ConnectionInit; the kernel keeps its
// state behind it. A connection is used by one thread at a time.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "dv_api.h"

#ifdef DVKERNEL_BUILDING
#define DVKERNEL_LINKAGE DV_EXPORT
#else
#define DVKERNEL_LINKAGE DV_IMPORT
#endif
#define DVKERNEL_API DV_EXTERN_C DVKERNEL_LINKAGE
// An operation whose answer says whether it failed (a DvResult, or a nonzero success).
#define DVKERNEL_CHECKED DV_EXTERN_C DV_NODISCARD DVKERNEL_LINKAGE

// ---- Memory ---------------------------------------------------------------------------

// Owner tags of kernel memory: who allocated a block.
enum DvOwnerTag {
  kDvOwnerKernel = 1,      // blocks the kernel hands out (definitions, lists)
  kDvOwnerCgi = 100,       // dvcgi
  kDvOwnerEditList = 53,   // dvcedit: the list of referenced WWW objects
  kDvOwnerEdit = 89,       // dvcedit: strings, builders, wizard objects
  kDvOwnerOleServer = 47,  // DVOLE417
};

// Allocates `size` zero-filled bytes of kernel memory for `owner`; null when memory is
// short. A block of size 0 is a valid, distinct block.
DVKERNEL_API void* DV_STDCALL KernelAlloc(size_t size, int owner);

// Frees a block of KernelAlloc; null is ignored. A pointer that is not a live kernel
// block (freed twice, or from another allocator) is refused: nothing is freed, the
// refusal is written to standard error, and the result is nonzero. Like free, it may be
// called without looking at the answer: the refusal is reported already and the caller
// can do nothing more about it.
DVKERNEL_API DvResult DV_STDCALL KernelFree(void* block);

// The owner tag of a live kernel block, or -1 for anything else.
DVKERNEL_API int DV_STDCALL KernelOwnerGet(const void* block);

// ---- Shared numbers -------------------------------------------------------------------

// Object categories of the catalogue.
enum DvCategory {
  kDvCategoryTable = 0,
  kDvCategoryUser = 1,
  kDvCategoryView = 2,
  kDvCategoryQuery = 3,
  kDvCategoryProgram = 4,
  kDvCategoryApplication = 7,
  kDvCategoryRole = 10,
  kDvCategorySetup = 14,  // stored setup objects ("_wparams", "_fwstorage")
  kDvCategoryWww = 18,    // WWW objects
  kDvCategoryFolder = 19,
  kDvCategorySequence = 20,
};

// System tables: 0 the tables, 1 the objects. Columns of the object table (table 1).
enum DvObjectColumn {
  kDvObjColDeleted = 0,     // Boolean, always FALSE
  kDvObjColCategory = 1,    // Char: the category number
  kDvObjColAplUuid = 2,     // Binary(12): the owning application's UUID
  kDvObjColName = 3,        // CHAR(31): the name, NUL-terminated when read
  kDvObjColFolder = 4,      // Short: the folder index
  kDvObjColModified = 5,    // Timestamp: the time of the last change
  kDvObjColDefinition = 6,  // Text, variable length: the definition
  kDvObjColFlags = 7,       // TinyInt (one byte): low three bits = WWW object kind
};

// The access modes of RoleMembershipAccess (and of the rights of a later release).
#define DV_ACCESS_WRITE 0
#define DV_ACCESS_READ 1

// Length limits (bytes): names of servers, applications, objects, users and roles.
#define DV_NAME_MAX 31
#define DV_NAME_BUFFER 32
// The stored definition header in front of a WWW object's text.
#define DV_DEFINITION_HEADER_LENGTH 46
// Every formatter writes at most this many bytes, terminator included.
#define DV_FORMAT_BUFFER 128

// The connection block that every caller embeds and hands to ConnectionInit.
#define DV_CONNECTION_BLOCK_SIZE 5000

// The kernel's version as ServerVersionGet gives it: major in the high word.
#define DV_KERNEL_VERSION_MAJOR 7
#define DV_KERNEL_VERSION_MINOR 0

// ---- Servers and connections ----------------------------------------------------------

// Creates a server: a new SQLite file at `path` (which must not exist) with an empty
// catalogue, registered under the registry key of servers as `server` (Version "5",
// Path). `kdf_iterations` is the PBKDF2 cost of the server's password hashes (0 gives the
// default; at least the README's minimum). Changes nothing when it fails. Used by dvadmin.
DVKERNEL_CHECKED DvResult DV_STDCALL ServerCreate(const char* server, const char* path,
                                                  uint32_t kdf_iterations);

// Prepares a connection block (at least 16 bytes; every caller gives
// DV_CONNECTION_BLOCK_SIZE) for use. A block that is still connected is disconnected first.
DVKERNEL_CHECKED DvResult DV_STDCALL ConnectionInit(void* connection);

// Connects a prepared block to the registered server `server`. `options` is reserved
// (pass -1). Results: 0 connected; 16 when the server refuses one more client; others
// see README.md.
DVKERNEL_CHECKED DvResult DV_STDCALL ServerConnect(void* connection, const char* server,
                                                   int options);

// Makes the connection the current one of the calling thread.
DVKERNEL_CHECKED DvResult DV_STDCALL ConnectionActivate(void* connection);

// The calling thread's current connection (the last one ConnectionActivate made current
// on this thread and that has not been disconnected since), or null.
DVKERNEL_API void* DV_STDCALL ConnectionCurrentGet(void);

// Ends the connection: its record locks and its client slot are released, the login and
// the application are forgotten. The block stays prepared and can connect again.
DVKERNEL_CHECKED DvResult DV_STDCALL ServerDisconnect(void* connection);

// Ends the connection of a process that ends next. A connection that committed no change
// and has no transaction open leaves its database, statements, locks and client slot to
// the end of the process, which releases them: no schema is freed and no checkpoint is
// made. One that committed a change, or is in a transaction, is disconnected as
// ServerDisconnect does, so that the last connection still checkpoints its log. Either
// way the block counts as disconnected and can connect again (a left connection is then
// closed first).
DVKERNEL_CHECKED DvResult DV_STDCALL ServerDisconnectAtProcessEnd(void* connection);

// Opens the registered server `server` as the process's open server (for connections that
// ConnectionOpen binds to it). `flags` is reserved.
DVKERNEL_CHECKED DvResult DV_STDCALL ServerOpen(const char* server, int flags);

// Connects `connection` (prepared by ConnectionInit when its first byte is not yet the
// kernel's) to the process's open server. `flags` is reserved.
DVKERNEL_CHECKED DvResult DV_STDCALL ConnectionOpen(void* connection, int flags);

// Closes a connection that ConnectionOpen opened (the same as ServerDisconnect).
DVKERNEL_CHECKED DvResult DV_STDCALL ConnectionClose(void* connection);

// Sets the connection's wait for a busy database file, in milliseconds (0 to 600000).
DVKERNEL_CHECKED DvResult DV_STDCALL ConnectionParamSet(void* connection, int busy_wait_ms);

// The kernel's version: major in the high word, minor in the low word; 0 when the handle
// is not a prepared connection.
DVKERNEL_API uint32_t DV_STDCALL ServerVersionGet(void* connection);

// Nonzero when `server` is registered and its file is a readable server database.
DVKERNEL_API int DV_STDCALL ServerRunningTest(const char* server);

// Watches the registration of servers for `window`: after each change below the key of
// servers (a server registered or removed, a value written), the kernel posts
// DV_SERVER_WATCH_MESSAGE (wParam and lParam 0) to the window, from a thread of its own.
// A second start for the same window changes nothing. 18 when the key cannot be watched;
// on systems without windows 68.
#define DV_SERVER_WATCH_MESSAGE 0x8417
DVKERNEL_CHECKED DvResult DV_STDCALL ServerWatchStart(void* window);

// Ends the watch of `window` (nothing is posted after it returns); 0 also when none ran.
DVKERNEL_CHECKED DvResult DV_STDCALL ServerWatchStop(void* window);

// Appends `text` (cut to the README's limit) to the server's message log, with the time,
// the process and the login name.
DVKERNEL_CHECKED DvResult DV_STDCALL ServerMessageSend(void* connection, const char* text);

// ---- Logins ---------------------------------------------------------------------------

// The name of the logged-in user; "" when nobody is logged in. Valid until the next login
// operation on the connection.
DVKERNEL_API const char* DV_STDCALL LoginNameGet(void* connection);

// Logs in as the web user "__web", without a password (the database file's permissions
// decide who may connect). 149 when the server has no such user.
DVKERNEL_CHECKED DvResult DV_STDCALL WebUserLogin(void* connection);

// Logs in with a user name and password. 149 when the user does not exist; 41 when the
// password is wrong or the user has none.
DVKERNEL_CHECKED DvResult DV_STDCALL UserLogin(void* connection, const char* user,
                                               const char* password);

// Logs in as the user named like the operating system account of the process; `name`
// must be "*NETWORK". 149 when the server has no such user.
DVKERNEL_CHECKED DvResult DV_STDCALL NetworkLogin(void* connection, const char* name);

// Logs in as the server's owner, the administrator of the catalogue: allowed only when the
// process may write the server's database file. Used by dvadmin.
DVKERNEL_CHECKED DvResult DV_STDCALL OwnerLogin(void* connection);

// Logs out; the connection stays connected.
DVKERNEL_CHECKED DvResult DV_STDCALL LoginReset(void* connection);

// ---- Applications ---------------------------------------------------------------------

// Selects the application `name` (compared without regard to case); `flags` is reserved.
// Objects are then found in that application. 150 when there is no such application.
DVKERNEL_CHECKED DvResult DV_STDCALL ApplicationSelect(void* connection, const char* name,
                                                       int flags);

// The selected application: its 12-byte UUID, its name and the server's name (buffers of
// DV_NAME_BUFFER bytes); any output may be null.
DVKERNEL_CHECKED DvResult DV_STDCALL ApplicationInfoGet(void* connection, uint8_t* uuid,
                                                        char* application, char* server);

// ---- Objects --------------------------------------------------------------------------

// One object in a list: what ObjectListGet and ObjectCacheGet give.
typedef struct DvObjectEntry {
  char name[DV_NAME_BUFFER];
  DvNumber number;
  uint8_t flags;
  uint8_t category;
  uint16_t folder;
  uint16_t reserved;
  DvTimestamp modified;
} DvObjectEntry;

// Finds the object `name` (without regard to case) of `category`: applications (7) and
// users (1) on the server, everything else in the selected application. 0 and the number
// when found; 30 (149 for a user) when not.
DVKERNEL_CHECKED DvResult DV_STDCALL ObjectFind(void* connection, const char* name, int category,
                                                DvNumber* number);

// Creates an empty object in the selected application (an application itself for
// category 7). Needs a login. 172 when the name is taken; 36 for a name that is not
// valid. Tables come from SQL and users from UserCreate, not from here.
DVKERNEL_CHECKED DvResult DV_STDCALL ObjectCreate(void* connection, const char* name, int category,
                                                  DvNumber* number);

// The objects of `category` (scoped as ObjectFind), sorted by name without regard to
// case, as a kernel block of entries that ends with an entry numbered DV_NO_NUMBER;
// the caller frees it with KernelFree. `flags` is reserved (0).
DVKERNEL_CHECKED DvResult DV_STDCALL ObjectListGet(void* connection, int category, int flags,
                                                   DvObjectEntry** list);

// The connection's cached table of `category` in the same form, owned by the kernel and
// valid until the next ObjectCreate, RecordDelete, AttributeWrite, ApplicationSelect or
// DefinitionCacheFlush on the connection (getting another category's table meanwhile
// keeps it). The folders (19) come in index order instead: entry 0 stands for the top
// level and entry i is the folder whose index (kept in the objects' folder column) is i,
// which is its object number; free indexes give entries without a name.
DVKERNEL_CHECKED DvResult DV_STDCALL ObjectCacheGet(void* connection, int category,
                                                    const DvObjectEntry** table);

// Deletes a record of a system table: on table 1 the object (an application only when it
// is empty), on table 0 the table with its data. Needs a login; refused (20) while
// another connection holds a lock on the record.
DVKERNEL_CHECKED DvResult DV_STDCALL RecordDelete(void* connection, DvNumber table,
                                                  DvNumber record);

// ---- Record locks ---------------------------------------------------------------------
// Read locks are shared, write locks exclusive, between connections of any process; a
// connection's own locks nest (each lock needs its unlock). Locks end with the connection
// and with the process that holds them. 20 when another connection holds a conflicting
// lock, 21 when unlocking a lock that is not held.

DVKERNEL_CHECKED DvResult DV_STDCALL RecordReadLock(void* connection, DvNumber table,
                                                    DvNumber record);
DVKERNEL_CHECKED DvResult DV_STDCALL RecordReadUnlock(void* connection, DvNumber table,
                                                      DvNumber record);
DVKERNEL_CHECKED DvResult DV_STDCALL RecordWriteLock(void* connection, DvNumber table,
                                                     DvNumber record);
DVKERNEL_CHECKED DvResult DV_STDCALL RecordWriteUnlock(void* connection, DvNumber table,
                                                       DvNumber record);

// ---- Values of the object table (table 1) --------------------------------------------
// `index` is 0xFFFF for the single-valued columns of the object table. Writes need a
// login and are refused (20) while another connection holds a lock on the record.

// The length in bytes of a variable-length value (column 6: the definition).
DVKERNEL_CHECKED DvResult DV_STDCALL VarLengthGet(void* connection, DvNumber table, DvNumber record,
                                                  int column, int index, uint32_t* length);

// Cuts or extends (with zero bytes) a variable-length value to `length` bytes.
DVKERNEL_CHECKED DvResult DV_STDCALL VarLengthSet(void* connection, DvNumber table, DvNumber record,
                                                  int column, int index, uint32_t length);

// Reads up to `size` bytes from `offset` into `buffer`; *read is the count read (0 at or
// past the end). No terminator is added.
DVKERNEL_CHECKED DvResult DV_STDCALL VarPartRead(void* connection, DvNumber table, DvNumber record,
                                                 int column, int index, uint32_t offset,
                                                 uint32_t size, void* buffer, uint32_t* read);

// Writes `size` bytes at `offset`; the value grows when needed (a gap is zero-filled).
DVKERNEL_CHECKED DvResult DV_STDCALL VarPartWrite(void* connection, DvNumber table, DvNumber record,
                                                  int column, int index, uint32_t offset,
                                                  uint32_t size, const void* bytes);

// Reads one fixed-size value into `buffer` in its payload form (a name NUL-terminated in
// DV_NAME_BUFFER bytes, the flags one byte; see DvObjectColumn for the sizes).
DVKERNEL_CHECKED DvResult DV_STDCALL AttributeRead(void* connection, DvNumber table,
                                                   DvNumber record, int column, int index,
                                                   void* buffer);

// Writes one fixed-size value: on the object table the flags (column 7) and the folder
// (column 4). Needs a login.
DVKERNEL_CHECKED DvResult DV_STDCALL AttributeWrite(void* connection, DvNumber table,
                                                    DvNumber record, int column, int index,
                                                    const void* buffer);

// ---- Definitions ----------------------------------------------------------------------

// The definition of object `number` of `category` as a NUL-terminated kernel block (the
// caller frees it with KernelFree); null on failure (ErrorNumberGet tells why).
DVKERNEL_API char* DV_STDCALL DefinitionLoad(void* connection, DvNumber number, int category);

// 1 when `text` begins with a stored definition header (then, when `header` is not null,
// the header's 46 characters and a terminator are copied into it); 0 otherwise.
// `reserved` is 0.
DVKERNEL_API int DV_STDCALL DefinitionHeaderTest(const char* text, char* header, int reserved);

// Writes a header of 46 characters and a terminator at the start of `buffer` (at least 47
// bytes). With `source` a header (the one read with the object) the creation time is kept
// and the change time is now; with null or anything else both are now.
DVKERNEL_CHECKED DvResult DV_STDCALL DefinitionHeaderWrite(char* buffer, const char* source);

// Drops the connection's cached definitions and object tables: of table `table` (its
// cached definition), or everything with 0xFFFF. `reserved` is 0.
DVKERNEL_CHECKED DvResult DV_STDCALL DefinitionCacheFlush(void* connection, DvNumber table,
                                                          int reserved);

// ---- Errors ---------------------------------------------------------------------------

// The number of the connection's last error (0 after a success); 128 means that
// ErrorDetailGet holds the number (an error of the database engine).
DVKERNEL_API uint16_t DV_STDCALL ErrorNumberGet(void* connection);

// The full number of the connection's last error (the same as ErrorNumberGet unless that
// is 128).
DVKERNEL_API int DV_STDCALL ErrorDetailGet(void* connection);

// The text of error `number` into `buffer` of `size` bytes, always terminated and cut at a
// character boundary: the connection's own message when `number` is its last error, else
// the catalogue's text; "" for an unknown number. A null connection gives the catalogue.
DVKERNEL_CHECKED DvResult DV_STDCALL ErrorTextGet(void* connection, int number, char* buffer,
                                                  int size);

// Records error `number` (1 to 65535, not 128) with the message `text` (null: the
// catalogue's text) as the connection's last error, for a library that works through the
// kernel and reports its own failures the kernel's way (dvprezen's data import). Answers
// `number`; 2 when the number is out of range, 4 for a block that is not prepared. The
// answer is the number recorded rather than a success, so it may go unread.
DVKERNEL_API DvResult DV_STDCALL ErrorSet(void* connection, int number, const char* text);

// ---- Names ----------------------------------------------------------------------------

// Puts an identifier into the kernel's identifier case (upper case, Czech letters
// included), in place.
DVKERNEL_CHECKED DvResult DV_STDCALL IdentifierNormalize(char* name);

// Compares two names without regard to case: <0, 0 or >0.
DVKERNEL_API int DV_STDCALL NameCompare(const char* a, const char* b);

// Turns a name into its display form in place: mode 1 gives a capital first letter and
// small letters after it; mode 0 leaves it.
DVKERNEL_CHECKED DvResult DV_STDCALL NameDisplayFormat(char* name, int mode);

// Turns a stored name field (DV_NAME_MAX bytes, padded with blanks or NULs, not always
// terminated) in a buffer of DV_NAME_BUFFER bytes into a terminated name, in place.
DVKERNEL_CHECKED DvResult DV_STDCALL StoredNameConvert(char* name);

// ---- Users and roles ------------------------------------------------------------------

// Creates a user with four descriptive texts (any may be null) and a password (null or
// empty: the user has none and logs in only as the web user or by network login). The
// password is kept only as a salted PBKDF2 hash. Needs a login. 172 when the name is
// taken. `number` may be null.
DVKERNEL_CHECKED DvResult DV_STDCALL UserCreate(void* connection, const char* user,
                                                const char* given_name, const char* family_name,
                                                const char* title, const char* identification,
                                                const char* password, DvNumber* number);

// Reads (DV_ACCESS_READ: *member becomes 1 or 0) or writes (DV_ACCESS_WRITE: 1 adds, 0
// removes) the membership of user `user` in role `role` (numbers from ObjectFind).
DVKERNEL_CHECKED DvResult DV_STDCALL RoleMembershipAccess(void* connection, DvNumber user,
                                                          DvNumber role, int mode, uint8_t* member);

// ---- SQL ------------------------------------------------------------------------------
// Dorvane SQL (README.md, "SQL") is translated to the database engine's SQL; values never
// travel as statement text: literals and host parameters are bound. A login other than the
// owner runs every statement under its rights (PrivilegeAccess).

// SqlExecute's 32-bit result for a statement that opened a cursor: the high word 0xFFFF,
// the low word the cursor number (never 0xFFFF).
#define DV_RESULT_CURSOR_MARK 0xFFFF0000u
#define DV_RESULT_IS_CURSOR(result) \
  (((uint32_t)(result) >> 16) == 0xFFFFu && ((uint32_t)(result)&0xFFFFu) != 0xFFFFu)

// One host parameter of SqlExecuteParams (:name in the text), a packed record: 39 bytes on
// 32-bit Windows, where the pointer has 4 bytes. The caller owns the record and the buffer.
#define DV_PARAMETER_NAME_MAX 18
#define DV_PARAMETER_IN 1      // :<name   the value goes into the statement
#define DV_PARAMETER_OUT 2     // :>name   SELECT ... INTO writes it
#define DV_PARAMETER_IN_OUT 3  // :name    both
#pragma pack(push, 1)
typedef struct DvSqlParameter {
  char name[DV_PARAMETER_NAME_MAX + 1];  // NUL-terminated, in identifier case
  int32_t direction;                     // DV_PARAMETER_IN, _OUT or _IN_OUT
  int32_t kind;                          // ValueKind of the value behind data
  void* data;                            // the value in its payload form (a text NUL-terminated)
  uint32_t size;                         // bytes behind data (for texts capacity + 1)
  uint32_t length;                       // bytes of the value; an output updates it
} DvSqlParameter;
#pragma pack(pop)

// Runs a text of one or more statements separated by ";" in order. *result is the cursor
// mark of the last SELECT of the text when it has one (the cursors of earlier SELECTs are
// closed), else the result of the last statement: the new table's number for CREATE TABLE,
// the new sequence's for CREATE SEQUENCE, the count of records changed for INSERT, UPDATE
// and DELETE, 0 for the rest. When a statement fails, those after it do not run, and the
// cursors and the transaction that the text itself opened are closed and rolled back.
DVKERNEL_CHECKED DvResult DV_STDCALL SqlExecute(void* connection, const char* text,
                                                uint32_t* result);

// SqlExecute with host parameters: each :name of the text (a name compared in identifier
// case, at most DV_PARAMETER_NAME_MAX bytes) is bound to the record of that name; an output
// parameter (SELECT ... INTO :name) receives the value of the answer's first record.
DVKERNEL_CHECKED DvResult DV_STDCALL SqlExecuteParams(void* connection, const char* text,
                                                      uint32_t* result, DvSqlParameter* parameters,
                                                      int count);

// Sets the connection's SQL option bits in `mask` to those of `values` (README.md lists
// the bits; unknown bits are kept and have no effect).
DVKERNEL_CHECKED DvResult DV_STDCALL SqlOptionSet(void* connection, uint32_t mask, uint32_t values);

// The tables and stored queries that a query text reads, at most DV_QUERY_SOURCES_MAX:
// numbers[i] the object number, kinds[i] 0 for a table and nonzero for a query. The count,
// or -1 when the text cannot be analysed (or reads more sources than there is room for).
#define DV_QUERY_SOURCES_MAX 50
DVKERNEL_API int DV_STDCALL QuerySourcesList(void* connection, const char* text, DvNumber* numbers,
                                             uint8_t* kinds);

// ---- Cursors --------------------------------------------------------------------------
// A cursor holds the whole answer of a SELECT, read when it opens: its record count is known
// at once and records are read in any order. Cursor numbers start at 0x8000, table numbers
// lie below, so the operations that take either tell them apart. Column 0 of a cursor is
// the deleted flag (Boolean, always FALSE); the answer's columns are 1, 2, ...

// Opens a cursor on a SELECT text (SqlExecute's rules; the text must give an answer).
DVKERNEL_CHECKED DvResult DV_STDCALL CursorOpen(void* connection, const char* text,
                                                DvNumber* cursor);

// Opens a cursor on the stored query `query` (category 3): its definition from its first
// SELECT on.
DVKERNEL_CHECKED DvResult DV_STDCALL QueryCursorOpen(void* connection, DvNumber query,
                                                     DvNumber* cursor);

DVKERNEL_CHECKED DvResult DV_STDCALL CursorClose(void* connection, DvNumber cursor);

// The number of records of a cursor.
DVKERNEL_CHECKED DvResult DV_STDCALL RecordCountGet(void* connection, DvNumber cursor,
                                                    uint32_t* count);

// Called once per column: its name, its ValueKind, its multiplicity (1 single-valued) and
// its declared length (String kinds; else 0). Answers 1 to go on, 0 to stop.
typedef int(DV_STDCALL* DvAttributeCallback)(const char* name, uint8_t kind, uint8_t multiplicity,
                                             uint16_t length);

// Calls `callback` for each column of a table or a cursor, in order (not for column 0).
// Nonzero on success; 0 on failure, also when the callback stopped (ErrorNumberGet tells).
DVKERNEL_CHECKED int DV_STDCALL AttributesEnumerate(void* connection, DvNumber table_or_cursor,
                                                    DvAttributeCallback callback);

// Describes the column `name` (without regard to case) of a table or a cursor: its number,
// ValueKind, multiplicity and declared length; any output may be null. Nonzero when the
// column exists; 0 otherwise (33) or on failure.
DVKERNEL_CHECKED int DV_STDCALL AttributeInfoGet(void* connection, DvNumber table_or_cursor,
                                                 const char* name, uint8_t* column, uint8_t* kind,
                                                 uint8_t* multiplicity, uint16_t* length);

// The number of values of a column in a record of a cursor: 1 (every column of an answer is
// single-valued).
DVKERNEL_CHECKED DvResult DV_STDCALL ValueCountGet(void* connection, DvNumber cursor,
                                                   DvNumber record, int column, uint16_t* count);

// AttributeRead, VarLengthGet and VarPartRead (above) read cursors as well: `table` is the
// cursor, `index` 0xFFFF. AttributeRead writes the payload form of the column's kind: texts
// NUL-terminated, at most 255 bytes and the terminator (String columns are at most 255
// bytes long; longer ones are reported as Text and read with VarPartRead).

// Record numbers of the operations above are 16-bit; these take 32-bit ones, for answers
// of more than 65535 records. CursorAttributeRead writes at most `size` bytes: a text is
// cut (at a character boundary) to size - 1 bytes and terminated; a fixed-size value that
// does not fit is refused (35).
DVKERNEL_CHECKED DvResult DV_STDCALL CursorAttributeRead(void* connection, DvNumber cursor,
                                                         uint32_t record, int column, int index,
                                                         void* buffer, uint32_t size);
// CursorAttributeRead that also gives the value's whole length in bytes (CursorVarLengthGet's
// answer) in `*length`: one call tells whether a text arrived whole.
DVKERNEL_CHECKED DvResult DV_STDCALL CursorAttributeReadSized(void* connection, DvNumber cursor,
                                                              uint32_t record, int column,
                                                              int index, void* buffer,
                                                              uint32_t size, uint32_t* length);
DVKERNEL_CHECKED DvResult DV_STDCALL CursorVarLengthGet(void* connection, DvNumber cursor,
                                                        uint32_t record, int column, int index,
                                                        uint32_t* length);
DVKERNEL_CHECKED DvResult DV_STDCALL CursorVarPartRead(void* connection, DvNumber cursor,
                                                       uint32_t record, int column, int index,
                                                       uint32_t offset, uint32_t size, void* buffer,
                                                       uint32_t* read);

// What a cursor holds in memory (`held`, every byte of its store) against the bytes of its
// values (`data`). For benchmarks and diagnostics.
DVKERNEL_CHECKED DvResult DV_STDCALL CursorMemoryGet(void* connection, DvNumber cursor,
                                                     uint64_t* held, uint64_t* data);

// ---- Transactions ---------------------------------------------------------------------
// One transaction at a time per connection; everything the connection does in it, DDL and
// sequence values included, commits or rolls back together. 65 when one is open already
// (TransactionStart) or none is (TransactionCommit, TransactionRollback); 128 with the
// detail 1005 (the file is busy) when another connection writes for longer than the
// connection's wait (ConnectionParamSet).

DVKERNEL_CHECKED DvResult DV_STDCALL TransactionStart(void* connection);
DVKERNEL_CHECKED DvResult DV_STDCALL TransactionCommit(void* connection);
DVKERNEL_CHECKED DvResult DV_STDCALL TransactionRollback(void* connection);

// ---- Rights ---------------------------------------------------------------------------
// A rights record has DV_RIGHTS_RECORD bytes: byte 0 flags, bytes 1 to 64 two bits per
// column (column c in byte 1 + c / 4 at bit 2 * (c % 4): the low bit reading, the high bit
// writing; 0x55 reads all four columns of a byte).
#define DV_RIGHTS_RECORD 65
#define DV_RIGHT_USE 0x01     // byte 0: use an object (a sequence, a WWW object, a query)
#define DV_RIGHT_DELETE 0x02  // byte 0: delete records of a table
#define DV_RIGHT_INSERT 0x04  // byte 0: insert records into a table
#define DV_RIGHTS_ALL_RECORDS 0xFFFF

// Reads (DV_ACCESS_READ) or writes (DV_ACCESS_WRITE, the owner only) the rights of the
// subject `subject` of `subject_category` (1 a user, 10 a role) on: table 0 with a table's
// number (the table as an object), table 1 with an object's number (another object), or a
// table with record DV_RIGHTS_ALL_RECORDS (the table's records). A subject without a record
// reads as zeros. A login's rights are its own and those of its roles, ORed.
DVKERNEL_CHECKED DvResult DV_STDCALL PrivilegeAccess(void* connection, DvNumber subject,
                                                     int subject_category, DvNumber table,
                                                     DvNumber record, int mode, uint8_t* rights);

// Drops the connection's cached rights: of `table` (a table number), or all with -1.
DVKERNEL_CHECKED DvResult DV_STDCALL PrivilegeCacheFlush(void* connection, int table);

// ---- Dates, times, timestamps ---------------------------------------------------------
// A date is day + 31 * month + 372 * year (day and month from 0), a time milliseconds
// since midnight, a timestamp the README's encoding in whole seconds; DV_NULL_DATE is the
// NONE of all three. Unsigned order of the values is the order of the moments.

DVKERNEL_API DvDate DV_STDCALL TodayGet(void);
DVKERNEL_API DvTime DV_STDCALL NowGet(void);

// Day 1-31, month 1-12, year 0-9999; NONE for a day that does not exist.
DVKERNEL_API DvDate DV_STDCALL DateMake(int day, int month, int year);
// NONE for parts out of range.
DVKERNEL_API DvTime DV_STDCALL TimeMake(int hour, int minute, int second, int millisecond);
// NONE when either part is NONE or the moment lies outside the timestamp range.
DVKERNEL_API DvTimestamp DV_STDCALL TimestampMake(DvDate date, DvTime time);
DVKERNEL_API DvDate DV_STDCALL TimestampDateGet(DvTimestamp timestamp);
DVKERNEL_API DvTime DV_STDCALL TimestampTimeGet(DvTimestamp timestamp);

// The parts (day and month from 1); -1 for NONE or a value that is not valid.
DVKERNEL_API int DV_STDCALL DateDayGet(DvDate date);
DVKERNEL_API int DV_STDCALL DateMonthGet(DvDate date);
DVKERNEL_API int DV_STDCALL DateYearGet(DvDate date);
DVKERNEL_API int DV_STDCALL TimeHourGet(DvTime time);
DVKERNEL_API int DV_STDCALL TimeMinuteGet(DvTime time);
DVKERNEL_API int DV_STDCALL TimeSecondGet(DvTime time);
DVKERNEL_API int DV_STDCALL TimeMillisecondGet(DvTime time);

// ---- Parsing --------------------------------------------------------------------------
// Blanks around the text are ignored; a text of blanks gives the NONE value and success.
// On failure the result is nonzero and the value NONE.

DVKERNEL_CHECKED DvResult DV_STDCALL DateParse(const char* text, DvDate* value);
DVKERNEL_CHECKED DvResult DV_STDCALL TimeParse(const char* text, DvTime* value);
DVKERNEL_CHECKED DvResult DV_STDCALL TimestampParse(const char* text, DvTimestamp* value);
// Decimal comma or point, digit groups separated by single blanks, ",-" for no decimals,
// an exponent. NONE is the kernel's Real NONE.
DVKERNEL_CHECKED DvResult DV_STDCALL RealParse(const char* text, double* value);
DVKERNEL_CHECKED DvResult DV_STDCALL BigIntParse(const char* text, int64_t* value);

// ---- Formatting -----------------------------------------------------------------------
// Each writes a terminated text into `buffer` (DV_FORMAT_BUFFER bytes are always enough);
// NONE gives "". An unknown format code is refused with "" written.

DVKERNEL_CHECKED DvResult DV_STDCALL IntegerFormat(int32_t value, char* buffer);
DVKERNEL_CHECKED DvResult DV_STDCALL BigIntFormat(int64_t value, char* buffer);
// 0 decimals: "123,-"; 1: "123,5"; 2 or more: the accounting form "1 234,50".
DVKERNEL_CHECKED DvResult DV_STDCALL MoneyFormat(const DvMoney* money, char* buffer, int decimals);
// Codes (README.md): -1..-99 fixed decimals; 1..100 significant digits in exponent form;
// 101.. the accounting form with code - 100 decimals; -100..-102 as MoneyFormat 0..2.
DVKERNEL_CHECKED DvResult DV_STDCALL RealFormat(double value, char* buffer, int code);
// Codes 0..5 (README.md).
DVKERNEL_CHECKED DvResult DV_STDCALL DateFormat(DvDate date, char* buffer, int code);
// Codes 0..3.
DVKERNEL_CHECKED DvResult DV_STDCALL TimeFormat(DvTime time, char* buffer, int code);
// Codes 0..17.
DVKERNEL_CHECKED DvResult DV_STDCALL TimestampFormat(DvTimestamp timestamp, char* buffer, int code);
// The same as TimestampFormat.
DVKERNEL_CHECKED DvResult DV_STDCALL TimestampToText(DvTimestamp timestamp, char* buffer, int code);

// ---- Money ----------------------------------------------------------------------------
// Money is a signed 48-bit count of hundredths: bytes 0-1 the unsigned low word, bytes 2-5
// the signed high part (little-endian); low 0 with high 0x80000000 is NONE.

// Rounds to the nearest hundredth; refused (NONE written) outside the money range or for
// a number that is not finite. The Real NONE gives the Money NONE.
DVKERNEL_CHECKED DvResult DV_STDCALL MoneyFromReal(double value, DvMoney* money);
// The Integer NONE (0x80000000) gives the Money NONE.
DVKERNEL_CHECKED DvResult DV_STDCALL MoneyFromInteger(int32_t value, DvMoney* money);
DVKERNEL_CHECKED DvResult DV_STDCALL MoneyToReal(const DvMoney* money, double* value);
// Truncates toward zero; refused when the amount does not fit in 32 bits.
DVKERNEL_CHECKED DvResult DV_STDCALL MoneyToInteger(const DvMoney* money, int32_t* value);

// The Real NONE: the double -1.7001e308 (bits 0xFFEE4345D8E6CB89).
#define DV_NULL_REAL (-1.7001e308)
