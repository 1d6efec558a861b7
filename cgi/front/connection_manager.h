// Connection managers: the kernel connection that a request gets for the database server
// named in its path, and the test whether a server is registered on the machine.
#pragma once

#include "cgi/diag/kernel_access.h"
#include "cgi/front/front_limits.h"
#include "dvkernel.h"

namespace dv {

class ClientConfig;
class ErrorRecord;

// Hands a request a kernel connection and takes it back. Created by main and reached
// process-wide, so that the watchdog and the fault guard can disconnect the request too.
// Virtual operations, in this order: destructor, Connect, Disconnect,
// DisconnectAtProcessEnd.
class ConnectionManager {
 public:
  virtual ~ConnectionManager() = default;
  // Connects to the registered server `server`: 1 with the handle in `*connection`, or 0
  // after the error was reported to `errors` (112 unregistered, 91 refused, 19 failed).
  [[nodiscard]] virtual int Connect(const char* server, KernelConnection* connection,
                                    ErrorRecord* errors) = 0;
  // Ends the connection that Connect handed out.
  virtual void Disconnect(KernelConnection connection, ClientConfig* config) = 0;
  // Ends it just before the process ends; the process's end may release what is left.
  virtual void DisconnectAtProcessEnd(KernelConnection connection, ClientConfig* config) {
    Disconnect(connection, config);
  }
};

// One kernel connection block for the whole process (dvcgi serves one request per
// process). The destructor does not disconnect: every path that ends a logged-on request
// disconnects first.
class SingleConnectionManager : public ConnectionManager {
 public:
  // Prepares the embedded block (ConnectionInit).
  SingleConnectionManager();
  SingleConnectionManager(const SingleConnectionManager&) = delete;
  SingleConnectionManager& operator=(const SingleConnectionManager&) = delete;

  int Connect(const char* server, KernelConnection* connection, ErrorRecord* errors) override;
  // Both arguments are ignored: the embedded block is disconnected.
  void Disconnect(KernelConnection connection, ClientConfig* config) override;
  // A connection that changed nothing is left to the process's end
  // (ServerDisconnectAtProcessEnd).
  void DisconnectAtProcessEnd(KernelConnection connection, ClientConfig* config) override;

 private:
  alignas(16) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
};

// 1 when `server` is a name that may stand as a registry key (at most 31 bytes, no
// separators, no "..", no control characters) and the key
// HKLM\SOFTWARE\Kavrinel\Dorvane\Database\<server> opens for reading; else 0 (also for a
// null or empty name). No key is built from a name that fails the check.
[[nodiscard]] int IsServerRegistered(const char* server);

}  // namespace dv
