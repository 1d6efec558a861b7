// The host's login in dvprezen's login dialog, and its refusal boxes. Windows only.
#pragma once

#include <windows.h>

#include <string>

#include "host_session.h"

namespace dvhost {

// The caption of the host's refusals.
inline constexpr const char kRefusalCaption[] = "Chyba";

// Shows `text` in an error box owned by `owner`.
void ShowRefusal(HWND owner, const std::string& text);

// Logs the connected `session` in to `server` with the user and password asked for in the
// login dialog, each refusal shown in a box and asked again; false when the user cancels.
bool LoginInDialog(HostSession& session, const std::string& server, HWND owner);

}  // namespace dvhost
