// One rule of the [ErrorHTTPCodes] section of dvcgi.ini: the error codes it covers and the
// HTTP status (and reason) a request with such an error is answered with.
#pragma once

#include <cstdint>

#include "common/pointer_array.h"

namespace dv {

class ErrorRecord;
class RequestLog;

// A rule is parsed from the pair of values "HTTPCode<n>" (the status in decimal, then
// optionally white space and a reason text) and "Error<n>" ("all", or codes and ranges
// "a-b" joined by "," without blanks; empty also covers every code). Its ranges are kept
// sorted by lower bound and merged. Owns its reason text and ranges; not copyable.
class ErrorHttpCodeRule {
 public:
  struct Range {
    uint32_t from;
    uint32_t to;
  };

  ErrorHttpCodeRule() = default;
  ~ErrorHttpCodeRule();
  ErrorHttpCodeRule(const ErrorHttpCodeRule&) = delete;
  ErrorHttpCodeRule& operator=(const ErrorHttpCodeRule&) = delete;

  // Parses the two values: 1 valid, 0 invalid. A status outside 100 to 999 (or without
  // digits), an item that does not begin with a digit, a bound of 0, a reversed or
  // overlong number make the rule invalid with error 111 (and, for the status, the log
  // line "invalid HTTPCode ... \"<value>\"\n"); short memory is error 57. `error` and `log`
  // are borrowed and may be null.
  int Parse(ErrorRecord* error, RequestLog* log, const char* http_code_value,
            const char* error_value);

  // 1 when the rule covers `code`.
  int Matches(int code) const;

  int http_code() const { return http_code_; }
  // The reason text, or null when the value gives none.
  const char* reason() const { return reason_; }
  // True when the rule has no ranges and so covers every code.
  bool CoversAll() const { return range_count_ == 0; }
  int RangeCount() const { return range_count_; }
  Range RangeAt(int index) const { return ranges_[index]; }

 private:
  // Appends a range; false when memory is short.
  [[nodiscard]] bool AddRange(uint32_t from, uint32_t to);
  // Sorts the ranges by lower bound and merges those that overlap or touch.
  void SortAndMerge();
  // Forgets everything parsed so far.
  void Reset();

  int http_code_ = 0;
  char* reason_ = nullptr;
  Range* ranges_ = nullptr;
  int range_count_ = 0;
  int range_capacity_ = 0;
};

// The rules of the configuration in the order of their numbers; owns them.
using ErrorHttpCodeRuleArray = ObjectArray<ErrorHttpCodeRule>;

}  // namespace dv
