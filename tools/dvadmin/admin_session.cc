// dvadmin's kernel connection: connect, owner login, application selection, and the
// kernel's message of a failure.
#include "admin_session.h"

namespace dvadmin {

AdminSession::AdminSession() {
  // A block of the session's own is always prepared: only null is refused.
  (void)ConnectionInit(block_);
}

AdminSession::~AdminSession() {
  // Cleanup: the connection is finished with either way.
  if (connected_) (void)ServerDisconnect(block_);
}

std::string AdminSession::KernelMessage() const {
  char text[256];
  void* handle = const_cast<unsigned char*>(block_);
  // Without a text the buffer holds "", which is what is shown.
  (void)ErrorTextGet(handle, ErrorDetailGet(handle), text, sizeof(text));
  return text[0] != '\0' ? text : "kernel error " + std::to_string(ErrorDetailGet(handle));
}

bool AdminSession::Open(const std::string& server) {
  if (ServerConnect(block_, server.c_str(), -1) != 0) {
    error_ = "cannot connect to server " + server + ": " + KernelMessage();
    return false;
  }
  connected_ = true;
  if (OwnerLogin(block_) != 0) {
    error_ = "cannot log in to server " + server + ": " + KernelMessage();
    return false;
  }
  return true;
}

bool AdminSession::Select(const std::string& application) {
  if (ApplicationSelect(block_, application.c_str(), 0) != 0) {
    error_ = "no application " + application + ": " + KernelMessage();
    return false;
  }
  return true;
}

}  // namespace dvadmin
