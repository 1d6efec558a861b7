// Definitions: loading an object's definition as a kernel block, the stored definition
// header, and the connection's caches of definitions and object tables.
#include <cstring>
#include <string>

#include "catalogue.h"
#include "catalogue_read.h"
#include "connection_state.h"
#include "definition_header.h"
#include "dvkernel.h"
#include "kernel_text.h"
#include "sql_session.h"

using namespace dv::kernel;

DVKERNEL_API char* DV_STDCALL DefinitionLoad(void* connection, DvNumber number, int category) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return nullptr;
  ObjectRow row;
  if (LoadObject(state, number, &row) != 0) return nullptr;
  if (row.category != category) {
    Fail(state, kErrWrongCategory,
         "object " + std::to_string(number) + " has category " + std::to_string(row.category));
    return nullptr;
  }
  if (IsApplicationScoped(category) &&
      (!state->application.selected || row.application != state->application.number)) {
    Fail(state, kErrNoSuchRecord, "the object belongs to another application");
    return nullptr;
  }
  std::string definition;
  if (ReadDefinition(state, number, &definition) != 0) return nullptr;
  // The stored value ends with its NUL; the block is terminated in any case.
  size_t length = strnlen(definition.data(), definition.size());
  auto* text = static_cast<char*>(KernelAlloc(length + 1, kDvOwnerKernel));
  if (text == nullptr) {
    Fail(state, kErrOutOfMemory);
    return nullptr;
  }
  std::memcpy(text, definition.data(), length);
  text[length] = '\0';
  Succeed(state);
  return text;
}

DVKERNEL_API int DV_STDCALL DefinitionHeaderTest(const char* text, char* header, int reserved) {
  if (text == nullptr) return 0;
  std::string_view view(text, strnlen(text, kHeaderLength));
  if (!IsDefinitionHeader(view)) return 0;
  if (header != nullptr) {
    std::memcpy(header, text, kHeaderLength);
    header[kHeaderLength] = '\0';
  }
  return 1;
}

DVKERNEL_API DvResult DV_STDCALL DefinitionHeaderWrite(char* buffer, const char* source) {
  if (buffer == nullptr) return kErrInvalidArgument;
  std::string now = NowStamp();
  std::string created;
  if (source != nullptr)
    created = HeaderCreated(std::string_view(source, strnlen(source, kHeaderLength)));
  if (created.empty()) created = now;
  std::string header = MakeDefinitionHeader(created, now);
  std::memcpy(buffer, header.data(), kHeaderLength);
  buffer[kHeaderLength] = '\0';
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL DefinitionCacheFlush(void* connection, DvNumber table,
                                                      int reserved) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return kErrNotPrepared;
  // A caller that flushes wants to see what others changed: an open catalogue read, which
  // sees the state of its start, ends.
  EndCatalogueRead(state);
  // Table definitions and the statements prepared on them go (all of them: the tables
  // that refer to a changed one may change too); the object tables of ObjectCacheGet go in
  // every case, because a table's change can change what they list.
  FlushSqlCaches(state, false);
  state->object_cache.clear();
  return Succeed(state);
}
