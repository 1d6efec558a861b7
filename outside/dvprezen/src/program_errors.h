// The runtime error numbers of the program language: what RunProgramText answers (besides
// 1 for success), one number per cause, and the texts of run error messages.
#pragma once

namespace dv::prezen {

enum RunError : int {
  kRunOk = 1,              // success (the host's convention)
  kRunNoProject = 2,       // no current project
  kRunSyntax = 3,          // the run text or the program does not parse
  kRunUnknownName = 4,     // an unknown variable, procedure or function
  kRunTypeMismatch = 5,    // operands or an assigned value of the wrong kind
  kRunDivisionByZero = 6,  // division or mod by zero
  kRunOutOfRange = 7,      // a value that does not fit its kind (overflow)
  kRunTextTooLong = 8,     // a text longer than its String[n] or the Text limit
  kRunSqlError = 9,        // the kernel refused an SQL statement (its last error says why)
  kRunStepLimit = 10,      // more statements than one run may execute
  kRunCallDepth = 11,      // procedure calls nested too deep
  kRunRaised = 12,         // the program called Error(text)
  kRunNoneValue = 13,      // arithmetic or a condition on a NONE value
  kRunBadArguments = 14,   // a built-in called with the wrong number or kinds of arguments
  kRunBadValueText = 15,   // a text that is no value of the kind asked for
};

// The short text of a runtime error number ("" for an unknown one).
const char* RunErrorText(int number);

}  // namespace dv::prezen
