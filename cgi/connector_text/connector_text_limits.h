// Named limits of the connector text scanner: the numbers that bound what a connector line
// may hold, with the reason each exists.
#pragma once

#include <cstdint>

namespace dv {

// A DeclareVariable of a string kind without "[length]" gets this capacity.
inline constexpr uint32_t kDeclaredStringLengthDefault = 254;

// A RequiredValues entry without a usable "[count]" requires this many values.
inline constexpr uint32_t kRequiredValueCountDefault = 1;

// An SQLStatement without a "[N+M]" range reads every record: count -1, from offset 0.
inline constexpr int32_t kSqlRangeAllRecords = -1;

// Object name suffixes that a Template or ErrorTemplate name may carry and that are dropped.
inline constexpr const char* kObjectNameSuffixes[3] = {".dvc", ".htd", ".dvs"};
inline constexpr int kObjectNameSuffixLength = 4;

}  // namespace dv
