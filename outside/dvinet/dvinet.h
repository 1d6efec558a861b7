// dvinet: the run-time support library: the state of a connector's program run (the
// exported request variables, program labels, error texts and log buffer).
//
// Operations follow dv_api.h; they come with the features that call them.
#pragma once

#include "dv_api.h"

#ifdef DVINET_BUILDING
#define DVINET_API DV_EXTERN_C DV_EXPORT
#else
#define DVINET_API DV_EXTERN_C DV_IMPORT
#endif

// The interface version this library implements.
DVINET_API int DV_STDCALL DvinetInterfaceVersion(void);

// ---- The variables of a program run -------------------------------------------------

// The place where the host program keeps the address of its variables array: the
// NameValueArray (name and value texts) whose virtual operations the library calls to
// read the request variables during a program run. The host stores the array's address
// there before any program runs and a null pointer before it destroys the array; the
// library never owns it. Null until the host stores one.
DVINET_API void** DV_STDCALL GetpdcPromenna(void);

// Reads the request variable `name` (names ignore case) from the array the host stored in
// *GetpdcPromenna(): its value text, or null when there is no array or no such variable.
// The text stays the host's; it is valid while the host keeps the array unchanged.
DVINET_API const char* DV_STDCALL GetRequestVariable(const char* name);

// ---- Labels ----------------------------------------------------------------------------

// The place where the host keeps the address of its ProgramLabelArray (program_label.h),
// or null. The host owns the array; the library adds labels to it.
DVINET_API void** DV_STDCALL GetpdcNavesti(void);

// Adds a label (copies of `name` and `text`; null counts as empty) to the host's label
// array. Answers 1, or 0 when no array is stored or memory is short.
DVINET_API int DV_STDCALL AddProgramLabel(const char* name, const char* text);

// ---- Error texts -----------------------------------------------------------------------

// The size of the run error message buffer, its terminating NUL included.
#define DVINET_RUN_ERROR_MESSAGE_SIZE 1024

// The run error message buffer (DVINET_RUN_ERROR_MESSAGE_SIZE bytes, writable; the host
// empties it before a run). A runtime error inside a RunProgram run leaves its text here.
DVINET_API char* DV_STDCALL GetszRunErrorMessage(void);

// Stores `text` (cut at a UTF-8 boundary to fit) as the run error message.
DVINET_API void DV_STDCALL SetRunErrorMessage(const char* text);

// The user error text a program set, or null when none is set.
DVINET_API const char* DV_STDCALL GetUserErrorMsg(void);
// Stores a copy of `text` as the user error text (null or empty clears it).
DVINET_API void DV_STDCALL SetUserErrorMsg(const char* text);
// Clears the user error text.
DVINET_API void DV_STDCALL ClearUserErrorMsg(void);

// ---- Program runs ----------------------------------------------------------------------

// Brackets a RunProgram run: while inside (IsInRunProgram answers 1), a runtime error
// leaves its text in the run error message. Calls nest.
DVINET_API void DV_STDCALL EnterRunProgram(void);
DVINET_API void DV_STDCALL ExitRunProgram(void);
DVINET_API int DV_STDCALL IsInRunProgram(void);

// ---- Log buffer ------------------------------------------------------------------------

// Empties the log buffer; nonzero `enabled` turns it on (the host passes 1), 0 off. The
// buffer holds at most 1 MiB of text; appends beyond it are cut at a UTF-8 boundary.
DVINET_API void DV_STDCALL InitializeLogBuffer(int enabled);
// The log buffer's text (never null; empty when off or nothing was written).
DVINET_API const char* DV_STDCALL GetLogBuffer(void);
// Appends `text` and a line feed to the log buffer. Answers 1, or 0 when the buffer is
// off or the text had to be cut.
DVINET_API int DV_STDCALL AppendLogBuffer(const char* text);
