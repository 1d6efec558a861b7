// What the served view object draws as its picture.
#include "source_preview.h"

#include <cstring>

#include "cursor_value_text.h"
#include "dvkernel.h"

namespace dvview {

namespace {

constexpr int kErrNoSuchObject = 30;

struct Column {
  std::string name;
  uint8_t kind;
};

// AttributesEnumerate takes no context: the columns of the enumeration that runs on this
// thread.
thread_local std::vector<Column>* enumerated = nullptr;

// Runs only inside AttributesEnumerate, while ReadSourcePreview has `enumerated` pointing at its
// vector. The name is copied into the column.
int DV_STDCALL AddColumn(const char* name, uint8_t kind, uint8_t multiplicity, uint16_t length) {
  enumerated->push_back({name, kind});
  return 1;
}

// The cursor of a table or a stored query; 0 or the kernel's error.
int OpenSourceCursor(void* connection, int kind, const std::string& object, DvNumber* cursor) {
  DvNumber number = 0;
  // For a table the number is not used again, but the lookup lets an unknown name fail here,
  // before it is put into the SELECT text.
  if (int error = ObjectFind(connection, object.c_str(), kind, &number)) return error;
  if (kind == 3) return QueryCursorOpen(connection, number, cursor);
  return CursorOpen(connection, ("SELECT * FROM `" + object + "`").c_str(), cursor);
}

// The source that view `object` holds in its definition.
int ViewsOwnSource(void* connection, const std::string& object, ViewSource* held) {
  DvNumber number = 0;
  if (int error = ObjectFind(connection, object.c_str(), 2, &number)) return error;
  uint32_t length = 0;
  if (int error = VarLengthGet(connection, 1, number, 6, 0xFFFF, &length)) return error;
  std::vector<uint8_t> bytes(length);
  uint32_t read = 0;
  // An empty definition skips the read and leaves `read` at 0, so the decoder gets no bytes.
  if (length != 0) {
    if (int error = VarPartRead(connection, 1, number, 6, 0xFFFF, 0, length, bytes.data(), &read)) {
      return error;
    }
  }
  bytes.resize(read);
  // A view whose definition names another view is refused, because the caller resolves one level
  // only.
  if (!DecodeSource(bytes, held) || held->kind == 2) return kErrNoSuchObject;
  return 0;
}

}  // namespace

int ReadSourcePreview(void* connection, const ViewSource& source, SourcePreview* preview) {
  *preview = SourcePreview();
  if (int error = ApplicationSelect(connection, source.application.c_str(), 1)) return error;
  int kind = source.kind;
  std::string object = source.object;
  // A view is replaced by the table or cursor that its definition holds. Only kind and name are
  // taken over; the application stays the one selected above.
  if (kind == 2) {
    ViewSource held;
    if (int error = ViewsOwnSource(connection, object, &held)) return error;
    kind = held.kind;
    object = held.object;
  }
  DvNumber cursor = 0;
  if (int error = OpenSourceCursor(connection, kind, object, &cursor)) return error;
  std::vector<Column> columns;
  // Points at a local vector, so it is set just for the enumeration and cleared right after it.
  enumerated = &columns;
  int listed = AttributesEnumerate(connection, cursor, AddColumn);
  enumerated = nullptr;
  uint32_t count = 0;
  // A result of 0 from the enumeration means failure, and the reason is fetched separately. The
  // count is asked for only after a successful listing.
  int error = listed == 0 ? ErrorNumberGet(connection) : RecordCountGet(connection, cursor, &count);
  // A source of 20 records gives 8 rows, one of 3 gives 3.
  for (uint32_t record = 0; error == 0 && record < count && record < kPreviewRecordsMax; ++record) {
    std::vector<std::string> row;
    for (size_t i = 0; i < columns.size(); ++i) {
      std::string text;
      // The kernel's attribute positions start at 1, so columns[0] is read as attribute 1.
      if (!dv::kernel_client::ReadCursorValueText(connection, cursor, record,
                                                  static_cast<int>(i + 1), columns[i].kind,
                                                  &text)) {
        // The break leaves only the column loop; the error then ends the record loop, and the
        // incomplete row is discarded below.
        error = ErrorNumberGet(connection);
        break;
      }
      row.push_back(std::move(text));
    }
    preview->rows.push_back(std::move(row));
  }
  (void)CursorClose(connection, cursor);
  // Checked after the cursor is closed, so a failed read does not leave it open. The caller gets
  // an empty preview, never a partial one.
  if (error != 0) {
    *preview = SourcePreview();
    return error;
  }
  for (Column& column : columns) preview->columns.push_back(std::move(column.name));
  return 0;
}

}  // namespace dvview
