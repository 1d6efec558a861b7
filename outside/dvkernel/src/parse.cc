// The parsers: texts into dates, times, timestamps, reals and 64-bit integers. Each
// accepts what the formatters write (README.md) and reports every other text as a
// failure; no locale is consulted.
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "calendar.h"
#include "calendar_names.h"
#include "common/letters.h"
#include "dvkernel.h"
#include "kernel_errors.h"
#include "kernel_limits.h"
#include "kernel_text.h"

using namespace dv::kernel;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Reads 1 to `max_digits` digits at *pos into *value.
bool ReadNumber(std::string_view text, size_t* pos, int max_digits, int* value,
                int* digits_read = nullptr) {
  int count = 0;
  int number = 0;
  while (*pos < text.size() && IsDigit(text[*pos]) && count < max_digits) {
    number = number * 10 + (text[*pos] - '0');
    ++*pos;
    ++count;
  }
  if (count == 0 || (*pos < text.size() && IsDigit(text[*pos]))) return false;
  *value = number;
  if (digits_read != nullptr) *digits_read = count;
  return true;
}

void SkipBlanks(std::string_view text, size_t* pos) {
  while (*pos < text.size() && IsBlank(text[*pos])) ++*pos;
}

// The month (1..12) of a Czech month name in either form, without regard to case.
int MonthFromName(std::string_view name) {
  for (int i = 0; i < 12; ++i) {
    if (dv::EqualNoCase(name, kMonthNominative[i]) || dv::EqualNoCase(name, kMonthGenitive[i])) {
      return i + 1;
    }
  }
  return 0;
}

int CurrentYear() {
  CivilDate date;
  ClockTime time;
  LocalNow(&date, &time);
  return date.year;
}

// "d.m.yyyy", "d. m. yyyy", "d.m." (this year), "d.měsíc [yyyy]", "d. měsíce yyyy",
// "yyyy-mm-dd".
bool ParseDateText(std::string_view text, DvDate* value) {
  size_t pos = 0;
  CivilDate date;
  int first;
  int first_digits;
  if (!ReadNumber(text, &pos, 4, &first, &first_digits)) return false;
  if (pos < text.size() && text[pos] == '-' && first_digits == 4) {
    date.year = first;
    ++pos;
    if (!ReadNumber(text, &pos, 2, &date.month) || pos >= text.size() || text[pos] != '-') {
      return false;
    }
    ++pos;
    if (!ReadNumber(text, &pos, 2, &date.day) || pos != text.size()) return false;
  } else {
    if (first_digits > 2 || pos >= text.size() || text[pos] != '.') return false;
    date.day = first;
    ++pos;
    SkipBlanks(text, &pos);
    if (pos < text.size() && IsDigit(text[pos])) {
      if (!ReadNumber(text, &pos, 2, &date.month) || pos >= text.size() || text[pos] != '.') {
        return false;
      }
      ++pos;
      SkipBlanks(text, &pos);
    } else {
      size_t start = pos;
      while (pos < text.size() && !IsBlank(text[pos]) && !IsDigit(text[pos])) ++pos;
      date.month = MonthFromName(text.substr(start, pos - start));
      if (date.month == 0) return false;
      SkipBlanks(text, &pos);
    }
    if (pos == text.size()) {
      date.year = CurrentYear();
    } else if (!ReadNumber(text, &pos, 4, &date.year) || pos != text.size()) {
      return false;
    }
  }
  DvDate encoded = EncodeDate(date);
  if (encoded == kNone32) return false;
  *value = encoded;
  return true;
}

// "h:mm", "h:mm:ss", "h:mm:ss.fff" (one to three digits of seconds and of fraction).
bool ParseTimeText(std::string_view text, DvTime* value) {
  size_t pos = 0;
  ClockTime time;
  if (!ReadNumber(text, &pos, 2, &time.hour) || pos >= text.size() || text[pos] != ':') {
    return false;
  }
  ++pos;
  if (!ReadNumber(text, &pos, 2, &time.minute)) return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!ReadNumber(text, &pos, 3, &time.second)) return false;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
      ++pos;
      int digits;
      if (!ReadNumber(text, &pos, 3, &time.millisecond, &digits)) return false;
      for (; digits < 3; ++digits) time.millisecond *= 10;
    }
  }
  if (pos != text.size()) return false;
  DvTime encoded = EncodeTime(time);
  if (encoded == kNone32) return false;
  *value = encoded;
  return true;
}

// A date, then blanks and a time of day (midnight when there is none).
bool ParseTimestampText(std::string_view text, DvTimestamp* value) {
  size_t colon = text.find(':');
  std::string_view date_text = text;
  std::string_view time_text;
  if (colon != std::string_view::npos) {
    size_t start = colon;
    while (start > 0 && IsDigit(text[start - 1])) --start;
    if (start == 0 || !IsBlank(text[start - 1])) return false;
    date_text = TrimBlanks(text.substr(0, start));
    time_text = text.substr(start);
  }
  DvDate date;
  DvTime time = 0;
  if (!ParseDateText(date_text, &date)) return false;
  if (!time_text.empty() && !ParseTimeText(time_text, &time)) return false;
  DvTimestamp encoded = EncodeTimestamp(date, time);
  if (encoded == kNone32) return false;
  *value = encoded;
  return true;
}

// Digits, possibly in groups of three after single blanks: "1 234 567". Appends the
// digits to *out.
bool ReadGroupedDigits(std::string_view text, size_t* pos, std::string* out) {
  size_t start = *pos;
  while (*pos < text.size() && IsDigit(text[*pos])) out->push_back(text[(*pos)++]);
  size_t first_group = *pos - start;
  if (first_group == 0) return false;
  bool grouped = false;
  while (*pos < text.size() && text[*pos] == ' ') {
    size_t group = *pos + 1;
    size_t end = group;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end - group != 3) break;
    if (!grouped && first_group > 3) return false;
    grouped = true;
    out->append(text.substr(group, 3));
    *pos = end;
  }
  return true;
}

bool ParseRealText(std::string_view text, double* value) {
  std::string plain;
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    if (text[pos] == '-') plain.push_back('-');
    ++pos;
  }
  if (!ReadGroupedDigits(text, &pos, &plain)) return false;
  if (pos < text.size() && (text[pos] == ',' || text[pos] == '.')) {
    if (pos + 1 < text.size() && text[pos] == ',' && text[pos + 1] == '-') {
      pos += 2;  // "123,-": no decimals
    } else {
      ++pos;
      plain.push_back('.');
      size_t start = pos;
      while (pos < text.size() && IsDigit(text[pos])) plain.push_back(text[pos++]);
      if (pos == start) return false;
    }
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    plain.push_back('e');
    ++pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) plain.push_back(text[pos++]);
    size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) plain.push_back(text[pos++]);
    if (pos == start) return false;
  }
  if (pos != text.size()) return false;
  double number = 0;
  auto result = std::from_chars(plain.data(), plain.data() + plain.size(), number);
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() ||
      !std::isfinite(number)) {
    return false;
  }
  *value = number;
  return true;
}

bool ParseBigIntText(std::string_view text, int64_t* value) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return false;
  int64_t number = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || number == INT64_MIN) {
    return false;
  }
  *value = number;
  return true;
}

// The frame every parser shares: a null or over-long text fails, blanks give NONE.
template <typename T, typename Parser>
DvResult Parse(const char* text, T* value, T none, Parser parser) {
  if (value == nullptr) return kErrInvalidArgument;
  *value = none;
  if (text == nullptr) return kErrInvalidArgument;
  std::string_view trimmed = TrimBlanks(text);
  if (trimmed.size() > kMaxParseTextBytes) return kErrBadText;
  if (trimmed.empty()) return 0;
  T parsed;
  if (!parser(trimmed, &parsed)) return kErrBadText;
  *value = parsed;
  return 0;
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL DateParse(const char* text, DvDate* value) {
  return Parse(text, value, kNone32, ParseDateText);
}

DVKERNEL_API DvResult DV_STDCALL TimeParse(const char* text, DvTime* value) {
  return Parse(text, value, kNone32, ParseTimeText);
}

DVKERNEL_API DvResult DV_STDCALL TimestampParse(const char* text, DvTimestamp* value) {
  return Parse(text, value, kNone32, ParseTimestampText);
}

DVKERNEL_API DvResult DV_STDCALL RealParse(const char* text, double* value) {
  return Parse(text, value, DV_NULL_REAL, ParseRealText);
}

DVKERNEL_API DvResult DV_STDCALL BigIntParse(const char* text, int64_t* value) {
  return Parse(text, value, INT64_MIN, ParseBigIntText);
}
