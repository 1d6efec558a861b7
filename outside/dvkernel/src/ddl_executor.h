// Running data definition statements: the catalogue's definition and the engine's table
// change together, inside one savepoint (or the connection's transaction).
#pragma once

#include <cstdint>

#include "sql_ddl.h"

namespace dv::kernel {

struct ConnectionState;

// Runs a parsed DDL statement for the owner; *result is the new table's or sequence's
// number (0 for the rest). 0 or the error (recorded).
int ExecuteDdl(ConnectionState* state, const DdlStatement& statement, uint32_t* result);

}  // namespace dv::kernel
