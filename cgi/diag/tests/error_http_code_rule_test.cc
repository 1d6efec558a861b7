// The [ErrorHTTPCodes] rules: parsing of the status and the error list, sorting and
// merging of the ranges, matching, and the values that make a rule invalid.
#include "cgi/diag/error_http_code_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "test_support.h"

namespace dv {
namespace {

using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;

Ranges RangesOf(const ErrorHttpCodeRule& rule) {
  Ranges ranges;
  for (int i = 0; i < rule.RangeCount(); ++i) {
    ranges.emplace_back(rule.RangeAt(i).from, rule.RangeAt(i).to);
  }
  return ranges;
}

TEST(ErrorHttpCodeRule, ValidRules) {
  struct Case {
    const char* http;
    const char* errors;
    int status;
    const char* reason;  // null: none
    Ranges ranges;       // empty: every code
  };
  const Case cases[] = {
      {"404 Not Found", "1-10,3-5", 404, "Not Found", {{1, 10}}},
      {"404", "5,3,4", 404, nullptr, {{3, 5}}},
      {"500 Internal Server Error", "all", 500, "Internal Server Error", {}},
      {"500", "ALL", 500, nullptr, {}},
      {"503", "", 503, nullptr, {}},
      {" 302\tMoved  Away ", "20", 302, "Moved  Away ", {{20, 20}}},
      {"+404 x", "1-2,4-5", 404, "x", {{1, 2}, {4, 5}}},
      {"404", "7-9,1-3,4-6", 404, nullptr, {{1, 9}}},
      {"404", "10-20,12-15,30", 404, nullptr, {{10, 20}, {30, 30}}},
      {"404", "1,", 404, nullptr, {{1, 1}}},
      {"100", "113", 100, nullptr, {{113, 113}}},
      {"999", "1-113", 999, nullptr, {{1, 113}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.http) + " / " + c.errors);
    ErrorHttpCodeRule rule;
    ASSERT_EQ(rule.Parse(nullptr, nullptr, c.http, c.errors), 1);
    EXPECT_EQ(rule.http_code(), c.status);
    if (c.reason == nullptr) {
      EXPECT_EQ(rule.reason(), nullptr);
    } else {
      EXPECT_STREQ(rule.reason(), c.reason);
    }
    EXPECT_EQ(RangesOf(rule), c.ranges);
  }
}

TEST(ErrorHttpCodeRule, InvalidRulesAreError111) {
  struct Case {
    const char* http;
    const char* errors;
    bool status_line;  // the log names the HTTPCode value
  };
  const Case cases[] = {
      {"abc", "1", true},
      {"0", "1", true},
      {"", "1", true},
      {"99 Low", "1", true},
      {"1000 High", "1", true},
      {"-404", "1", true},
      {"99999999999", "1", true},
      {"404", "1, 2", false},
      {"404", " 1", false},
      {"404", "a", false},
      {"404", "0", false},
      {"404", "0-5", false},
      {"404", "5-3", false},
      {"404", "1-", false},
      {"404", "1--3", false},
      {"404", "1;2", false},
      {"404", "3000000000", false},
  };
  std::string dir = test::ScratchDir();
  test::SetDorvaneRoot(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.http) + " / " + c.errors);
    RequestLog log(nullptr, dir.c_str(), 0, kLogNone);
    ErrorRecord error;
    error.SetLog(&log);
    ErrorHttpCodeRule rule;
    EXPECT_EQ(rule.Parse(&error, &log, c.http, c.errors), 0);
    EXPECT_EQ(error.code(), 111);
    std::string text;
    for (int i = 0; i < log.LineCount(); ++i) text += log.LineAt(i);
    std::string expected = "ERROR: in config file in ErrorHTTPCodes section\n";
    if (c.status_line) expected += std::string("invalid HTTPCode ... \"") + c.http + "\"\n";
    EXPECT_EQ(text, expected);
  }
}

TEST(ErrorHttpCodeRule, Matching) {
  ErrorHttpCodeRule rule;
  ASSERT_EQ(rule.Parse(nullptr, nullptr, "404 Not Found", "30,1-10,3-5,50-60"), 1);
  struct Case {
    int code;
    int matches;
  };
  const Case cases[] = {{1, 1},  {5, 1},  {10, 1}, {11, 0}, {29, 0}, {30, 1},
                        {31, 0}, {50, 1}, {60, 1}, {61, 0}, {0, 0},  {113, 0}};
  for (const Case& c : cases) EXPECT_EQ(rule.Matches(c.code), c.matches) << c.code;

  ErrorHttpCodeRule all;
  ASSERT_EQ(all.Parse(nullptr, nullptr, "500", "all"), 1);
  EXPECT_EQ(all.Matches(1), 1);
  EXPECT_EQ(all.Matches(113), 1);
}

}  // namespace
}  // namespace dv
