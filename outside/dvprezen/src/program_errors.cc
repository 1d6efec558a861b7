// The short texts of the runtime error numbers, one table.
#include "program_errors.h"

namespace dv::prezen {
namespace {

struct ErrorText {
  int number;
  const char* text;
};

constexpr ErrorText kTexts[] = {
    {kRunNoProject, "no project is open"},
    {kRunSyntax, "syntax error"},
    {kRunUnknownName, "unknown name"},
    {kRunTypeMismatch, "values of the wrong kind"},
    {kRunDivisionByZero, "division by zero"},
    {kRunOutOfRange, "value out of range"},
    {kRunTextTooLong, "text too long"},
    {kRunSqlError, "SQL error"},
    {kRunStepLimit, "too many statements executed"},
    {kRunCallDepth, "procedure calls nested too deep"},
    {kRunRaised, "error raised by the program"},
    {kRunNoneValue, "NONE value"},
    {kRunBadArguments, "wrong arguments"},
    {kRunBadValueText, "text is no value of the kind"},
};

}  // namespace

const char* RunErrorText(int number) {
  for (const ErrorText& entry : kTexts) {
    if (entry.number == number) return entry.text;
  }
  return "";
}

}  // namespace dv::prezen
