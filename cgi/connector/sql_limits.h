// Named limits of the SQL evaluation of connectors: host parameters, the read-back query
// after an INSERT, and the owner tag of the kernel memory the evaluator allocates.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {

// A host parameter name keeps at most this many bytes; the kernel compares no more.
inline constexpr size_t kSqlParameterNameMax = 18;

// The parameter array grows by this many records at a time.
inline constexpr int kSqlParameterGrowth = 5;

// dvcgi's owner tag for kernel memory (the parameter arrays).
inline constexpr int kSqlKernelOwner = 100;

// The read-back query after a named INSERT is formatted into this many characters.
inline constexpr size_t kReadBackQueryMax = 200;

// A table or attribute name of the read-back query holds at most this many bytes, as every
// kernel object name does; a longer one is error 62 (wrong line format).
inline constexpr size_t kReadBackNameMax = 31;

}  // namespace dv
