// Parsing and matching of the [ErrorHTTPCodes] rules that map error codes to HTTP status
// codes.
#include "cgi/diag/error_http_code_rule.h"

#include <cstdlib>
#include <cstring>

#include "cgi/diag/diag_limits.h"
#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "common/letters.h"
#include "common/text_helpers.h"

namespace dv {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

// Reads the decimal digits at `*p` into `*value`, moving `*p` past them. False when there
// is no digit or the number does not fit in 31 bits.
bool ReadNumber(const char** p, uint32_t* value) {
  if (!IsDigit(**p)) return false;
  uint64_t number = 0;
  bool fits = true;
  while (IsDigit(**p)) {
    number = number * 10 + static_cast<uint64_t>(**p - '0');
    if (number > 0x7FFFFFFFu) fits = false;
    ++*p;
  }
  *value = static_cast<uint32_t>(number);
  return fits;
}

// The status at the start of the HTTPCode value, read as the C library reads an integer
// (white space, an optional sign, digits); `*end` points past the digits. False when the
// value has no digits or the number is outside the HTTP status codes.
bool ReadStatus(const char* value, int* status, const char** end) {
  const char* p = value;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t number = 0;
  bool fits = ReadNumber(&p, &number);
  *end = p;
  if (!fits || negative) return false;
  *status = static_cast<int>(number);
  return *status >= kHttpStatusMin && *status <= kHttpStatusMax;
}

}  // namespace

ErrorHttpCodeRule::~ErrorHttpCodeRule() {
  Reset();
}

void ErrorHttpCodeRule::Reset() {
  std::free(reason_);
  std::free(ranges_);
  reason_ = nullptr;
  ranges_ = nullptr;
  range_count_ = 0;
  range_capacity_ = 0;
  http_code_ = 0;
}

bool ErrorHttpCodeRule::AddRange(uint32_t from, uint32_t to) {
  if (range_count_ == range_capacity_) {
    int capacity = range_capacity_ + kRuleRangeGrowth;
    void* grown = std::realloc(ranges_, sizeof(Range) * static_cast<size_t>(capacity));
    if (grown == nullptr) return false;
    ranges_ = static_cast<Range*>(grown);
    range_capacity_ = capacity;
  }
  ranges_[range_count_++] = Range{from, to};
  return true;
}

void ErrorHttpCodeRule::SortAndMerge() {
  // Selection sort: the lists are a handful of ranges long.
  for (int i = 0; i + 1 < range_count_; ++i) {
    int lowest = i;
    for (int j = i + 1; j < range_count_; ++j) {
      if (ranges_[j].from < ranges_[lowest].from) lowest = j;
    }
    if (lowest != i) {
      Range swap = ranges_[i];
      ranges_[i] = ranges_[lowest];
      ranges_[lowest] = swap;
    }
  }
  int current = 0;
  while (current + 1 < range_count_) {
    Range& here = ranges_[current];
    const Range& next = ranges_[current + 1];
    if (static_cast<uint64_t>(here.to) + 1 >= next.from) {
      if (next.to > here.to) here.to = next.to;
      std::memmove(&ranges_[current + 1], &ranges_[current + 2],
                   sizeof(Range) * static_cast<size_t>(range_count_ - current - 2));
      --range_count_;
    } else {
      ++current;
    }
  }
}

int ErrorHttpCodeRule::Parse(ErrorRecord* error, RequestLog* log, const char* http_code_value,
                             const char* error_value) {
  Reset();
  const char* value = http_code_value != nullptr ? http_code_value : "";
  const char* after = value;
  if (!ReadStatus(value, &http_code_, &after)) {
    http_code_ = 0;
    if (error != nullptr) error->ReportErrorHttpCodesInvalid();
    if (log != nullptr) log->ErrorF("invalid HTTPCode ... \"%s\"\n", value);
    return 0;
  }
  while (IsSpace(*after)) ++after;
  if (*after != '\0') {
    reason_ = DuplicateString(after);
    if (reason_ == nullptr) {
      if (error != nullptr) error->ReportOutOfMemory();
      Reset();
      return 0;
    }
  }

  const char* list = error_value != nullptr ? error_value : "";
  if (EqualNoCase(list, "all")) return 1;
  const char* p = list;
  while (*p != '\0') {
    uint32_t from = 0;
    uint32_t to = 0;
    bool valid = ReadNumber(&p, &from);
    if (valid && *p == '-') {
      ++p;
      valid = ReadNumber(&p, &to);
    } else {
      to = from;
    }
    // A bound of 0 cannot stand in the list; a reversed range is a typing error.
    if (!valid || from == 0 || to < from) {
      if (error != nullptr) error->ReportErrorHttpCodesInvalid();
      Reset();
      return 0;
    }
    if (!AddRange(from, to)) {
      if (error != nullptr) error->ReportOutOfMemory();
      Reset();
      return 0;
    }
    if (*p == ',') ++p;
  }
  SortAndMerge();
  return 1;
}

int ErrorHttpCodeRule::Matches(int code) const {
  if (range_count_ == 0) return 1;
  if (code <= 0) return 0;
  uint32_t wanted = static_cast<uint32_t>(code);
  for (int i = 0; i < range_count_ && ranges_[i].from <= wanted; ++i) {
    if (ranges_[i].to >= wanted) return 1;
  }
  return 0;
}

}  // namespace dv
