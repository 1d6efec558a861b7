// dvadmin's SQL commands: `sql SERVER APP STATEMENT` runs a text as the owner and prints
// the answer of its last SELECT (a header line, then one tab-separated line per record,
// NONE as an empty field); `grant SERVER APP USER-OR-ROLE OBJECT read|write|all` adds
// rights through the kernel's PrivilegeAccess. Both answer dvadmin's exit codes.
#pragma once

#include <cstdint>
#include <string>

#include "admin_commands.h"
#include "dvkernel.h"

namespace dvadmin {

int SqlCommand(const Arguments& args, const Streams& io);
int GrantCommand(const Arguments& args, const Streams& io);

// The text of one value of a cursor's record as `sql` prints it: dates YYYY-MM-DD, times
// HH:MM:SS.mmm, timestamps YYYY-MM-DD HH:MM:SS, money and reals with a decimal point,
// Boolean TRUE or FALSE, Blob x'..'; tabs, line breaks and backslashes of texts escaped
// (\t, \n, \r, \\); NONE gives "".
std::string CursorValueText(void* connection, DvNumber cursor, uint32_t record, int column,
                            uint8_t kind);

}  // namespace dvadmin
