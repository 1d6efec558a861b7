// Runs the connectivity test once from the command line, as the connection wizard's test page
// does, over the socket client:
//   connectivity_probe SERVER APPLICATION WEBSERVER ALIAS|- 
// (DORVANE_ROOT names the machine's settings). Prints the result code and both statuses.
#include <cstdio>
#include <string>

#include "dvkernel.h"
#include "outside/dvkernel/testing/connected_server.h"
#include "outside/dvkernel/testing/scratch_server.h"
#include "wizards/framework/connectivity_test.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: connectivity_probe SERVER APPLICATION WEBSERVER ALIAS|-\n");
    return 2;
  }
  dv::scratch::ConnectionBlock block;
  std::string failed = dv::scratch::ConnectAsOwner(block.handle(), argv[1], argv[2]);
  if (!failed.empty()) {
    std::fprintf(stderr, "connectivity_probe: %s\n", failed.c_str());
    return 2;
  }
  dv::WebserverRecord server;
  server.SetName(argv[3]);
  server.os_type = dv::kOsLinux;
  server.client_kind = dv::kClientCgiUnix;
  if (std::string(argv[4]) == "-") {
    server.mapped_extensions = 1;
  } else {
    (void)server.SetAlias(argv[4]);
  }
  int status = 0, second = 0;
  int result = dv::TestConnectivity(server, nullptr, block.handle(), &status, &second);
  DvNumber leftover = DV_NO_NUMBER;
  bool left = ObjectFind(block.handle(), "_tst1", kDvCategoryWww, &leftover) == 0;
  std::printf("%d %d %d%s\n", result, status, second, left ? " _tst1" : "");
  (void)ServerDisconnect(block.handle());
  return 0;
}
