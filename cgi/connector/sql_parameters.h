// Host parameters of one SQL command: the :name scanner, the binding of each parameter to a
// variable's own storage, and the release after the kernel call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dvkernel.h"

namespace dv {

class ErrorRecord;
class TypedValue;
class VariableSet;

// One host parameter as the kernel's SqlExecuteParams reads it: name (18 bytes and the
// terminator, in identifier case), direction, ValueKind, pointer to the value's bytes, size
// of the buffer behind it, length of the value. 39 bytes on 32-bit Windows.
using SqlParameter = DvSqlParameter;
static_assert(sizeof(void*) != 4 || sizeof(SqlParameter) == 39,
              "the parameter record is shared with the kernel");

// The parameters of one command: a block of records from the kernel's allocator (owner
// tag 100, grown by 5 records at a time) and, beside it, the values that binding pinned.
// The destructor releases what is still pinned and frees the block, so no path leaks a pin.
class SqlParameterArray {
 public:
  SqlParameterArray() = default;
  ~SqlParameterArray();
  SqlParameterArray(const SqlParameterArray&) = delete;
  SqlParameterArray& operator=(const SqlParameterArray&) = delete;

  int count() const { return count_; }
  // The records for the kernel call; null while there are none.
  SqlParameter* records() { return records_; }
  const SqlParameter& At(int index) const { return records_[index]; }

  // Appends a record with `name` (at most 18 bytes) and `direction`, the other fields zero.
  // 0 when memory is short (the array is then emptied and freed).
  [[nodiscard]] int Append(const char* name, size_t length, int32_t direction);
  // Releases the pinned values and frees the block; the array is empty again.
  void Reset();

 private:
  friend int BindSqlParameters(VariableSet* variables, ErrorRecord* errors, int32_t line,
                               SqlParameterArray* parameters);
  friend void ReleaseSqlParameters(VariableSet* variables, SqlParameterArray* parameters);

  SqlParameter* records_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
  // The value each record pins (null when it pins none), `capacity_` entries.
  TypedValue** pinned_ = nullptr;
};

// Scans a command text for :name host parameters and appends one record per parameter to
// `parameters` (name and direction; the rest zero). Skips '...' and "..." literals (a
// doubled quote stays inside), `...` names (a ":" in a name is no parameter), "--" and "//"
// comments to the end of the line, "/* */" comments and "{ }" escapes. ":<name" is an input,
// ":>name" an output, ":name", ":<>name" and ":><name" both; white space may stand after ":" and
// after the direction. A digit, or no name character, after them is no parameter. A name over 18
// bytes is cut to 18 and the excess is removed from `text` itself (in place), so the kernel sees
// the name it binds. The number of parameters, or -1 after error 57 (the array is then empty).
[[nodiscard]] int ScanSqlParameters(char* text, SqlParameterArray* parameters, ErrorRecord* errors);

// Binds each record to the variable of its name (without regard to case, at most 18 bytes
// compared): its kind, a pointer into its storage, the size and the length; text and Blob
// values are pinned until the release. A missing variable is error 96, a variable without
// data error 108, both at `line`. On failure every value pinned so far is unpinned again.
[[nodiscard]] int BindSqlParameters(VariableSet* variables, ErrorRecord* errors, int32_t line,
                                    SqlParameterArray* parameters);

// After the kernel call: each pinned text recounts its length (the kernel may have written
// an output value into its buffer) and is unpinned. The records stay; `variables` is kept
// for the callers that hold it and may be null.
void ReleaseSqlParameters(VariableSet* variables, SqlParameterArray* parameters);

}  // namespace dv
