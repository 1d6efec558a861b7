// Calendar arithmetic for the kernel's date, time and timestamp values, and the local
// clock, over the shared calendar.
#include "calendar.h"

#include <chrono>
#include <ctime>

#include "kernel_limits.h"

namespace dv::kernel {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMillisPerDay = 86400000;
constexpr uint32_t kNoneCode = 0x80000000u;
// The largest count of seconds since 1970 that the encoding holds.
constexpr int64_t kMaxEpochSeconds = int64_t{0xFFFFFFFF} - kSecondsPerDay - 1;

}  // namespace

bool IsValidCivil(const CivilDate& date) {
  return date.year >= 0 && date.year <= kMaxYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= calendar::DaysInMonth(date.year, date.month);
}

DvDate EncodeDate(const CivilDate& date) {
  if (!IsValidCivil(date)) return kNone32;
  return (date.day - 1) + 31 * (date.month - 1) + 372 * date.year;
}

bool DecodeDate(DvDate value, CivilDate* date) {
  if (value < 0) return false;  // NONE and every code with the high bit
  CivilDate civil;
  civil.year = value / 372;
  civil.month = value % 372 / 31 + 1;
  civil.day = value % 31 + 1;
  if (!IsValidCivil(civil)) return false;
  *date = civil;
  return true;
}

DvTime EncodeTime(const ClockTime& time) {
  if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
      time.second > 59 || time.millisecond < 0 || time.millisecond > 999) {
    return kNone32;
  }
  return ((time.hour * 60 + time.minute) * 60 + time.second) * 1000 + time.millisecond;
}

bool DecodeTime(DvTime value, ClockTime* time) {
  if (value < 0 || value >= kMillisPerDay) return false;
  time->millisecond = value % 1000;
  time->second = value / 1000 % 60;
  time->minute = value / 60000 % 60;
  time->hour = value / 3600000;
  return true;
}

int64_t DaysFromCivil(const CivilDate& date) {
  return calendar::DaysFromCivil(date.year, date.month, date.day);
}

CivilDate CivilFromDays(int64_t days) {
  calendar::CivilDay civil = calendar::CivilFromDays(days);
  CivilDate date;
  date.day = civil.day;
  date.month = civil.month;
  date.year = static_cast<int>(civil.year);
  return date;
}

DvTimestamp EncodeTimestamp(DvDate date, DvTime time) {
  CivilDate civil;
  ClockTime clock;
  if (!DecodeDate(date, &civil) || !DecodeTime(time, &clock)) return kNone32;
  int64_t seconds_of_day = time / 1000;
  if (date == 0) return static_cast<DvTimestamp>(seconds_of_day);
  int64_t epoch_seconds = DaysFromCivil(civil) * kSecondsPerDay + seconds_of_day;
  if (epoch_seconds < 0 || epoch_seconds > kMaxEpochSeconds) return kNone32;
  uint64_t code = static_cast<uint64_t>(epoch_seconds + kSecondsPerDay);
  if (code >= kNoneCode) ++code;
  return static_cast<DvTimestamp>(static_cast<uint32_t>(code));
}

bool DecodeTimestamp(DvTimestamp value, DvDate* date, DvTime* time) {
  uint32_t code = static_cast<uint32_t>(value);
  if (code == kNoneCode) return false;
  if (code < kSecondsPerDay) {
    *date = 0;
    *time = static_cast<DvTime>(code * 1000);
    return true;
  }
  int64_t epoch_seconds = int64_t{code} - kSecondsPerDay - (code > kNoneCode ? 1 : 0);
  int64_t days = epoch_seconds / kSecondsPerDay;
  *date = EncodeDate(CivilFromDays(days));
  *time = static_cast<DvTime>(epoch_seconds % kSecondsPerDay * 1000);
  return true;
}

void LocalNow(CivilDate* date, ClockTime* time) {
  auto now = std::chrono::system_clock::now();
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  date->day = local.tm_mday;
  date->month = local.tm_mon + 1;
  date->year = local.tm_year + 1900;
  time->hour = local.tm_hour;
  time->minute = local.tm_min;
  time->second = local.tm_sec > 59 ? 59 : local.tm_sec;
  time->millisecond = static_cast<int>(millis < 0 ? 0 : millis);
}

}  // namespace dv::kernel
