// The single-connection manager of dvcgi over dvkernel, and the registered-server test
// that guards every connection.
#include "cgi/front/connection_manager.h"

#include <string>

#include "cgi/diag/error_record.h"
#include "dvkernel.h"
#include "platform/directories.h"
#include "platform/registry.h"

namespace dv {
namespace {

constexpr char kDatabaseKey[] = "SOFTWARE\\Kavrinel\\Dorvane\\Database\\";
// The kernel's answer when the server takes no more clients.
constexpr DvResult kServerFull = 16;
// The options argument of ServerConnect, reserved by the kernel.
constexpr int kConnectOptions = -1;

}  // namespace

int IsServerRegistered(const char* server) {
  if (server == nullptr || server[0] == '\0') return 0;
  if (!platform::IsSafeName(server, kRequestNameMax)) return 0;
  platform::RegistryKey key;
  if (!key.Open(platform::RegistryRoot::kLocalMachine, std::string(kDatabaseKey) + server)) {
    return 0;
  }
  key.Close();
  return 1;
}

SingleConnectionManager::SingleConnectionManager() {
  // A block of the manager's own is always prepared: only null is refused.
  (void)ConnectionInit(block_);
}

int SingleConnectionManager::Connect(const char* server, KernelConnection* connection,
                                     ErrorRecord* errors) {
  if (!IsServerRegistered(server)) {
    if (errors != nullptr) errors->ReportUnregisteredServer(server);
    return 0;
  }
  DvResult result = ServerConnect(block_, server, kConnectOptions);
  if (result == 0) {
    *connection = block_;
    return 1;
  }
  if (errors != nullptr) {
    if (result == kServerFull) {
      errors->ReportConnectionRefused();
    } else {
      errors->ReportConnectionFailed();
    }
  }
  return 0;
}

void SingleConnectionManager::Disconnect(KernelConnection /*connection*/,
                                         ClientConfig* /*config*/) {
  // Cleanup: the connection is finished with either way.
  (void)ConnectionActivate(block_);
  (void)ServerDisconnect(block_);
}

void SingleConnectionManager::DisconnectAtProcessEnd(KernelConnection /*connection*/,
                                                     ClientConfig* /*config*/) {
  // Cleanup: the connection is finished with either way.
  (void)ConnectionActivate(block_);
  (void)ServerDisconnectAtProcessEnd(block_);
}

}  // namespace dv
