// Objects of the catalogue: finding them by name, creating them, listing them (fresh or
// from the connection's cache) and deleting records of the system tables.
#include <cstring>
#include <vector>

#include "catalogue.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "folder_table.h"
#include "kernel_text.h"
#include "record_locks.h"
#include "sql_session.h"

using namespace dv::kernel;

namespace {

// Categories whose objects ObjectCreate makes: every object category but tables (SQL)
// and users (UserCreate).
bool IsCreatable(int category) {
  return category >= 0 && category <= 255 && category != kDvCategoryTable &&
         category != kDvCategoryUser;
}

DvObjectEntry EndMark() {
  DvObjectEntry entry{};
  entry.number = DV_NO_NUMBER;
  return entry;
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL ObjectFind(void* connection, const char* name, int category,
                                            DvNumber* number) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (number == nullptr) return Fail(state, kErrInvalidArgument);
  DvNumber found;
  if (int error = FindObjectNumber(state, Text(name), category, &found)) return error;
  *number = found;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL ObjectCreate(void* connection, const char* name, int category,
                                              DvNumber* number) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, true, &result);
  if (state == nullptr) return result;
  if (number == nullptr) return Fail(state, kErrInvalidArgument);
  if (!IsCreatable(category)) return Fail(state, kErrCannotCreateCategory);
  std::string_view text = Text(name);
  if (!IsValidObjectName(text)) {
    return Fail(state, kErrInvalidName,
                "an object name has 1 to 31 bytes of UTF-8, without control characters, "
                "backquotes or blanks at its ends");
  }
  DvNumber created;
  if (int error = InsertObject(state, text, category, &created)) return error;
  state->object_cache.clear();
  if (category == kDvCategoryFolder && created > kFolderIndexMax) {
    (void)DeleteObject(state, created);
    return Fail(state, kErrOutOfRange, "no folder index is free");
  }
  *number = created;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL ObjectListGet(void* connection, int category, int flags,
                                               DvObjectEntry** list) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (list == nullptr) return Fail(state, kErrInvalidArgument);
  *list = nullptr;
  std::vector<DvObjectEntry> entries;
  if (int error = ListObjects(state, category, &entries)) return error;
  entries.push_back(EndMark());
  auto* block = static_cast<DvObjectEntry*>(
      KernelAlloc(entries.size() * sizeof(DvObjectEntry), kDvOwnerKernel));
  if (block == nullptr) return Fail(state, kErrOutOfMemory);
  std::memcpy(block, entries.data(), entries.size() * sizeof(DvObjectEntry));
  *list = block;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL ObjectCacheGet(void* connection, int category,
                                                const DvObjectEntry** table) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (table == nullptr) return Fail(state, kErrInvalidArgument);
  *table = nullptr;
  auto cached = state->object_cache.find(category);
  if (cached == state->object_cache.end()) {
    std::vector<DvObjectEntry> entries;
    if (int error = ListObjects(state, category, &entries)) return error;
    if (category == kDvCategoryFolder) entries = FolderIndexTable(entries);
    entries.push_back(EndMark());
    cached = state->object_cache.emplace(category, std::move(entries)).first;
  }
  *table = cached->second.data();
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL RecordDelete(void* connection, DvNumber table, DvNumber record) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, true, &result);
  if (state == nullptr) return result;
  if (table != 0 && table != 1) {
    return Fail(state, kErrNoSuchTable, "records of user tables are deleted by SQL");
  }
  if (table == 1) {
    ObjectRow row;
    if (int error = LoadObject(state, record, &row)) return error;
    if (IsApplicationScoped(row.category) &&
        (!state->application.selected || row.application != state->application.number)) {
      return Fail(state, kErrNoSuchRecord, "the object belongs to another application");
    }
  }
  WriteGuard guard(state, table, record);
  if (guard.result() != 0) return guard.result();
  int error = table == 1 ? DeleteObject(state, record) : DropTable(state, record);
  if (error != 0) return error;
  state->object_cache.clear();
  FlushSqlCaches(state, true);
  return Succeed(state);
}
