// Host parameters of SqlExecuteParams: the caller's records checked and named, their
// values taken from the caller's buffers, and output values written back into them.
#pragma once

#include <string>
#include <vector>

#include "dvkernel.h"
#include "engine.h"
#include "value_codec.h"

namespace dv::kernel {

struct ConnectionState;

class ParameterSet {
 public:
  // Checks the records (a terminated name of 1 to 18 bytes, a direction, a kind the kernel
  // binds, a buffer for a value); 0 or the error (recorded).
  int Take(ConnectionState* state, DvSqlParameter* parameters, int count);

  // The names in identifier case, made when first asked for.
  const std::vector<std::string>& names();
  // Whether the records carry exactly `names`, in this order (a statement translated for
  // them binds them by position).
  bool Matches(const std::vector<std::string>& names) const;

  // The value of parameter `index` as stored; its bytes stay valid until the next Take.
  StoredView Value(size_t index);

  // Writes column `column` of the engine statement's current row into output parameter
  // `index` in its payload form: a text cut at a character boundary to the buffer, a
  // fixed-size value only into a buffer large enough (else 35). 0 or the error (recorded).
  int WriteOutput(ConnectionState* state, size_t index, const EngineStatement& statement,
                  int column);
  // Writes NONE into output parameter `index` (a SELECT ... INTO without a record).
  void WriteNone(size_t index);

  bool IsOutput(size_t index) const;

 private:
  DvSqlParameter* parameters_ = nullptr;
  int count_ = 0;
  bool named_ = false;
  std::vector<std::string> names_;
  std::vector<std::string> scratch_;  // texts of converted values (dates and times)
};

}  // namespace dv::kernel
