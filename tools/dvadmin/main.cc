// dvadmin: the development environment's stand-in for setting up servers, applications,
// users, roles, WWW objects and web parameters. See admin_commands.h.
#include <cstdio>

#include "admin_commands.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "platform/wide_text.h"
#endif

int main(int argc, char** argv) {
#if defined(_WIN32)
  // Texts go out byte for byte.
  _setmode(_fileno(stdout), _O_BINARY);
  // Arguments arrive as UTF-8, whatever the console's code page.
  dvadmin::Arguments args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(platform::WideToUtf8(wide[i]));
  if (wide != nullptr) LocalFree(wide);
#else
  dvadmin::Arguments args(argv + 1, argv + argc);
#endif
  return dvadmin::RunDvadmin(args, dvadmin::Streams{stdin, stdout, stderr});
}
