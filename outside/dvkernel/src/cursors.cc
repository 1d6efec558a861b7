// Cursors: opening them on SELECT texts and stored queries, their records and columns,
// and the reading of their values in payload form.
#include "cursors.h"

#include <cstring>

#include "answer.h"
#include "catalogue.h"
#include "common/letters.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "sql_runner.h"
#include "sql_session.h"
#include "table_catalogue.h"
#include "value_codec.h"

namespace dv::kernel {
namespace {

constexpr int kSingleValue = 0xFFFF;

// The answer of cursor `cursor`, found among the session's cursors and remembered as its
// last; null after recording the error. Out of line: a run of reads asks one cursor.
[[gnu::noinline]] Answer* FindCursor(ConnectionState* state, DvNumber cursor, DvResult* result) {
  SqlSession* session = state->sql.get();
  auto found = session->cursors.find(cursor);
  if (found == session->cursors.end()) {
    *result = Fail(state, kErrNoSuchCursor, "no open cursor numbered " + std::to_string(cursor));
    return nullptr;
  }
  session->last_cursor = cursor;
  session->last_answer = found->second.get();
  return session->last_answer;
}

// The state and answer of an open cursor; null after recording the error.
inline ConnectionState* CursorOf(void* connection, DvNumber cursor, Answer** answer,
                                 DvResult* result) {
  ConnectionState* state = ConnectedState(connection, false, result);
  if (state == nullptr) return nullptr;
  const SqlSession* session = state->sql.get();
  if (cursor == session->last_cursor && session->last_answer != nullptr) {
    *answer = session->last_answer;
    return state;
  }
  *answer = FindCursor(state, cursor, result);
  return *answer != nullptr ? state : nullptr;
}

// The refusals of a read's arguments, out of line so that a read that passes keeps a small
// frame.
[[gnu::cold, gnu::noinline]] DvResult RefuseArgument(ConnectionState* state) {
  return Fail(state, kErrInvalidArgument);
}

[[gnu::cold, gnu::noinline]] DvResult RefuseNoRoom(ConnectionState* state) {
  return Fail(state, kErrValueTooLong, "no room for the text");
}

[[gnu::cold, gnu::noinline]] DvResult RefuseSize(ConnectionState* state, uint32_t size) {
  return Fail(state, kErrValueTooLong,
              "a buffer of " + std::to_string(size) + " bytes is too small for the value");
}

// Copies a fixed-size payload; the usual sizes as single moves.
inline void CopyFixed(char* out, const char* data, size_t size) {
  switch (size) {
    case 1:
      std::memcpy(out, data, 1);
      break;
    case 2:
      std::memcpy(out, data, 2);
      break;
    case 4:
      std::memcpy(out, data, 4);
      break;
    case 6:  // Money
      std::memcpy(out, data, 6);
      break;
    case 8:
      std::memcpy(out, data, 8);
      break;
    default:
      std::memcpy(out, data, size);
      break;
  }
}

// The error of a record, a column or a value index that CheckValue refuses (recorded).
[[gnu::cold, gnu::noinline]] int ValueFailure(ConnectionState* state, const Answer& answer,
                                              uint32_t record, int column, int index) {
  if (record >= answer.records()) {
    return Fail(state, kErrNoSuchRecord,
                "the cursor has " + std::to_string(answer.records()) + " records, not record " +
                    std::to_string(record));
  }
  if (column < 0 || static_cast<size_t>(column) > answer.columns().size()) {
    return Fail(state, kErrNoSuchColumn,
                "the cursor has columns 0 to " + std::to_string(answer.columns().size()));
  }
  if (index != kSingleValue && index != 0) {
    return Fail(state, kErrBadIndex, "the columns of an answer are single-valued");
  }
  return 0;
}

// Checks a record, a column and a value index of a cursor; 0 or the error (recorded). The
// checks that pass are small enough to be inlined into every read.
inline int CheckValue(ConnectionState* state, const Answer& answer, uint32_t record, int column,
                      int index) {
  if (record < answer.records() && column >= 0 &&
      static_cast<size_t>(column) <= answer.column_count() &&
      (index == kSingleValue || index == 0)) {
    return 0;
  }
  return ValueFailure(state, answer, record, column, index);
}

// The kind and bytes of a cursor value; column 0 is the deleted flag.
uint8_t ValueOf(const Answer& answer, uint32_t record, int column, std::string_view* bytes) {
  static const char kNotDeleted[1] = {0};
  if (column == 0) {
    *bytes = std::string_view(kNotDeleted, 1);
    return kKindBoolean;
  }
  *bytes = answer.Value(record, static_cast<size_t>(column) - 1);
  return answer.columns()[column - 1].kind;
}

struct ColumnInfo {
  std::string name;
  uint8_t kind;
  uint16_t length;
};

// The columns of a table or a cursor (column 0 left out); false after recording the error.
bool ColumnsOf(ConnectionState* state, DvNumber number, std::vector<ColumnInfo>* columns) {
  columns->clear();
  if (IsCursorNumber(number)) {
    auto found = state->sql->cursors.find(number);
    if (found == state->sql->cursors.end()) {
      Fail(state, kErrNoSuchCursor, "no open cursor numbered " + std::to_string(number));
      return false;
    }
    for (const AnswerColumn& column : found->second->columns()) {
      columns->push_back(ColumnInfo{column.name, column.kind, column.length});
    }
    return true;
  }
  if (number == 1) {
    std::vector<ViewColumn> view =
        state->sql->engine->dialect().ViewColumns(CatalogueView::kObjects);
    for (size_t i = 1; i < view.size(); ++i) {
      columns->push_back(ColumnInfo{view[i].name, view[i].kind, view[i].length});
    }
    return true;
  }
  const TableDefinition* table = LoadTableDefinition(state, number);
  if (table == nullptr || !IsTableOfSelectedApplication(state, number)) {
    Fail(state, kErrNoSuchTable, "no table or cursor numbered " + std::to_string(number));
    return false;
  }
  for (const ColumnDefinition& column : table->columns) {
    columns->push_back(
        ColumnInfo{column.name, ReportedKind(column.kind, column.length),
                   static_cast<uint16_t>(column.length > 0xFFFF ? 0xFFFF : column.length)});
  }
  return true;
}

DvResult OpenCursor(ConnectionState* state, std::string_view text, DvNumber* cursor) {
  uint32_t result = 0;
  if (int error = RunSqlText(state, text, nullptr, RunMode::kOneSelect, &result)) return error;
  *cursor = static_cast<DvNumber>(result & 0xFFFF);
  return Succeed(state);
}

}  // namespace

bool IsCursorNumber(DvNumber number) {
  return number >= kFirstCursorNumber && number != DV_NO_NUMBER;
}

int AddCursor(ConnectionState* state, std::unique_ptr<Answer> answer, DvNumber* cursor) {
  SqlSession* session = state->sql.get();
  if (session->cursors.size() >= kMaxOpenCursors) {
    return Fail(state, kErrTooManyCursors, "the connection holds the most cursors it may");
  }
  constexpr uint32_t kRange = 0xFFFF - kFirstCursorNumber;  // 0x8000 .. 0xFFFE
  for (uint32_t tried = 0; tried < kRange; ++tried) {
    auto number =
        static_cast<DvNumber>(kFirstCursorNumber + (session->next_cursor + tried) % kRange);
    if (session->cursors.count(number) != 0) continue;
    session->next_cursor = (session->next_cursor + tried + 1) % kRange;
    session->cursors.emplace(number, std::move(answer));
    *cursor = number;
    return 0;
  }
  return Fail(state, kErrTooManyCursors, "no cursor number is free");
}

bool DropCursor(ConnectionState* state, DvNumber cursor) {
  SqlSession* session = state->sql.get();
  if (session->last_cursor == cursor) {
    session->last_cursor = DV_NO_NUMBER;
    session->last_answer = nullptr;
  }
  return session->cursors.erase(cursor) != 0;
}

DvResult ReadCursorAttribute(void* connection, DvNumber cursor, uint32_t record, int column,
                             int index, void* buffer, uint32_t size, uint32_t* length) {
  DvResult result;
  Answer* answer = nullptr;
  ConnectionState* state = CursorOf(connection, cursor, &answer, &result);
  if (state == nullptr) return result;
  if (buffer == nullptr) return RefuseArgument(state);
  if (int error = CheckValue(state, *answer, record, column, index)) return error;
  std::string_view bytes;
  uint8_t kind = ValueOf(*answer, record, column, &bytes);
  if (length != nullptr) *length = static_cast<uint32_t>(bytes.size());
  auto* out = static_cast<char*>(buffer);
  size_t fixed = PayloadSize(kind);
  if (fixed > 0) {
    if (size < fixed) return RefuseSize(state, size);
    CopyFixed(out, bytes.data(), fixed);
  } else if (kind == kKindBinary || kind == kKindNospec) {
    size_t count = bytes.size() < size ? bytes.size() : size;
    if (count > 0) std::memcpy(out, bytes.data(), count);
  } else {
    if (size == 0) return RefuseNoRoom(state);
    // A text that fits is copied whole; only a cut looks for the start of a character.
    size_t cut = bytes.size() < size ? bytes.size() : Utf8CutLength(bytes, size - 1);
    std::memcpy(out, bytes.data(), cut);
    out[cut] = '\0';
  }
  return Succeed(state);
}

DvResult ReadCursorLength(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                          uint32_t* length) {
  DvResult result;
  Answer* answer = nullptr;
  ConnectionState* state = CursorOf(connection, cursor, &answer, &result);
  if (state == nullptr) return result;
  if (length == nullptr) return RefuseArgument(state);
  if (int error = CheckValue(state, *answer, record, column, index)) return error;
  std::string_view bytes;
  ValueOf(*answer, record, column, &bytes);
  *length = static_cast<uint32_t>(bytes.size());
  return Succeed(state);
}

DvResult ReadCursorPart(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                        uint32_t offset, uint32_t size, void* buffer, uint32_t* read) {
  DvResult result;
  Answer* answer = nullptr;
  ConnectionState* state = CursorOf(connection, cursor, &answer, &result);
  if (state == nullptr) return result;
  if ((buffer == nullptr && size > 0) || read == nullptr) return RefuseArgument(state);
  *read = 0;
  if (int error = CheckValue(state, *answer, record, column, index)) return error;
  std::string_view bytes;
  ValueOf(*answer, record, column, &bytes);
  if (offset < bytes.size()) {
    size_t count = bytes.size() - offset < size ? bytes.size() - offset : size;
    std::memcpy(buffer, bytes.data() + offset, count);
    *read = static_cast<uint32_t>(count);
  }
  return Succeed(state);
}

}  // namespace dv::kernel

using namespace dv::kernel;

DVKERNEL_API DvResult DV_STDCALL CursorOpen(void* connection, const char* text, DvNumber* cursor) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (text == nullptr || cursor == nullptr) return Fail(state, kErrInvalidArgument);
  *cursor = DV_NO_NUMBER;
  return OpenCursor(state, text, cursor);
}

DVKERNEL_API DvResult DV_STDCALL QueryCursorOpen(void* connection, DvNumber query,
                                                 DvNumber* cursor) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (cursor == nullptr) return Fail(state, kErrInvalidArgument);
  *cursor = DV_NO_NUMBER;
  ObjectRow row;
  if (int error = LoadObject(state, query, &row)) return error;
  if (row.category != kDvCategoryQuery) {
    return Fail(state, kErrWrongCategory, "object " + std::to_string(query) + " is no query");
  }
  if (!state->application.selected || row.application != state->application.number) {
    return Fail(state, kErrNoSuchRecord, "the query belongs to another application");
  }
  std::string definition;
  if (int error = ReadDefinition(state, query, &definition)) return error;
  std::string text = QueryText(definition);
  if (text.empty()) return Fail(state, kErrSqlSyntax, "the query " + row.name + " holds no SELECT");
  return OpenCursor(state, text, cursor);
}

DVKERNEL_API DvResult DV_STDCALL CursorClose(void* connection, DvNumber cursor) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (!DropCursor(state, cursor)) {
    return Fail(state, kErrNoSuchCursor, "no open cursor numbered " + std::to_string(cursor));
  }
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL RecordCountGet(void* connection, DvNumber cursor,
                                                uint32_t* count) {
  DvResult result;
  Answer* answer = nullptr;
  ConnectionState* state = CursorOf(connection, cursor, &answer, &result);
  if (state == nullptr) return result;
  if (count == nullptr) return Fail(state, kErrInvalidArgument);
  *count = answer->records();
  return Succeed(state);
}

DVKERNEL_API int DV_STDCALL AttributesEnumerate(void* connection, DvNumber table_or_cursor,
                                                DvAttributeCallback callback) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return 0;
  if (callback == nullptr) {
    Fail(state, kErrInvalidArgument);
    return 0;
  }
  std::vector<ColumnInfo> columns;
  if (!ColumnsOf(state, table_or_cursor, &columns)) return 0;
  Succeed(state);
  for (const ColumnInfo& column : columns) {
    if (callback(column.name.c_str(), column.kind, 1, column.length) == 0) {
      Fail(state, kErrStopped);
      return 0;
    }
  }
  return 1;
}

DVKERNEL_API int DV_STDCALL AttributeInfoGet(void* connection, DvNumber table_or_cursor,
                                             const char* name, uint8_t* column, uint8_t* kind,
                                             uint8_t* multiplicity, uint16_t* length) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return 0;
  std::vector<ColumnInfo> columns;
  if (!ColumnsOf(state, table_or_cursor, &columns)) return 0;
  std::string_view wanted = Text(name);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!dv::EqualNoCase(columns[i].name, wanted)) continue;
    if (column != nullptr) *column = static_cast<uint8_t>(i + 1);
    if (kind != nullptr) *kind = columns[i].kind;
    if (multiplicity != nullptr) *multiplicity = 1;
    if (length != nullptr) *length = columns[i].length;
    Succeed(state);
    return 1;
  }
  Fail(state, kErrNoSuchColumn, "no column " + std::string(wanted));
  return 0;
}

DVKERNEL_API DvResult DV_STDCALL ValueCountGet(void* connection, DvNumber cursor, DvNumber record,
                                               int column, uint16_t* count) {
  DvResult result;
  Answer* answer = nullptr;
  ConnectionState* state = CursorOf(connection, cursor, &answer, &result);
  if (state == nullptr) return result;
  if (count == nullptr) return Fail(state, kErrInvalidArgument);
  if (int error = CheckValue(state, *answer, record, column, kSingleValue)) return error;
  *count = 1;
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL CursorAttributeRead(void* connection, DvNumber cursor,
                                                     uint32_t record, int column, int index,
                                                     void* buffer, uint32_t size) {
  return ReadCursorAttribute(connection, cursor, record, column, index, buffer, size);
}

DVKERNEL_API DvResult DV_STDCALL CursorAttributeReadSized(void* connection, DvNumber cursor,
                                                          uint32_t record, int column, int index,
                                                          void* buffer, uint32_t size,
                                                          uint32_t* length) {
  if (length == nullptr) return ReadCursorAttribute(connection, cursor, record, column, index,
                                                    nullptr, 0);  // refused, and recorded
  return ReadCursorAttribute(connection, cursor, record, column, index, buffer, size, length);
}

DVKERNEL_API DvResult DV_STDCALL CursorVarLengthGet(void* connection, DvNumber cursor,
                                                    uint32_t record, int column, int index,
                                                    uint32_t* length) {
  return ReadCursorLength(connection, cursor, record, column, index, length);
}

DVKERNEL_API DvResult DV_STDCALL CursorVarPartRead(void* connection, DvNumber cursor,
                                                   uint32_t record, int column, int index,
                                                   uint32_t offset, uint32_t size, void* buffer,
                                                   uint32_t* read) {
  return ReadCursorPart(connection, cursor, record, column, index, offset, size, buffer, read);
}

DVKERNEL_API DvResult DV_STDCALL CursorMemoryGet(void* connection, DvNumber cursor, uint64_t* held,
                                                 uint64_t* data) {
  DvResult result;
  Answer* answer = nullptr;
  ConnectionState* state = CursorOf(connection, cursor, &answer, &result);
  if (state == nullptr) return result;
  if (held == nullptr || data == nullptr) return Fail(state, kErrInvalidArgument);
  *held = answer->HeldBytes();
  *data = answer->DataBytes();
  return Succeed(state);
}
