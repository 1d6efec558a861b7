// The web user "__web" of dvcgi and the role "Web_user" that owns the rights on what the
// wizards generate.
#pragma once

namespace dv {

// Makes sure the user exists (asking its password twice when it is created), the role
// exists, and the user is a member of it; an existing user and membership stay as they
// are. Failures are reported (caption "Chyba"); false then, and when the password dialog
// was cancelled.
bool EnsureWebUserAndRole(void* owner, void* connection);

}  // namespace dv
