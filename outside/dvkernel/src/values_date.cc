// Exported operations on dates, times and timestamps: making them, taking them apart
// and the local clock. The encodings live in calendar.h.
#include "calendar.h"
#include "dvkernel.h"

using dv::kernel::CivilDate;
using dv::kernel::ClockTime;
using dv::kernel::kNone32;

DVKERNEL_API DvDate DV_STDCALL TodayGet(void) {
  CivilDate date;
  ClockTime time;
  dv::kernel::LocalNow(&date, &time);
  return dv::kernel::EncodeDate(date);
}

DVKERNEL_API DvTime DV_STDCALL NowGet(void) {
  CivilDate date;
  ClockTime time;
  dv::kernel::LocalNow(&date, &time);
  return dv::kernel::EncodeTime(time);
}

DVKERNEL_API DvDate DV_STDCALL DateMake(int day, int month, int year) {
  return dv::kernel::EncodeDate(CivilDate{day, month, year});
}

DVKERNEL_API DvTime DV_STDCALL TimeMake(int hour, int minute, int second, int millisecond) {
  return dv::kernel::EncodeTime(ClockTime{hour, minute, second, millisecond});
}

DVKERNEL_API DvTimestamp DV_STDCALL TimestampMake(DvDate date, DvTime time) {
  return dv::kernel::EncodeTimestamp(date, time);
}

DVKERNEL_API DvDate DV_STDCALL TimestampDateGet(DvTimestamp timestamp) {
  DvDate date;
  DvTime time;
  return dv::kernel::DecodeTimestamp(timestamp, &date, &time) ? date : kNone32;
}

DVKERNEL_API DvTime DV_STDCALL TimestampTimeGet(DvTimestamp timestamp) {
  DvDate date;
  DvTime time;
  return dv::kernel::DecodeTimestamp(timestamp, &date, &time) ? time : kNone32;
}

namespace {

CivilDate DateParts(DvDate value, bool* valid) {
  CivilDate date;
  *valid = dv::kernel::DecodeDate(value, &date);
  return date;
}

ClockTime TimeParts(DvTime value, bool* valid) {
  ClockTime time;
  *valid = dv::kernel::DecodeTime(value, &time);
  return time;
}

}  // namespace

DVKERNEL_API int DV_STDCALL DateDayGet(DvDate date) {
  bool valid;
  CivilDate parts = DateParts(date, &valid);
  return valid ? parts.day : -1;
}

DVKERNEL_API int DV_STDCALL DateMonthGet(DvDate date) {
  bool valid;
  CivilDate parts = DateParts(date, &valid);
  return valid ? parts.month : -1;
}

DVKERNEL_API int DV_STDCALL DateYearGet(DvDate date) {
  bool valid;
  CivilDate parts = DateParts(date, &valid);
  return valid ? parts.year : -1;
}

DVKERNEL_API int DV_STDCALL TimeHourGet(DvTime time) {
  bool valid;
  ClockTime parts = TimeParts(time, &valid);
  return valid ? parts.hour : -1;
}

DVKERNEL_API int DV_STDCALL TimeMinuteGet(DvTime time) {
  bool valid;
  ClockTime parts = TimeParts(time, &valid);
  return valid ? parts.minute : -1;
}

DVKERNEL_API int DV_STDCALL TimeSecondGet(DvTime time) {
  bool valid;
  ClockTime parts = TimeParts(time, &valid);
  return valid ? parts.second : -1;
}

DVKERNEL_API int DV_STDCALL TimeMillisecondGet(DvTime time) {
  bool valid;
  ClockTime parts = TimeParts(time, &valid);
  return valid ? parts.millisecond : -1;
}
