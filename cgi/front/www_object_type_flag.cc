// Reading the WWW object kind from the object table through the kernel.
#include "cgi/front/www_object_type_flag.h"

#include <cstdint>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "common/www_object_kind.h"
#include "dvkernel.h"

namespace dv {
namespace {

// The kernel's system table of objects.
constexpr DvNumber kObjectTable = 1;

}  // namespace

int ReadWwwObjectTypeFlag(ErrorRecord* errors, KernelConnection connection, DvNumber object) {
  uint8_t flags = 0;
  if (AttributeRead(connection, kObjectTable, object, kDvObjColFlags, DV_NO_NUMBER, &flags) != 0) {
    if (errors != nullptr) {
      if (RequestLog* log = errors->log()) {
        // The line ends like every other: the text alone would run into the next line.
        log->Error("dvinet: get_www_object_type(): nelze precist flag WWW objektu\n");
      }
      errors->ReportSqlServerError(connection);
    }
    return -1;
  }
  return static_cast<int>(flags & kWwwObjectKindMask);
}

}  // namespace dv
