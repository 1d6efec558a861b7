// What `dvadmin sql` says a text of statements did, when its last statement gave no answer
// to print: a clear line from the last statement's words and the kernel's result.
#pragma once

#include <cstdint>
#include <string>

namespace dvadmin {

// The line for `text` whose run ended with the kernel result `result` (the new object's
// number for CREATE TABLE and CREATE SEQUENCE, the records changed for INSERT, UPDATE and
// DELETE): "table created", "sequence created", "index created", "view created", "table
// dropped" (and so on for DROP), "3 rows inserted", "1 row updated", "0 rows deleted",
// "statement run" for anything else. A text of several statements says how many ran and
// then what the last one did: "4 statements run, the last: 2 rows inserted".
std::string DescribeSqlOutcome(const std::string& text, uint32_t result);

}  // namespace dvadmin
