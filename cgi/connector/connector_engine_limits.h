// Named limits of dvcgi's connector engine: the numbers that bound a connector run, with the
// reason each exists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/limits.h"

namespace dv {

// Lines a connector may hold after its #repeat blocks were expanded. Nested blocks multiply
// their rounds; the cap keeps one request from filling memory with copies.
inline constexpr size_t kExpandedConnectorLinesMax = 100000;

// #ifexists blocks nested inside one another; the line that would open one deeper is a
// malformed line.
inline constexpr int kIfExistsNestingMax = kStatementNestingMax;

// The text of a Program block grows in steps of this many characters.
inline constexpr size_t kProgramTextStep = 1024;

// Characters of a program variable's name that GetVariable passes to the program library.
inline constexpr size_t kProgramVariableNameMax = 18;

// Characters of the run error text of a program that error 83 records.
inline constexpr size_t kRunErrorTextMax = 1024;

// Characters of a table or attribute name in the read-back query after a named INSERT (the
// kernel's object names); a longer name is a malformed line.
inline constexpr size_t kReadBackNameMax = 31;

// Bytes of the program library's log buffer for one RunProgram run (its NUL included).
inline constexpr int kProgramLogBufferSize = 65536;

// The record limit and the count of an SQL statement that limit nothing.
inline constexpr int32_t kNoRecordLimit = -1;

}  // namespace dv
