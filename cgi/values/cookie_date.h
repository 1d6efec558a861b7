// The expiry date form of HTTP cookies ("Thu, 01-Mar-2001 11:00:00 GMT"): a local calendar
// date and time of the request's machine written in Coordinated Universal Time.
#pragma once

#include <string>

namespace dv {

// The local calendar time year-month-day hour:minute:second (month from 1), with daylight
// saving time as the system determines it for that date, turned into universal time and
// written as "%s, %02d-%s-%d %02d:%02d:%02d GMT" (with_time) or "%s, %02d-%s-%d" (day of the
// week, day of the month, month, four-digit year). A local time that the system cannot turn
// into seconds (before 1970 on some systems) is taken as universal time as it stands.
std::string FormatCookieDate(int year, int month, int day, int hour, int minute, int second,
                             bool with_time);

}  // namespace dv
