// dvprezen: the presentation library: for dvcgi the program services (compile and run an
// application's programs, program variables, data import); for dvcedit and DVOLE417 the
// messages, prompts, object pickers, notifications and the window framework.
//
// Operations follow dv_api.h. The program language is described in README.md.
#pragma once

#include "dv_api.h"

#ifdef DVPREZEN_BUILDING
#define DVPREZEN_API DV_EXTERN_C DV_EXPORT
#else
#define DVPREZEN_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVPREZEN_API int DV_STDCALL DvprezenInterfaceVersion(void);

// ---- Programs ------------------------------------------------------------------------
// A program is an object of category 4 of the application selected on a connection; its
// definition text is the program's source. The library keeps one current project (one
// compiled program with its global variables) per process; opening or compiling another
// replaces it. The kernel connection must stay open while its project is in use. Calls
// are not concurrent: hosts serialise them (dvcgi under its program critical section).

// Compiles the program `project` of the connection's selected application and makes it
// the current project for the following RunProgramText calls on that connection. Answers
// 1 when opened, 0 when the program is unknown, unreadable or does not compile.
DVPREZEN_API int DV_STDCALL OpenProject(void* connection, const char* project);

// Compiles the program `program` through the calling thread's current kernel connection
// (the one ConnectionActivate made current) and makes it the current project. Nonzero
// when compiled, 0 when there is no current connection or the program is unknown or does
// not compile.
DVPREZEN_API int DV_STDCALL CompileProgram(const char* program);

// Runs `text` (statements of the program language, for example "RunProgram;") against
// the current project's globals and procedures on `connection`. Answers 1 on success,
// else the runtime error number (README.md lists them; 2 when there is no current
// project). Inside a RunProgram run (dvinet's EnterRunProgram bracket) a failure instead
// leaves its text in dvinet's run error message and the answer is 1: the host reports
// that text. A user error text the program set (SetUserError) is no failure: the host
// reads it from dvinet.
DVPREZEN_API int DV_STDCALL RunProgramText(void* connection, const char* text);

// The text of the last failure of OpenProject, CompileProgram or RunProgramText ("" after
// a success), for the host's log: "runtime error N (what) in program P, line L: detail".
// Valid until the next call of one of them.
DVPREZEN_API const char* DV_STDCALL GetProgramErrorText(void);

// The kernel type code of the current project's global variable `name` (names ignore
// case), 0 when there is none; *size (when not null) receives its byte size (texts: the
// buffer including the terminating NUL).
DVPREZEN_API int DV_STDCALL GetProgramVariableInfo(void* connection, const char* name, int* size);

// The bytes of the current project's global variable `name` in its kernel encoding (texts
// NUL-terminated), null when there is none. The block stays the library's; it is valid
// until the next run, compilation or project change.
DVPREZEN_API void* DV_STDCALL GetProgramVariableValue(const char* name);

// Calls `callback` with the name of each global variable of the current project, in
// declaration order, while it answers 1. Answers the number of names passed, or -1 when
// there is no current project. The callback's name is valid during the call.
DVPREZEN_API int DV_STDCALL EnumProjectNames(void* connection,
                                             int(DV_STDCALL* callback)(const char* name));

// Imports the CSV file `file` into a table as the import description object
// `description_object` (category 4, see README.md for its format) says, on `connection`:
// every field bound as a parameter, all rows in one transaction. The remaining arguments
// are reserved (pass 0 or null). Nonzero on success; 0 on failure, with the connection's
// last kernel error describing it (ErrorNumberGet / ErrorTextGet).
DVPREZEN_API int DV_STDCALL RunDataImport(void* connection, uint16_t description_object,
                                          const char* file, int32_t reserved1,
                                          const char* reserved2, int32_t reserved3,
                                          int32_t reserved4, int32_t reserved5, int32_t reserved6,
                                          int32_t reserved7);
