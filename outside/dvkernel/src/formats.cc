// The formatters: integers, money, reals, dates, times and timestamps into text, by the
// format codes that README.md lists. Czech forms throughout: decimal comma, blanks between
// digit groups of the accounting form, Czech month names.
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calendar.h"
#include "calendar_names.h"
#include "dvkernel.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "money.h"

using namespace dv::kernel;

namespace {

// Writes `text` (or "" on failure) and answers the result.
DvResult Finish(char* buffer, std::string_view text, DvResult result) {
  if (buffer == nullptr) return kErrInvalidArgument;
  CopyOut(result == 0 ? text : std::string_view(), buffer, DV_FORMAT_BUFFER);
  return result;
}

// Room for any fixed form before it is cut to the caller's buffer: a sign, the 20 digits of
// a 64-bit magnitude with their blanks, the comma, kMaxDecimals decimals and ",-".
constexpr size_t kFixedTextMax = 160;

// A fixed form written on the stack, without a heap block per value.
struct FixedText {
  char text[kFixedTextMax];
  size_t size = 0;

  std::string_view view() const { return std::string_view(text, size); }
  void Append(std::string_view more) {
    size_t room = more.size() < kFixedTextMax - size ? more.size() : kFixedTextMax - size;
    more.copy(text + size, room);
    size += room;
  }
};

// The fixed form of a magnitude whose digits are `digits` followed by `zeros` zeros (no
// more zeros than `places`), the last `places` of them decimals: at least one digit before
// the comma, blanks between the groups of three before it when `grouped`, and a minus first
// when `negative`.
FixedText WriteFixed(bool negative, std::string_view digits, size_t zeros, size_t places,
                     bool grouped) {
  FixedText out;
  char* p = out.text;
  if (negative) *p++ = '-';
  const size_t count = digits.size() + zeros;
  // The digits before the comma all come from `digits`, since zeros <= places.
  const size_t whole = count > places ? count - places : 0;
  if (whole == 0) {
    *p++ = '0';
  } else if (!grouped) {
    std::memcpy(p, digits.data(), whole);
    p += whole;
  } else {
    size_t group = whole % 3 == 0 ? 3 : whole % 3;
    for (size_t i = 0; i < whole; ++i) {
      if (i == group) {
        *p++ = ' ';
        group += 3;
      }
      *p++ = digits[i];
    }
  }
  if (places > 0) {
    *p++ = ',';
    const size_t lead = count < places ? places - count : 0;
    std::memset(p, '0', lead);
    p += lead;
    std::memcpy(p, digits.data() + whole, digits.size() - whole);
    p += digits.size() - whole;
    std::memset(p, '0', zeros);
    p += zeros;
  }
  out.size = static_cast<size_t>(p - out.text);
  return out;
}

// The digits of `magnitude` in `digits` (room for 20); answers their count.
size_t DecimalDigits(uint64_t magnitude, char* digits) {
  return static_cast<size_t>(std::to_chars(digits, digits + 20, magnitude).ptr - digits);
}

// The digits of |units| / 10^scale with `decimals` decimals, rounded half away from zero,
// optionally grouped by three with blanks; a minus only before a value that is not zero
// when rounded. `units` is a count of 10^-scale.
FixedText FixedFromUnits(int64_t units, int scale, int decimals, bool grouped) {
  const uint64_t magnitude =
      units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  uint64_t rounded = magnitude;
  size_t zeros = 0;
  if (decimals >= scale) {
    zeros = static_cast<size_t>(decimals - scale);
  } else {
    uint64_t divisor = 1;
    for (int i = decimals; i < scale; ++i) divisor *= 10;
    rounded = magnitude / divisor + (magnitude % divisor * 2 >= divisor ? 1 : 0);
  }
  char digits[20];
  const size_t count = DecimalDigits(rounded, digits);
  return WriteFixed(units < 0 && rounded != 0, std::string_view(digits, count), zeros,
                    static_cast<size_t>(decimals), grouped);
}

// Below this many units of the last decimal a rounded real prints exactly as its integer
// of units: the error of the double is far below half a unit.
constexpr double kExactScaledMax = 1e12;
constexpr int kExactDecimalsMax = 9;

// 10^0 .. 10^15, each exact in a double, without a call per value.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The form of a real with `decimals` (0 and up) decimals; a number too long for the buffer
// is written in exponent form.
FixedText FixedFromReal(double value, int decimals, bool grouped) {
  // Halves round away from zero, as the money forms do (printf would round to even).
  if (decimals >= 0 && decimals <= 15 && std::fabs(value) < 1e15) {
    double scale = kPowersOfTen[decimals];
    double scaled = std::round(value * scale);
    if (std::fabs(scaled) < 9e15) value = scaled / scale;
    if (decimals <= kExactDecimalsMax && std::fabs(scaled) < kExactScaledMax)
      return FixedFromUnits(static_cast<int64_t>(scaled), decimals, decimals, grouped);
  }
  char text[400];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  std::string plain = text;
  if (plain.size() + plain.size() / 3 + 1 >= DV_FORMAT_BUFFER) {
    std::snprintf(text, sizeof(text), "%.*E", decimals > 30 ? 30 : decimals, value);
    plain = text;
    for (char& c : plain) {
      if (c == '.') c = ',';
    }
    FixedText out;
    out.Append(plain);
    return out;
  }
  size_t point = plain.find('.');
  std::string whole = plain.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : plain.substr(point + 1);
  bool negative = !whole.empty() && whole[0] == '-';
  if (negative) whole.erase(0, 1);
  if (grouped) {
    for (size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, " ");
  }
  bool zero = (whole + fraction).find_first_not_of("0 ") == std::string::npos;
  FixedText out;
  if (negative && !zero) out.Append("-");
  out.Append(whole);
  if (!fraction.empty()) {
    out.Append(",");
    out.Append(fraction);
  }
  return out;
}

FixedText MoneyText(int64_t units, int decimals) {
  if (decimals != 0) return FixedFromUnits(units, 2, decimals, decimals >= 2);
  FixedText out = FixedFromUnits(units, 2, 0, false);
  out.Append(",-");
  return out;
}

std::string DateText(const CivilDate& d, int code, bool* known) {
  *known = true;
  char text[64];
  const char* nominative = kMonthNominative[d.month - 1];
  const char* genitive = kMonthGenitive[d.month - 1];
  switch (code) {
    case 0:
      std::snprintf(text, sizeof(text), "%d.%d.", d.day, d.month);
      break;
    case 1:
      std::snprintf(text, sizeof(text), "%d.%d.%d", d.day, d.month, d.year);
      break;
    case 2:
      std::snprintf(text, sizeof(text), "%d.%s", d.day, nominative);
      break;
    case 3:
      std::snprintf(text, sizeof(text), "%d.%s %d", d.day, nominative, d.year);
      break;
    case 4:
      std::snprintf(text, sizeof(text), "%d. %d. %d", d.day, d.month, d.year);
      break;
    case 5:
      std::snprintf(text, sizeof(text), "%d. %s %d", d.day, genitive, d.year);
      break;
    default:
      *known = false;
      return std::string();
  }
  return text;
}

std::string TimeText(const ClockTime& t, int code, bool* known) {
  *known = true;
  char text[32];
  switch (code) {
    case 0: {
      // Hours and minutes, rounded to the nearest minute (the last minute of the day
      // stays 23:59).
      int minutes = t.hour * 60 + t.minute + (t.second * 1000 + t.millisecond >= 30000);
      if (minutes > 23 * 60 + 59) minutes = 23 * 60 + 59;
      std::snprintf(text, sizeof(text), "%d:%02d", minutes / 60, minutes % 60);
      break;
    }
    case 1:
      std::snprintf(text, sizeof(text), "%d:%02d:%02d", t.hour, t.minute, t.second);
      break;
    case 2:
      std::snprintf(text, sizeof(text), "%d:%02d:%02d.%03d", t.hour, t.minute, t.second,
                    t.millisecond);
      break;
    case 3:
      std::snprintf(text, sizeof(text), "%02d:%02d:%02d", t.hour, t.minute, t.second);
      break;
    default:
      *known = false;
      return std::string();
  }
  return text;
}

// Timestamp codes: which date form, and the time to seconds (1), to minutes (2) or none (0).
struct TimestampForm {
  int date_code;
  int time_part;
};
constexpr TimestampForm kTimestampForms[18] = {
    {2, 1}, {3, 1}, {4, 1}, {5, 1}, {0, 1}, {1, 1},   // with seconds
    {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 0}, {1, 0},   // the date alone
    {2, 2}, {3, 2}, {4, 2}, {5, 2}, {0, 2}, {1, 2}};  // with minutes

}  // namespace

DVKERNEL_API DvResult DV_STDCALL IntegerFormat(int32_t value, char* buffer) {
  if (value == INT32_MIN) return Finish(buffer, std::string_view(), 0);
  char text[12];
  return Finish(buffer, std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr - text), 0);
}

DVKERNEL_API DvResult DV_STDCALL BigIntFormat(int64_t value, char* buffer) {
  if (value == INT64_MIN) return Finish(buffer, std::string_view(), 0);
  char text[21];
  return Finish(buffer, std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr - text), 0);
}

DVKERNEL_API DvResult DV_STDCALL MoneyFormat(const DvMoney* money, char* buffer, int decimals) {
  if (money == nullptr) return Finish(buffer, std::string(), kErrInvalidArgument);
  if (decimals < 0 || decimals > kMaxDecimals) {
    return Finish(buffer, std::string(), kErrBadFormatCode);
  }
  int64_t units = MoneyUnits(*money);
  if (units == kMoneyNone) return Finish(buffer, std::string(), 0);
  return Finish(buffer, MoneyText(units, decimals).view(), 0);
}

DVKERNEL_API DvResult DV_STDCALL RealFormat(double value, char* buffer, int code) {
  if (value == DV_NULL_REAL) return Finish(buffer, std::string(), 0);
  if (!std::isfinite(value)) return Finish(buffer, std::string(), kErrOutOfRange);
  if (code >= -102 && code <= -100) {
    // The money forms with 0, 1 or 2 decimals, applied to the real's rounded value.
    int decimals = -100 - code;
    double rounded = std::round(value * 100);
    if (std::fabs(rounded) < 9e15) {
      return Finish(buffer, MoneyText(static_cast<int64_t>(rounded), decimals).view(), 0);
    }
    FixedText text = FixedFromReal(value, decimals, decimals >= 2);
    if (decimals == 0) text.Append(",-");
    return Finish(buffer, text.view(), 0);
  }
  if (code <= 0 && code >= -kMaxDecimals)
    return Finish(buffer, FixedFromReal(value, -code, false).view(), 0);
  if (code < -102) return Finish(buffer, FixedFromReal(value, 0, false).view(), 0);
  if (code >= 1 && code <= kMaxSignificantDigits) {
    char text[160];
    std::snprintf(text, sizeof(text), "%.*E", code - 1, value);
    std::string out(text);
    for (char& c : out) {
      if (c == '.') c = ',';
    }
    return Finish(buffer, out, 0);
  }
  // 101 and up: the accounting form with code - 100 decimals.
  int decimals = code - 100;
  if (decimals > kMaxDecimals) return Finish(buffer, std::string(), kErrBadFormatCode);
  return Finish(buffer, FixedFromReal(value, decimals, true).view(), 0);
}

DVKERNEL_API DvResult DV_STDCALL DateFormat(DvDate date, char* buffer, int code) {
  if (date == kNone32) {
    bool known;
    DateText(CivilDate{1, 1, 2000}, code, &known);
    return Finish(buffer, std::string(), known ? 0 : kErrBadFormatCode);
  }
  CivilDate civil;
  if (!DecodeDate(date, &civil)) return Finish(buffer, std::string(), kErrOutOfRange);
  bool known;
  std::string text = DateText(civil, code, &known);
  return Finish(buffer, text, known ? 0 : kErrBadFormatCode);
}

DVKERNEL_API DvResult DV_STDCALL TimeFormat(DvTime time, char* buffer, int code) {
  bool known;
  if (time == kNone32) {
    TimeText(ClockTime{}, code, &known);
    return Finish(buffer, std::string(), known ? 0 : kErrBadFormatCode);
  }
  ClockTime clock;
  if (!DecodeTime(time, &clock)) return Finish(buffer, std::string(), kErrOutOfRange);
  std::string text = TimeText(clock, code, &known);
  return Finish(buffer, text, known ? 0 : kErrBadFormatCode);
}

DVKERNEL_API DvResult DV_STDCALL TimestampFormat(DvTimestamp timestamp, char* buffer, int code) {
  if (code < 0 || code >= 18) return Finish(buffer, std::string(), kErrBadFormatCode);
  if (timestamp == kNone32) return Finish(buffer, std::string(), 0);
  DvDate date;
  DvTime time;
  CivilDate civil;
  ClockTime clock;
  if (!DecodeTimestamp(timestamp, &date, &time) || !DecodeDate(date, &civil) ||
      !DecodeTime(time, &clock)) {
    return Finish(buffer, std::string(), kErrOutOfRange);
  }
  const TimestampForm& form = kTimestampForms[code];
  bool known;
  std::string text = DateText(civil, form.date_code, &known);
  char clock_text[16];
  if (form.time_part == 1) {
    std::snprintf(clock_text, sizeof(clock_text), " %d:%02d:%02d", clock.hour, clock.minute,
                  clock.second);
    text += clock_text;
  } else if (form.time_part == 2) {
    std::snprintf(clock_text, sizeof(clock_text), " %d:%02d", clock.hour, clock.minute);
    text += clock_text;
  }
  return Finish(buffer, text, 0);
}

DVKERNEL_API DvResult DV_STDCALL TimestampToText(DvTimestamp timestamp, char* buffer, int code) {
  return TimestampFormat(timestamp, buffer, code);
}
