// The host's kernel session.
#include "host_session.h"

#include "common/object_category.h"
#include "common/www_object_kind.h"

namespace dvhost {

// Keeps one kernel connection block that the constructor initialises and the later kernel calls
// share. The steps run in order: Connect, Login, Select, then WwwObjects. A refused step leaves
// its message in error_, and a refused login keeps the connection for another try.
HostSession::HostSession() : initialised_(ConnectionInit(block_) == 0) {}

HostSession::~HostSession() {
  // The process is leaving the server; a failed disconnect has no one left to tell.
  if (connected_) (void)ServerDisconnect(block_);
}

std::string HostSession::KernelMessage() {
  char text[256] = {};
  // Without a text for the error the caller's message is just its own prefix.
  if (ErrorTextGet(block_, ErrorDetailGet(block_), text, sizeof(text)) != 0) return "";
  return text;
}

bool HostSession::Open(const std::string& server, const std::string& user,
                       const std::string& password) {
  return Connect(server) && Login(user, password);
}

bool HostSession::Connect(const std::string& server) {
  // The flags are tested first, so ServerConnect never gets an uninitialised block or one already
  // connected.
  if (!initialised_ || connected_ || ServerConnect(block_, server.c_str(), -1) != 0) {
    error_ = kUnknownServer + server;
    return false;
  }
  connected_ = true;
  return true;
}

bool HostSession::Login(const std::string& user, const std::string& password) {
  if (!connected_) return false;
  // An empty user means the owner, and the password is then ignored.
  DvResult login =
      user.empty() ? OwnerLogin(block_) : UserLogin(block_, user.c_str(), password.c_str());
  if (login != 0) {
    error_ = kLoginFailed + KernelMessage();
    return false;
  }
  return true;
}

bool HostSession::Select(const std::string& application) {
  if (ApplicationSelect(block_, application.c_str(), 0) != 0) {
    error_ = kUnknownApplication + application;
    return false;
  }
  return true;
}

std::vector<WwwObject> HostSession::WwwObjects() {
  std::vector<WwwObject> objects;
  DvObjectEntry* list = nullptr;
  if (ObjectListGet(block_, static_cast<int>(dv::ObjectCategory::kWwwObject), 0, &list) != 0 || list == nullptr) return objects;
  // The list has no length; an entry numbered DV_NO_NUMBER ends it.
  for (const DvObjectEntry* entry = list; entry->number != DV_NO_NUMBER; ++entry) {
    objects.push_back({entry->name, entry->number, static_cast<int>(entry->flags & dv::kWwwObjectKindMask)});
  }
  // The kernel allocated the list; the names are already copied into strings.
  KernelFree(list);
  return objects;
}

}  // namespace dvhost
