// The expiry date form of HTTP cookies: local time to universal time through the C library,
// with a calendar computation of our own when the library cannot convert the date.
#include "cgi/values/cookie_date.h"

#include <cstdio>
#include <ctime>

#include "common/calendar.h"

namespace dv {
namespace {

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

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
  calendar::CivilDay civil = calendar::CivilFromDays(days);
  t.year = static_cast<int>(civil.year);
  t.month = civil.month;
  t.day = civil.day;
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
    universal = calendar::DaysFromCivil(year, month, day) * 86400 + hour * 3600LL + minute * 60LL + second;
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
