// The SQLite side of the engine seam, shared by its files: the dialect, the kernel's SQL
// functions and collation, the rights hook, and the mapping of SQLite's failures to the
// kernel's error numbers. Nothing outside engine_sqlite*.cc and the catalogue includes it.
#pragma once

#include <string>

#include "sql_dialect.h"

struct sqlite3;

namespace dv::kernel {

struct ConnectionState;

// The dialect of SQLite (engine_sqlite_dialect.cc).
const SqlDialect& SqliteDialectInstance();

// The number of a user table from its SQLite name ("t_<number>"); false for other names.
bool SqliteTableNumber(const char* name, DvNumber* number);

// Installs the kernel's functions, the DV_NOCASE collation and the rights hook on the
// connection's database (engine_sqlite_functions.cc); SQLite's result code.
int InstallSqliteFunctions(sqlite3* db, ConnectionState* state);

// Records the failure `code` of an SQLite call on the state's database as a kernel error,
// with a message that names tables and columns as the login knows them; answers its number.
int SqliteFailure(ConnectionState* state, int code);

}  // namespace dv::kernel
