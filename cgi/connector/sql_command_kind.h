// What kind of command an SQL text of a connector is: a SELECT that opens a cursor, an
// INSERT that a named statement reads back, or any other command.
#pragma once

#include <cstddef>

namespace dv {

// A SELECT whose answer is read from a cursor: the text begins with "SELECT" (any case)
// followed by white space, and no word "into" stands before the word "from" (any case;
// each a whole word followed by white space or the end). Literals, backquoted names and
// comments are stepped over, so a name or a text holding those words decides nothing.
// "SELECT ... INTO :x FROM t" is no cursor SELECT: the kernel writes its outputs.
bool IsCursorSelect(const char* command);

// An INSERT whose table a read-back can name: at least 13 characters, "INSERT" (any case),
// white space, "INTO" (any case) and white space. `*table` is the position of the table
// name behind them.
bool IsInsertInto(const char* command, size_t* table);

}  // namespace dv
