// The kernel access of the diagnostics over dvkernel: thin calls, with the buffers of the
// kernel's formatting operations copied into the caller's field.
#include "cgi/diag/dvkernel_access.h"

#include <climits>

#include "cgi/diag/field_text.h"
#include "dvkernel.h"

namespace dv {

int DvKernelAccess::ErrorNumberGet(KernelConnection connection) {
  return ::ErrorNumberGet(connection);
}

int DvKernelAccess::ErrorDetailGet(KernelConnection connection) {
  return ::ErrorDetailGet(connection);
}

void DvKernelAccess::ErrorTextGet(KernelConnection connection, int number, char* buffer,
                                  size_t size) {
  if (buffer == nullptr || size == 0) return;
  buffer[0] = '\0';
  int limit = size > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
  if (::ErrorTextGet(connection, number, buffer, limit) != 0) buffer[0] = '\0';
  buffer[size - 1] = '\0';
}

DvResult DvKernelAccess::ObjectFind(KernelConnection connection, const char* name, int category,
                                    DvNumber* object) {
  return ::ObjectFind(connection, name, category, object);
}

DvResult DvKernelAccess::VarPartRead(KernelConnection connection, DvNumber table, DvNumber record,
                                     int column, DvNumber index, uint32_t offset, uint32_t length,
                                     void* buffer, uint32_t* read) {
  return ::VarPartRead(connection, table, record, column, index, offset, length, buffer, read);
}

DvTimestamp DvKernelAccess::CurrentTimestamp() {
  return ::TimestampMake(::TodayGet(), ::NowGet());
}

void DvKernelAccess::TimestampFormat(DvTimestamp timestamp, int format, char* buffer, size_t size) {
  char text[DV_FORMAT_BUFFER] = "";
  if (::TimestampToText(timestamp, text, format) != 0) text[0] = '\0';
  CopyToField(buffer, size, text);
}

}  // namespace dv
