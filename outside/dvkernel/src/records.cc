// Values of the object table (system table 1): the variable-length definition (column 6)
// read and written in parts, and the fixed-size columns read and (flags, folder) written.
#include <cstring>
#include <string>

#include "catalogue.h"
#include "connection_state.h"
#include "cursors.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "record_locks.h"

using namespace dv::kernel;

namespace {

constexpr int kSingleValue = 0xFFFF;

// The connection and the object row of (table, record), checked: table 1, an object of
// the selected application (or a server-wide one), a single-valued column in range.
ConnectionState* ObjectRecord(void* connection, bool need_login, DvNumber table, DvNumber record,
                              int column, int index, ObjectRow* row, DvResult* result) {
  ConnectionState* state = ConnectedState(connection, need_login, result);
  if (state == nullptr) return nullptr;
  if (table != 1) {
    *result = Fail(state, kErrNoSuchTable, "only the object table is read this way");
    return nullptr;
  }
  if (column < kDvObjColDeleted || column > kDvObjColFlags) {
    *result = Fail(state, kErrNoSuchColumn, "the object table has columns 0 to 7");
    return nullptr;
  }
  if (index != kSingleValue) {
    *result = Fail(state, kErrBadIndex, "the columns of the object table are single-valued");
    return nullptr;
  }
  if ((*result = LoadObject(state, record, row)) != 0) return nullptr;
  if (IsApplicationScoped(row->category) &&
      (!state->application.selected || row->application != state->application.number)) {
    *result = Fail(state, kErrNoSuchRecord, "the object belongs to another application");
    return nullptr;
  }
  return state;
}

bool IsDefinitionColumn(int column) {
  return column == kDvObjColDefinition;
}

DvResult NotVariable(ConnectionState* state) {
  return Fail(state, kErrNoSuchColumn, "only column 6 of the object table has a variable length");
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL VarLengthGet(void* connection, DvNumber table, DvNumber record,
                                              int column, int index, uint32_t* length) {
  if (IsCursorNumber(table))
    return ReadCursorLength(connection, table, record, column, index, length);
  DvResult result;
  ObjectRow row;
  ConnectionState* state =
      ObjectRecord(connection, false, table, record, column, index, &row, &result);
  if (state == nullptr) return result;
  if (!IsDefinitionColumn(column)) return NotVariable(state);
  if (length == nullptr) return Fail(state, kErrInvalidArgument);
  std::string definition;
  if (int error = ReadDefinition(state, record, &definition)) return error;
  *length = static_cast<uint32_t>(definition.size());
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL VarLengthSet(void* connection, DvNumber table, DvNumber record,
                                              int column, int index, uint32_t length) {
  DvResult result;
  ObjectRow row;
  ConnectionState* state =
      ObjectRecord(connection, true, table, record, column, index, &row, &result);
  if (state == nullptr) return result;
  if (!IsDefinitionColumn(column)) return NotVariable(state);
  if (length > kMaxDefinitionBytes)
    return Fail(state, kErrValueTooLong, "a definition holds at most 64 MiB");
  WriteGuard guard(state, table, record);
  if (guard.result() != 0) return guard.result();
  std::string definition;
  if (int error = ReadDefinition(state, record, &definition)) return error;
  definition.resize(length, '\0');
  if (int error = WriteDefinition(state, record, definition)) return error;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL VarPartRead(void* connection, DvNumber table, DvNumber record,
                                             int column, int index, uint32_t offset, uint32_t size,
                                             void* buffer, uint32_t* read) {
  if (IsCursorNumber(table)) {
    return ReadCursorPart(connection, table, record, column, index, offset, size, buffer, read);
  }
  DvResult result;
  ObjectRow row;
  ConnectionState* state =
      ObjectRecord(connection, false, table, record, column, index, &row, &result);
  if (state == nullptr) return result;
  if (!IsDefinitionColumn(column)) return NotVariable(state);
  if ((buffer == nullptr && size > 0) || read == nullptr) return Fail(state, kErrInvalidArgument);
  *read = 0;
  std::string definition;
  if (int error = ReadDefinition(state, record, &definition)) return error;
  if (offset < definition.size()) {
    size_t count = definition.size() - offset < size ? definition.size() - offset : size;
    std::memcpy(buffer, definition.data() + offset, count);
    *read = static_cast<uint32_t>(count);
  }
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL VarPartWrite(void* connection, DvNumber table, DvNumber record,
                                              int column, int index, uint32_t offset, uint32_t size,
                                              const void* bytes) {
  DvResult result;
  ObjectRow row;
  ConnectionState* state =
      ObjectRecord(connection, true, table, record, column, index, &row, &result);
  if (state == nullptr) return result;
  if (!IsDefinitionColumn(column)) return NotVariable(state);
  if (bytes == nullptr && size > 0) return Fail(state, kErrInvalidArgument);
  if (offset > kMaxDefinitionBytes || size > kMaxDefinitionBytes - offset) {
    return Fail(state, kErrValueTooLong, "a definition holds at most 64 MiB");
  }
  WriteGuard guard(state, table, record);
  if (guard.result() != 0) return guard.result();
  std::string definition;
  if (int error = ReadDefinition(state, record, &definition)) return error;
  if (definition.size() < size_t{offset} + size) definition.resize(size_t{offset} + size, '\0');
  if (size > 0) std::memcpy(&definition[offset], bytes, size);
  if (int error = WriteDefinition(state, record, definition)) return error;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL AttributeRead(void* connection, DvNumber table, DvNumber record,
                                               int column, int index, void* buffer) {
  // A cursor's texts come at most kMaxShortTextBytes long with their terminator: the
  // buffer of 256 bytes that readers of String columns give.
  if (IsCursorNumber(table)) {
    return ReadCursorAttribute(connection, table, record, column, index, buffer,
                               kMaxShortTextBytes + 1);
  }
  DvResult result;
  ObjectRow row;
  ConnectionState* state =
      ObjectRecord(connection, false, table, record, column, index, &row, &result);
  if (state == nullptr) return result;
  if (buffer == nullptr) return Fail(state, kErrInvalidArgument);
  auto* out = static_cast<uint8_t*>(buffer);
  switch (column) {
    case kDvObjColDeleted:
      out[0] = 0;
      break;
    case kDvObjColCategory:
      out[0] = static_cast<uint8_t>(row.category);
      break;
    case kDvObjColAplUuid:
      std::memset(out, 0, 12);
      std::memcpy(out, row.uuid.data(), row.uuid.size() < 12 ? row.uuid.size() : 12);
      break;
    case kDvObjColName:
      CopyOut(row.name, static_cast<char*>(buffer), DV_NAME_BUFFER);
      break;
    case kDvObjColFolder:
      std::memcpy(out, &row.folder, 2);
      break;
    case kDvObjColModified:
      std::memcpy(out, &row.modified, 4);
      break;
    case kDvObjColFlags:
      out[0] = row.flags;
      break;
    default:
      return Fail(state, kErrNoSuchColumn, "the definition is read with VarPartRead");
  }
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL AttributeWrite(void* connection, DvNumber table, DvNumber record,
                                                int column, int index, const void* buffer) {
  DvResult result;
  ObjectRow row;
  ConnectionState* state =
      ObjectRecord(connection, true, table, record, column, index, &row, &result);
  if (state == nullptr) return result;
  if (buffer == nullptr) return Fail(state, kErrInvalidArgument);
  int64_t value;
  if (column == kDvObjColFlags) {
    value = *static_cast<const uint8_t*>(buffer);
  } else if (column == kDvObjColFolder) {
    uint16_t folder;
    std::memcpy(&folder, buffer, 2);
    value = folder;
  } else {
    return Fail(state, kErrReadOnlyColumn, "only the flags and the folder are written this way");
  }
  WriteGuard guard(state, table, record);
  if (guard.result() != 0) return guard.result();
  if (int error = WriteObjectColumn(state, record, column, value)) return error;
  state->object_cache.clear();
  return Succeed(state);
}
