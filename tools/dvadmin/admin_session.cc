// dvadmin's kernel connection: connect, owner login, application selection, and the
// kernel's message of a failure.
#include "admin_session.h"

namespace dvadmin {

AdminSession::AdminSession() {
  ConnectionInit(block_);
}

AdminSession::~AdminSession() {
  if (connected_) ServerDisconnect(block_);
}

std::string AdminSession::KernelMessage() const {
  char text[256];
  void* handle = const_cast<unsigned char*>(block_);
  ErrorTextGet(handle, ErrorDetailGet(handle), text, sizeof(text));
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
