// The WWW object kind as dvcgi reads it: the low three bits of the flags that the object
// table keeps for each object. The request's own object and the objects that templates
// include are read the same way.
#pragma once

#include "cgi/diag/kernel_access.h"
#include "common/www_object_kind.h"
#include "dv_api.h"

namespace dv {

class ErrorRecord;
class RequestLog;

// The kind of object `object` read from column 7 of the object table (kernel table 1):
// kUnknown for the kind bits 3 to 7, and kUnknown after logging the failure to `log` and
// reporting error 20 when the flags cannot be read. Both `errors` and `log` may be null.
// dvcgi never writes the column.
WwwObjectKind ReadWwwObjectKind(ErrorRecord* errors, RequestLog* log, KernelConnection connection,
                                DvNumber object);

}  // namespace dv
