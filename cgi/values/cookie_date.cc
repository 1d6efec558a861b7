// The expiry date form of HTTP cookies: local time to universal time through the C library,
// with a calendar computation of our own when the library cannot convert the date.
#include "cgi/values/cookie_date.h"

#include <cstdio>
#include <ctime>

namespace dv {
namespace {

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Days since 1970-01-01 of a proleptic Gregorian date (month from 1).
long long DaysFromCivil(long long year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  long long era = (year >= 0 ? year : year - 399) / 400;
  long long year_of_era = year - era * 400;
  int shifted_month = month > 2 ? month - 3 : month + 9;
  long long day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The calendar parts of a count of days since 1970-01-01.
void CivilFromDays(long long days, int* year, int* month, int* day) {
  days += 719468;
  long long era = (days >= 0 ? days : days - 146096) / 146097;
  long long day_of_era = days - era * 146097;
  long long year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  long long shifted_month = (5 * day_of_year + 2) / 153;
  *day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  *month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  *year = static_cast<int>(year_of_era + era * 400 + (*month <= 2 ? 1 : 0));
}

struct UniversalTime {
  int year, month, day, hour, minute, second, weekday;
};

UniversalTime FromSeconds(long long seconds) {
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  UniversalTime t{};
  CivilFromDays(days, &t.year, &t.month, &t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

}  // namespace

std::string FormatCookieDate(int year, int month, int day, int hour, int minute, int second,
                             bool with_time) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // the system decides whether daylight saving time applies
  std::time_t seconds = std::mktime(&local);
  long long universal = 0;
  if (seconds == static_cast<std::time_t>(-1)) {
    universal = DaysFromCivil(year, month, day) * 86400 + hour * 3600LL + minute * 60LL + second;
  } else {
    universal = static_cast<long long>(seconds);
  }
  UniversalTime t = FromSeconds(universal);
  const char* month_name = t.month >= 1 && t.month <= 12 ? kMonthNames[t.month - 1] : "Jan";
  char text[64];
  if (with_time) {
    std::snprintf(text, sizeof(text), "%s, %02d-%s-%d %02d:%02d:%02d GMT", kDayNames[t.weekday],
                  t.day, month_name, t.year, t.hour, t.minute, t.second);
  } else {
    std::snprintf(text, sizeof(text), "%s, %02d-%s-%d", kDayNames[t.weekday], t.day, month_name,
                  t.year);
  }
  return text;
}

}  // namespace dv
