// DVOLE417's English string table: the texts of its windows by string id.
#pragma once

namespace dv::ole {

// The text of string `id`; "" for an id the table does not hold.
const char* ServerString(int id);

}  // namespace dv::ole
