// Reading the WWW object kind from the object table through the kernel.
#include "cgi/run/www_object_kind_flag.h"

#include <cstdint>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The kernel's system table of objects.
constexpr DvNumber kObjectTable = 1;

}  // namespace

WwwObjectKind ReadWwwObjectKind(ErrorRecord* errors, RequestLog* log, KernelConnection connection,
                                DvNumber object) {
  uint8_t flags = 0;
  if (AttributeRead(connection, kObjectTable, object, kDvObjColFlags, DV_NO_NUMBER, &flags) != 0) {
    // The line ends like every other: the text alone would run into the next line.
    if (log != nullptr)
      log->Error("dvinet: get_www_object_type(): nelze precist flag WWW objektu\n");
    if (errors != nullptr) errors->ReportSqlServerError(connection);
    return WwwObjectKind::kUnknown;
  }
  return WwwObjectKindFromFlags(flags);
}

}  // namespace dv
