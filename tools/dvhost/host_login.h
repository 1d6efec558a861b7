// The host's login when the command line names no user: the user and the password are
// asked for until the kernel takes them or the user gives up.
#pragma once

#include <functional>
#include <string>

#include "host_session.h"

namespace dvhost {

// The message of an answer without a user name.
inline constexpr const char kUserMissing[] = "Zadejte jméno uživatele.";

// Asks for a user (its proposal in *user) and a password; false when the user cancels.
using LoginAsker = std::function<bool(std::string* user, std::string* password)>;
// Shows a refusal.
using RefusalShower = std::function<void(const std::string& text)>;

// Logs the connected `session` in with the answers of `ask`: an answer without a user name
// and each login the kernel refuses are shown (the refusal with the kernel's message) and
// asked again, the user name kept and the password not; a cancelled question ends it.
// True when logged in.
bool LoginAsking(HostSession& session, const LoginAsker& ask, const RefusalShower& show);

}  // namespace dvhost
