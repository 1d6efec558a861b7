// The few kernel entry points that the fuzzed readers link against, standing in for
// dvkernel so that the fuzz build compiles no database code.
//
// IdentifierNormalize behaves as the kernel's (upper case through common/letters). Every
// other entry point belongs to value conversions that no reader under fuzz reaches: it
// stops the run with a report, which then says that the target needs the real kernel.
#include <cstdio>
#include <cstdlib>

#include "common/letters.h"
#include "dvkernel.h"

namespace {

[[noreturn]] void NotInFuzzBuild(const char* name) {
  std::fprintf(stderr, "fuzz build: kernel function %s reached; link dvkernel\n", name);
  std::abort();
}

}  // namespace

extern "C" {

DVKERNEL_API DvResult DV_STDCALL IdentifierNormalize(char* name) {
  if (name == nullptr) return -1;
  dv::ToUpperInPlace(name);
  return 0;
}

// The value conversions: the fuzzed readers make only texts and Blobs.
#define DV_NOT_IN_FUZZ_BUILD(type, name, parameters) \
  DVKERNEL_API type DV_STDCALL name parameters {     \
    NotInFuzzBuild(#name);                           \
  }

DV_NOT_IN_FUZZ_BUILD(DvDate, TodayGet, (void))
DV_NOT_IN_FUZZ_BUILD(DvTime, NowGet, (void))
DV_NOT_IN_FUZZ_BUILD(DvTime, TimeMake, (int, int, int, int))
DV_NOT_IN_FUZZ_BUILD(DvTimestamp, TimestampMake, (DvDate, DvTime))
DV_NOT_IN_FUZZ_BUILD(DvDate, TimestampDateGet, (DvTimestamp))
DV_NOT_IN_FUZZ_BUILD(DvTime, TimestampTimeGet, (DvTimestamp))
DV_NOT_IN_FUZZ_BUILD(int, DateDayGet, (DvDate))
DV_NOT_IN_FUZZ_BUILD(int, DateMonthGet, (DvDate))
DV_NOT_IN_FUZZ_BUILD(int, DateYearGet, (DvDate))
DV_NOT_IN_FUZZ_BUILD(int, TimeHourGet, (DvTime))
DV_NOT_IN_FUZZ_BUILD(int, TimeMinuteGet, (DvTime))
DV_NOT_IN_FUZZ_BUILD(int, TimeSecondGet, (DvTime))
DV_NOT_IN_FUZZ_BUILD(DvResult, BigIntParse, (const char*, int64_t*))
DV_NOT_IN_FUZZ_BUILD(DvResult, IntegerFormat, (int32_t, char*))
DV_NOT_IN_FUZZ_BUILD(DvResult, BigIntFormat, (int64_t, char*))
DV_NOT_IN_FUZZ_BUILD(DvResult, MoneyFormat, (const DvMoney*, char*, int))
DV_NOT_IN_FUZZ_BUILD(DvResult, RealFormat, (double, char*, int))
DV_NOT_IN_FUZZ_BUILD(DvResult, DateFormat, (DvDate, char*, int))
DV_NOT_IN_FUZZ_BUILD(DvResult, TimeFormat, (DvTime, char*, int))
DV_NOT_IN_FUZZ_BUILD(DvResult, TimestampFormat, (DvTimestamp, char*, int))
DV_NOT_IN_FUZZ_BUILD(DvResult, TimestampToText, (DvTimestamp, char*, int))
DV_NOT_IN_FUZZ_BUILD(DvResult, MoneyFromReal, (double, DvMoney*))
DV_NOT_IN_FUZZ_BUILD(DvResult, MoneyFromInteger, (int32_t, DvMoney*))
DV_NOT_IN_FUZZ_BUILD(DvResult, MoneyToReal, (const DvMoney*, double*))
DV_NOT_IN_FUZZ_BUILD(DvResult, MoneyToInteger, (const DvMoney*, int32_t*))

// Cursor reads: the fuzzed readers open no cursor.
DV_NOT_IN_FUZZ_BUILD(DvResult, ValueCountGet, (void*, DvNumber, DvNumber, int, uint16_t*))
DV_NOT_IN_FUZZ_BUILD(DvResult, CursorAttributeRead,
                     (void*, DvNumber, uint32_t, int, int, void*, uint32_t))
DV_NOT_IN_FUZZ_BUILD(DvResult, CursorAttributeReadSized,
                     (void*, DvNumber, uint32_t, int, int, void*, uint32_t, uint32_t*))
DV_NOT_IN_FUZZ_BUILD(DvResult, CursorVarLengthGet, (void*, DvNumber, uint32_t, int, int, uint32_t*))
DV_NOT_IN_FUZZ_BUILD(DvResult, CursorVarPartRead,
                     (void*, DvNumber, uint32_t, int, int, uint32_t, uint32_t, void*, uint32_t*))

}  // extern "C"
