// The connection's cursors: numbers from 0x8000 up, each holding an Answer; and the
// readers of cursor values that AttributeRead, VarLengthGet and VarPartRead use for a
// cursor number.
#pragma once

#include <cstdint>
#include <memory>

#include "dv_api.h"

namespace dv::kernel {

class Answer;
struct ConnectionState;

// True for numbers in the range of cursors.
bool IsCursorNumber(DvNumber number);

// Gives `answer` a cursor number; 0 or 54 (recorded).
int AddCursor(ConnectionState* state, std::unique_ptr<Answer> answer, DvNumber* cursor);
// Closes a cursor; false when it is not open.
bool DropCursor(ConnectionState* state, DvNumber cursor);

// The readers behind the exported operations (the connection is checked); the result to
// return.
// `length`, when given, receives the value's whole length in bytes.
DvResult ReadCursorAttribute(void* connection, DvNumber cursor, uint32_t record, int column,
                             int index, void* buffer, uint32_t size, uint32_t* length = nullptr);
DvResult ReadCursorLength(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                          uint32_t* length);
DvResult ReadCursorPart(void* connection, DvNumber cursor, uint32_t record, int column, int index,
                        uint32_t offset, uint32_t size, void* buffer, uint32_t* read);

}  // namespace dv::kernel
