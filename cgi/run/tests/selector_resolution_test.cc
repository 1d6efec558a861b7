// DVS selector resolution: one table of selector texts and request variables with the
// object they select, or the error and the log line they give.
#include <gtest/gtest.h>

#include <string>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/run/selector_resolution.h"
#include "cgi/values/variable_set.h"
#include "common/limits.h"

namespace dv {
namespace {

// Checks how a selector text and the value of a button variable lead to an object name, or to an
// error code and a log line. One table drives a loop that builds a new error record, log and
// variable set for each case, so no case sees what another left behind; a separate test looks for
// a secret value in the log. The text shared by most cases mixes line ends, blanks around the
// equals sign, backquotes and a repeated section.
constexpr char kSelector[] =
    "[Submit]\r\n"
    "SubmitName = button\r\n"
    "[DVClist]\r\n"
    "Go=page\r\n"
    "Go on = second page\n"
    "Quoted=`my page`\n"
    "Open=`my page\n"
    "Long=0123456789012345678901234567890123\n"
    "Max=0123456789012345678901234567890\n"
    "Empty=\n"
    "[Other]\n"
    "Late=nowhere\n"
    "[dvclist]\n"
    "Late=again\n";

// A null log_line leaves the log unchecked. Cases with result 0 expect an empty next, so a failure
// has to clear the buffer.
struct SelectorCase {
  const char* text;
  const char* button;  // the value of "button"; null: no such variable
  int result;
  const char* next;
  int code;
  const char* log_line;  // a line the log must hold
};

// Code 1 goes with a value that was found but cannot be an object name: Long has 34 characters and
// fails, while Max with 31 passes, and Open keeps its unclosed backquote. Code 86 means that no
// value was reached at all.
const SelectorCase kCases[] = {
    {kSelector, "Go", 1, "page", 0, "the page DVC Connector/HTD Template will be used\n"},
    {kSelector, "Go on", 1, "second page", 0, nullptr},
    {kSelector, "Quoted", 1, "my page", 0, nullptr},
    {kSelector, "Max", 1, "0123456789012345678901234567890", 0, nullptr},
    // A section that appears twice is searched twice.
    {kSelector, "Late", 1, "again", 0, nullptr},
    // Button values compare without regard to case, as the keys of the text do.
    {kSelector, "go", 1, "page", 0, nullptr},
    {kSelector, "Long", 0, "", 1,
     "the 0123456789012345678901234567890123 WWW object has to be used, thought it doesn't "
     "exist\n"},
    {kSelector, "Open", 0, "", 1,
     "the `my page WWW object has to be used, thought it doesn't exist\n"},
    {kSelector, "Missing", 0, "", 86,
     "ERROR: there is no value Missing in the DVS selector sel in the section [DVClist] which "
     "is the value of just pressed button\n"},
    {kSelector, nullptr, 0, "", 86,
     "ERROR: in QUERY_STRING isn't the variable BUTTON (it should be there according to the "
     "DVS selector sel)\n"},
    {kSelector, "", 0, "", 86,
     "ERROR: the variable BUTTON has no value (it should carry the pressed button according to "
     "the DVS selector sel)\n"},
    {"[Submit]\nOther=button\n[DVClist]\nGo=page\n", "Go", 0, "", 86,
     "ERROR: in the DVS selector sel in section [Submit] isn't the value SubmitName\n"},
    {"[DVClist]\nGo=page\n", "Go", 0, "", 86, nullptr},
    {"", "Go", 0, "", 86, nullptr},
};

TEST(SelectorResolution, EachCaseSelectsItsObjectOrReportsItsError) {
  for (const SelectorCase& c : kCases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "<none>") + " in " + c.text);
    ErrorRecord errors;
    RequestLog log(&errors, nullptr, 0, kLogParanoia);
    errors.SetLog(&log);
    errors.Clear();
    VariableSet variables;
    // A null button adds no variable and "" adds one without a value; the two give different log
    // lines.
    if (c.button != nullptr) {
      Variable* variable = variables.FindOrAdd(&errors, "button", 0, false);
      ASSERT_NE(variable, nullptr);
      ASSERT_EQ(variable->value().SetString(&errors, c.button, 0, false), 1);
    }
    // Filled beforehand, so a call that leaves the buffer untouched fails the comparison below.
    char next[kObjectNameField] = "stale";
    EXPECT_EQ(SelectNextObject("sel", c.text, variables, &errors, &log, next), c.result);
    EXPECT_STREQ(next, c.next);
    EXPECT_EQ(errors.code(), c.code);
    if (c.log_line != nullptr) {
      bool found = false;
      // The whole line must match, with its line end; the conversion to std::string compares
      // characters and not pointers.
      for (int i = 0; i < log.LineCount(); ++i)
        found = found || log.LineAt(i) == std::string(c.log_line);
      EXPECT_TRUE(found) << "missing log line: " << c.log_line;
    }
  }
}

TEST(SelectorResolution, TheButtonOfASecretVariableIsMaskedInTheLog) {
  ErrorRecord errors;
  RequestLog log(&errors, nullptr, 0, kLogParanoia);
  errors.SetLog(&log);
  VariableSet variables;
  Variable* variable = variables.FindOrAdd(&errors, "password", 0, false);
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->value().SetString(&errors, "hunter2", 0, false), 1);
  char next[kObjectNameField];
  // The section has no line for this button value, so the call takes the failing path, which for
  // an ordinary variable writes the value into the log.
  EXPECT_EQ(SelectNextObject("sel", "[Submit]\nSubmitName=password\n[DVClist]\nx=y\n", variables,
                             &errors, &log, next),
            0);
  for (int i = 0; i < log.LineCount(); ++i) {
    EXPECT_EQ(std::string(log.LineAt(i)).find("hunter2"), std::string::npos) << log.LineAt(i);
  }
}

}  // namespace
}  // namespace dv
