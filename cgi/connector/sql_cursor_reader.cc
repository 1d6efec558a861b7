// The cursor reader of SQL answers and the kernel's attribute callback with its
// process-wide state.
#include "cgi/connector/sql_cursor_reader.h"

#include <cstdint>
#include <new>

#include "cgi/diag/error_record.h"
#include "cgi/diag/request_log.h"
#include "cgi/values/attribute_descriptor.h"
#include "cgi/values/cursor_read_context.h"
#include "cgi/values/result_row.h"
#include "cgi/values/select_result.h"
#include "cgi/values/variable.h"
#include "dvkernel.h"

namespace dv {
namespace {

// What the callback fills; set and read only while the attribute section is held.
struct AttributeCallbackState {
  SelectResult* answer = nullptr;
  uint16_t cursor = 0;
  KernelConnection connection = nullptr;
  ErrorRecord* errors = nullptr;
  RequestLog* log = nullptr;
};
AttributeCallbackState g_callback;

// The kinds an answer reads: Boolean to CSIString, Date, Time, Timestamp, Text, Blob,
// TinyInt, BigInt. Binary, the pointer, auditing and raster kinds and Signature are not.
constexpr uint8_t kReadableKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 20, 21, 45, 46};

bool IsReadableKind(uint8_t kind) {
  for (uint8_t readable : kReadableKinds) {
    if (readable == kind) return true;
  }
  return false;
}

// The record count shown in the log is signed, as the kernel's older readers print it.
int AsLogNumber(uint32_t value) {
  return static_cast<int>(value);
}

}  // namespace

const CursorReadMessages kSelectCursorMessages = {
    "Error occured during enumeration of cursor attributes which had been opened by the "
    "statement %s\n",
    "Error occured during retrieving the record count of the cursor opened by the statement %s\n",
    "Error occured during closing of the cursor opened by the statement %s\n"};

const CursorReadMessages kReadBackCursorMessages = {
    "Error occured during enumeration of attributes of the SELECT statement %s\n",
    "Error occured during retrieving the record count of the answer to the SELECT statement %s\n",
    "Error occured during closing of the cursor with the SELECT statement %s\n"};

std::mutex& SqlAttributeSection() {
  static std::mutex* section = new std::mutex();  // never destroyed: outlives every thread
  return *section;
}

CursorGuard::~CursorGuard() {
  // Cleanup: a cursor that does not close goes with its connection.
  if (open_) (void)CursorClose(connection_, cursor_);
}

int CursorGuard::Close() {
  if (!open_) return 0;
  open_ = false;
  return CursorClose(connection_, cursor_);
}

int SqlCursorReader::EnumerateAttributes(SelectResult* answer, uint16_t cursor,
                                         const char* message) {
  int enumerated = 0;
  {
    std::lock_guard<std::mutex> hold(SqlAttributeSection());
    g_callback = {answer, cursor, connection_, errors_, log_};
    enumerated = AttributesEnumerate(connection_, cursor, AddAttributeToSelect);
    g_callback = {};
  }
  if (enumerated != 0) return 1;
  if (errors_ != nullptr) errors_->ReportSqlServerError(connection_);
  if (log_ != nullptr) log_->ErrorF(message, answer->statement());
  return 0;
}

int SqlCursorReader::ReadCursor(SelectResult* answer, uint16_t cursor, int32_t record_limit,
                                uint32_t offset, uint32_t count,
                                const CursorReadMessages& messages) {
  CursorGuard guard(connection_, cursor);
  if (!EnumerateAttributes(answer, cursor, messages.enumerate)) return 0;
  uint32_t total = 0;
  if (RecordCountGet(connection_, cursor, &total) != 0) {
    if (errors_ != nullptr) errors_->ReportSqlServerError(connection_);
    if (log_ != nullptr) log_->ErrorF(messages.count, answer->statement());
    return 0;
  }
  answer->SetTotalCount(total);
  uint64_t end = total;
  uint64_t limit = static_cast<uint32_t>(record_limit);
  uint64_t range_end = uint64_t{offset} + uint64_t{count};  // cannot wrap in 64 bits
  if (limit < end) end = limit;
  if (range_end < end) end = range_end;
  // Room for every row at once: an answer of many thousand rows would otherwise copy its
  // storage once per growth step.
  if (end > offset && end - offset <= static_cast<uint64_t>(INT32_MAX) &&
      !answer->rows().Reserve(static_cast<int>(end - offset))) {
    answer->rows().TakeAllocationFailure();
    if (errors_ != nullptr) errors_->ReportOutOfMemory();
    return 0;
  }
  for (uint64_t record = offset; record < end; ++record) {
    if (!ReadCursorRecord(answer, cursor, static_cast<uint32_t>(record))) return 0;
  }
  if (guard.Close() != 0) {
    if (errors_ != nullptr) errors_->ReportSqlServerError(connection_);
    if (log_ != nullptr) log_->ErrorF(messages.close, answer->statement());
    return 0;
  }
  return 1;
}

int SqlCursorReader::ReadCursorRecord(SelectResult* answer, uint16_t cursor, uint32_t record) {
  ResultRow* row = answer->NewRow();
  if (row == nullptr) {
    if (errors_ != nullptr) errors_->ReportOutOfMemory();
    return 0;
  }
  CursorReadContext context;
  context.log = log_;
  context.errors = errors_;
  context.connection = connection_;
  context.arena = &answer->arena();
  AttributeDescriptorArray& attributes = answer->attributes();
  for (int i = 0; i < attributes.Count(); ++i) {
    const AttributeDescriptor& descriptor = *attributes.At(i);
    // Unnamed here: the row's variables take the answer's attribute names.
    Variable* variable = row->AddVariable();
    if (variable == nullptr && errors_ != nullptr) errors_->ReportOutOfMemory();
    if (variable == nullptr ||
        !variable->ReadAnswerAttribute(cursor, record, descriptor, context)) {
      if (errors_ != nullptr && errors_->code() == 0) errors_->ReportSqlServerError(connection_);
      if (log_ != nullptr) {
        log_->ErrorF("Error occured during reading attribute %s in the %dth record\n",
                     descriptor.name(), AsLogNumber(record));
      }
      answer->DiscardRow(row);
      return 0;
    }
  }
  if (answer->AddRow(row) < 0) {
    if (errors_ != nullptr) errors_->ReportOutOfMemory();
    return 0;
  }
  return 1;
}

}  // namespace dv

extern "C" int DV_STDCALL AddAttributeToSelect(const char* name, uint8_t /*kind*/,
                                               uint8_t /*multiplicity*/, uint16_t /*length*/) {
  using dv::g_callback;
  uint8_t column = 0;
  uint8_t type = 0;
  uint8_t multiplicity = 0;
  uint16_t value = 0;
  if (AttributeInfoGet(g_callback.connection, g_callback.cursor, name, &column, &type,
                       &multiplicity, &value) == 0) {
    if (g_callback.errors != nullptr)
      g_callback.errors->ReportSqlServerError(g_callback.connection);
    if (g_callback.log != nullptr) {
      g_callback.log->ErrorF("Error occured during getting info about attribute %s\n", name);
    }
    return 0;
  }
  if (!dv::IsReadableKind(type)) {
    if (g_callback.log != nullptr) {
      g_callback.log->ErrorF(
          "WARNING: tried to read an unsupported attribute type: the attribute name: %s\n", name);
    }
    return 1;
  }
  if (g_callback.log != nullptr)
    g_callback.log->InfoF("Info about an attribute %s resolved.\n", name);
  auto* descriptor =
      new (std::nothrow) dv::AttributeDescriptor(type, name, multiplicity, value, column);
  if (descriptor == nullptr || descriptor->name() == nullptr ||
      g_callback.answer->attributes().Add(descriptor) < 0) {
    delete descriptor;
    if (g_callback.errors != nullptr) g_callback.errors->ReportOutOfMemory();
    return 0;
  }
  return 1;
}

#if defined(_WIN32) && defined(__GNUC__) && !defined(_WIN64)
// The kernel binds the callback by its plain name as well as by its stdcall decoration.
__asm__(
    ".section .drectve\n\t.ascii \" "
    "-export:AddAttributeToSelect=AddAttributeToSelect@16\"\n\t.text");
#endif
