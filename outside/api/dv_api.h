// Calling conventions shared by the outside libraries (dvkernel, dvprezen, dvinet,
// dvviewed, dvview) and by the deliverables that bind them.
//
// Every operation is a C function with the stdcall convention on Windows (exported
// under its plain name). An operation that can fail returns 0 on success and nonzero on
// failure; 16-bit numbers (objects, tables, records, cursors) use 0xFFFF as "none".
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define DV_STDCALL __stdcall
#define DV_CDECL __cdecl
#define DV_EXPORT __declspec(dllexport)
#define DV_IMPORT __declspec(dllimport)
#else
#define DV_STDCALL
#define DV_CDECL
#define DV_EXPORT __attribute__((visibility("default")))
#define DV_IMPORT
#endif

#ifdef __cplusplus
#define DV_EXTERN_C extern "C"
// An answer that says whether the operation failed: a caller that drops it does not compile.
#define DV_NODISCARD [[nodiscard]]
#else
#define DV_EXTERN_C
#define DV_NODISCARD
#endif

// DV_DECLARE_API(lib) defines lib##_API as export inside the library, import elsewhere.
#define DV_API_OF(building) DV_EXTERN_C building

// Result of an operation that can fail: 0 success, nonzero failure.
typedef int DvResult;

// 16-bit object, table, record and cursor numbers; kDvNoNumber is "none".
typedef uint16_t DvNumber;
#define DV_NO_NUMBER ((DvNumber)0xFFFF)

// Kernel values: dates (day + 31 * month + 372 * year, day and month from 0), times
// (milliseconds since midnight) and timestamps are 32-bit with this null value.
typedef int32_t DvDate;
typedef int32_t DvTime;
typedef int32_t DvTimestamp;
#define DV_NULL_DATE ((int32_t)0x80000000)

// Money is a 6-byte kernel value.
typedef struct DvMoney {
  uint8_t bytes[6];
} DvMoney;
