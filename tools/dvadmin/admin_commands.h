// The commands of dvadmin (the SQL ones in sql_commands.h). Each takes its arguments (after the two
// command words), prints one clear line (object get: the text) and answers the exit code: 0 done,
// 1 failed (nothing changed), 2 wrong usage, 3 refused under a web server. Messages go to `out`
// and `err`.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace dvadmin {

using Arguments = std::vector<std::string>;

struct Streams {
  FILE* in;
  FILE* out;
  FILE* err;
};

int ServerCreateCommand(const Arguments& args, const Streams& io);
int AppCreateCommand(const Arguments& args, const Streams& io);
int UserCreateCommand(const Arguments& args, const Streams& io);
int RoleCreateCommand(const Arguments& args, const Streams& io);
int RoleAddCommand(const Arguments& args, const Streams& io);
int ObjectPutCommand(const Arguments& args, const Streams& io);
int ObjectGetCommand(const Arguments& args, const Streams& io);
// program put SERVER APP NAME FILE: stores the file's text as the definition of the program
// object NAME (category 4), creating it or replacing its text.
int ProgramPutCommand(const Arguments& args, const Streams& io);
int ObjectListCommand(const Arguments& args, const Streams& io);
int WebParamsCommand(const Arguments& args, const Streams& io);

// The exit code of dvadmin started by a web server (GATEWAY_INTERFACE set): nothing ran.
inline constexpr int kExitRefused = 3;

// Runs a whole command line (argv without the program name). Under a web server it runs
// nothing; "--help" prints the usage to `out`, no arguments print it to `err` (exit 2); both
// without DORVANE_ROOT.
int RunDvadmin(const Arguments& argv, const Streams& io);

}  // namespace dvadmin
