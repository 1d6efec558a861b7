// A dvadmin session: one kernel connection to a registered server, logged in as the
// server's owner, optionally with an application selected. Failures carry the kernel's
// message for the one line that dvadmin prints.
#pragma once

#include <string>

#include "dvkernel.h"

namespace dvadmin {

class AdminSession {
 public:
  AdminSession();
  ~AdminSession();  // disconnects
  AdminSession(const AdminSession&) = delete;
  AdminSession& operator=(const AdminSession&) = delete;

  // Connects to `server` and logs in as the owner; false with error() set.
  bool Open(const std::string& server);
  // Selects `application`; false with error() set.
  bool Select(const std::string& application);

  void* handle() { return block_; }
  // The kernel's message for the last failure of this session (or `what` when given).
  std::string KernelMessage() const;
  const std::string& error() const { return error_; }
  void set_error(const std::string& error) { error_ = error; }

 private:
  alignas(8) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool connected_ = false;
  std::string error_;
};

}  // namespace dvadmin
