// The host's login loop.
#include "host_login.h"

namespace dvhost {

bool LoginAsking(HostSession& session, const LoginAsker& ask, const RefusalShower& show) {
  std::string user;
  for (;;) {
    std::string password;
    if (!ask(&user, &password)) return false;
    if (user.empty()) {
      // An empty name would log in as the owner, which the command line asks for alone.
      show(kUserMissing);
      continue;
    }
    if (session.Login(user, password)) return true;
    show(session.error());
  }
}

}  // namespace dvhost
