// The installed SQL cursor service, and the kernel's cursors that serve by default.
#include "designer/sql_cursors.h"

#include "dvkernel.h"

namespace dv {
namespace {

// The enumeration callback of the kernel has no context of its own: the list being built is
// found through this library-wide pointer, set just before each enumeration (enumerations do
// not nest; the designer runs on one thread).
AttributeNameCallback enumeration_callback = nullptr;
void* enumeration_context = nullptr;

int DV_STDCALL ForwardAttribute(const char* name, uint8_t, uint8_t, uint16_t) {
  return enumeration_callback != nullptr ? enumeration_callback(name, enumeration_context) : 0;
}

class KernelCursors : public SqlCursorService {
 public:
  int CursorOpen(void* connection, const char* sql, DvNumber* cursor) override {
    return ::CursorOpen(connection, sql, cursor);
  }
  int CursorClose(void* connection, DvNumber cursor) override {
    return ::CursorClose(connection, cursor);
  }
  int RecordCountGet(void* connection, DvNumber cursor, uint32_t* count) override {
    return ::RecordCountGet(connection, cursor, count);
  }
  int AttributesEnumerate(void* connection, DvNumber cursor, AttributeNameCallback callback,
                          void* context) override {
    enumeration_callback = callback;
    enumeration_context = context;
    int result = ::AttributesEnumerate(connection, cursor, ForwardAttribute);
    enumeration_callback = nullptr;
    enumeration_context = nullptr;
    return result;
  }
  int AttributeInfoGet(void* connection, DvNumber cursor, const char* name, int* type) override {
    uint8_t kind = 0;
    int exists = ::AttributeInfoGet(connection, cursor, name, nullptr, &kind, nullptr, nullptr);
    if (type != nullptr) *type = kind;
    return exists;
  }
  int AttributeReadName(void* connection, DvNumber cursor, uint32_t record, int column,
                        char* buffer) override {
    return ::CursorAttributeRead(connection, cursor, record, column, 0xFFFF, buffer,
                                 DV_NAME_BUFFER);
  }
};

KernelCursors kernel_cursors;
SqlCursorService* installed_cursors = nullptr;

}  // namespace

SqlCursorService& SqlCursors() {
  return installed_cursors != nullptr ? *installed_cursors : kernel_cursors;
}

void SetSqlCursors(SqlCursorService* service) {
  installed_cursors = service;
}

}  // namespace dv
