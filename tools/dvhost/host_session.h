// The host program's session: the development environment's part that dvcedit needs, a
// kernel connection to a registered server, logged in as a user (or as the owner, as
// dvadmin logs in), with an application selected, and the list of its WWW objects.
#pragma once

#include <string>
#include <vector>

#include "dvkernel.h"

namespace dvhost {

// Messages of a refused session.
inline constexpr const char kUnknownServer[] = "Neznámý server: ";
inline constexpr const char kLoginFailed[] = "Přihlášení se nezdařilo: ";
inline constexpr const char kUnknownApplication[] = "Neznámá aplikace: ";

struct WwwObject {
  std::string name;
  DvNumber number = DV_NO_NUMBER;
  int kind = 0;  // 0 template, 1 connector, 2 selector (the stored kind bits)
};

class HostSession {
 public:
  HostSession();
  ~HostSession();  // disconnects
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Connects to `server` and logs in: as `user` with `password`, or as the owner when
  // `user` is empty. False with error() set (the server unknown, the login refused).
  [[nodiscard]] bool Open(const std::string& server, const std::string& user,
                          const std::string& password);
  // The two steps of Open: connecting (false with error() set when the server is unknown)
  // and logging in (false with error() set; the session stays connected, so that the
  // login may be tried again).
  [[nodiscard]] bool Connect(const std::string& server);
  [[nodiscard]] bool Login(const std::string& user, const std::string& password);
  // Selects `application`; false with error() set when there is none.
  [[nodiscard]] bool Select(const std::string& application);
  // The application's WWW objects, sorted by name; empty when they cannot be listed.
  std::vector<WwwObject> WwwObjects();

  void* connection() { return block_; }
  const std::string& error() const { return error_; }

 private:
  std::string KernelMessage();

  alignas(8) unsigned char block_[DV_CONNECTION_BLOCK_SIZE] = {};
  bool initialised_ = false;
  bool connected_ = false;
  std::string error_;
};

}  // namespace dvhost
