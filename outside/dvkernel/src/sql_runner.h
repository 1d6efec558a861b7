// The statement runner behind SqlExecute, SqlExecuteParams and CursorOpen: splits a text
// into statements and runs each in turn (DML through the translator and the engine, DDL
// through the executor, transaction control), with the rules for cursors and transactions
// that a text opens.
#pragma once

#include <cstdint>
#include <string_view>

#include "dv_api.h"
#include "sql_parameters.h"

namespace dv::kernel {

struct ConnectionState;

enum class RunMode {
  kAnything,   // SqlExecute: any statements
  kOneSelect,  // CursorOpen: exactly one SELECT, whose cursor is the result
};

// Runs `text`; *result as SqlExecute describes it. 0 or the error (recorded).
int RunSqlText(ConnectionState* state, std::string_view text, ParameterSet* parameters,
               RunMode mode, uint32_t* result);

// Transaction control shared with the exported operations; 0 or the error (recorded).
int StartTransaction(ConnectionState* state);
int CommitTransaction(ConnectionState* state);
int RollbackTransaction(ConnectionState* state);

}  // namespace dv::kernel
