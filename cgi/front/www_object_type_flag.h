// The WWW object kind as dvcgi reads it: the low three bits of the flags that the object
// table keeps for each object.
#pragma once

#include "cgi/diag/kernel_access.h"
#include "dv_api.h"

namespace dv {

class ErrorRecord;

// The kind bits (0 to 7; 0 template, 1 connector, 2 selector) of object `object` read from
// column 7 of the object table (kernel table 1), or -1 after logging the failure and
// reporting error 20 when the flags cannot be read. dvcgi never writes the column.
int ReadWwwObjectTypeFlag(ErrorRecord* errors, KernelConnection connection, DvNumber object);

}  // namespace dv
