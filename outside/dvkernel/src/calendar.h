// The kernel's calendar: the encodings of dates, times and timestamps, and the proleptic
// Gregorian arithmetic behind them. Values are the public DvDate, DvTime, DvTimestamp.
//
// Timestamp encoding (32 bits, whole seconds, unsigned order = time order):
//   0 .. 86399            the day 1.1.0000 at that second (a time without a date);
//   86400 .. 0xFFFFFFFF   86400 + seconds since 1.1.1970 00:00:00 local time, where codes
//                         from 0x80000000 up are shifted by one so that 0x80000000, the
//                         NONE, never stands for a moment. Last moment: 6.2.2106 06:28:14.
#pragma once

#include <cstdint>

#include "common/calendar.h"
#include "dv_api.h"

namespace dv::kernel {

constexpr int32_t kNone32 = static_cast<int32_t>(0x80000000u);

struct CivilDate {
  int day = 0;    // 1..31
  int month = 0;  // 1..12
  int year = 0;   // 0..9999
};

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Valid calendar day within the kernel's years.
bool IsValidCivil(const CivilDate& date);

// Encoding and decoding; the decoders answer false for NONE and for codes that no valid
// value has.
DvDate EncodeDate(const CivilDate& date);  // NONE when not valid
bool DecodeDate(DvDate value, CivilDate* date);
DvTime EncodeTime(const ClockTime& time);  // NONE when out of range
bool DecodeTime(DvTime value, ClockTime* time);

// Days since 1.1.1970 (negative before) of a valid civil date, and back.
int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(int64_t days);

DvTimestamp EncodeTimestamp(DvDate date, DvTime time);  // NONE when not representable
bool DecodeTimestamp(DvTimestamp value, DvDate* date, DvTime* time);

// The local date and time now.
void LocalNow(CivilDate* date, ClockTime* time);

}  // namespace dv::kernel
