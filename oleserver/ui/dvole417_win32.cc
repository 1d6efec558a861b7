// DVOLE417.exe: the OLE object server of the view control's embedded view object. COM
// starts it with "-Embedding"; started by hand it says so and ends.
#include <windows.h>

#include "dvview.h"
#include "oleserver/ui/server_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int) {
  void* connection = GetCdp();
  dv::ole::ServerProgram program(instance, connection);
  return program.Run(command_line, previous != nullptr);
}
