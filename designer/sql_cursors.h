// The SQL cursor seam of the designer: the kernel's cursor operations that the designer uses
// to learn the result columns of a statement and to list an application's programs. The
// kernel's own cursors serve unless another service is installed; tests install a fake with
// result columns of their own.
#pragma once

#include <cstdint>

#include "dv_api.h"

namespace dv {

// Called once per attribute name; answer 1 to go on.
using AttributeNameCallback = int (*)(const char* name, void* context);

class SqlCursorService {
 public:
  virtual ~SqlCursorService() = default;
  // 0 and the cursor number on success (the kernel's convention).
  virtual int CursorOpen(void* connection, const char* sql, DvNumber* cursor) = 0;
  virtual int CursorClose(void* connection, DvNumber cursor) = 0;
  virtual int RecordCountGet(void* connection, DvNumber cursor, uint32_t* count) = 0;
  // Nonzero on success.
  virtual int AttributesEnumerate(void* connection, DvNumber cursor, AttributeNameCallback callback,
                                  void* context) = 0;
  // Nonzero when the column exists; its ValueKind code in *type.
  virtual int AttributeInfoGet(void* connection, DvNumber cursor, const char* name, int* type) = 0;
  // Reads a text column (numbered from 1) of a record into `buffer` (32 bytes); 0 on
  // success.
  [[nodiscard]] virtual int AttributeReadName(void* connection, DvNumber cursor, uint32_t record,
                                              int column, char* buffer) = 0;
};

SqlCursorService& SqlCursors();
// Installs `service` (null restores the stand-in); the caller keeps it alive.
void SetSqlCursors(SqlCursorService* service);

}  // namespace dv
