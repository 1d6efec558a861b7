// The web user and its role.
#include "wizards/framework/web_user.h"

#include <cstdio>
#include <string>

#include "designer/presentation.h"
#include "dvkernel.h"
#include "wizards/framework/generated_object.h"
#include "wizards/framework/wizard_sheets.h"
#include "wizards/framework/wizard_texts.h"

namespace dv {
namespace {

// Reports a failure concerning the role; the format must take exactly one string, the role name.
void ShowRoleFailure(void* owner, const char* format) {
  char text[256];
  std::snprintf(text, sizeof text, format, kWebUserRole);
  Presentation().ShowMessage(owner, text, kCaptionError, MessageIcon::kError);
}

}  // namespace

// Works in order through user, role and membership, since the membership calls need the numbers of
// both. Each step returns false at the first failure, and what earlier steps created is not
// undone. A later call finds those objects and carries on from there, without asking for the
// password again.
bool EnsureWebUserAndRole(void* owner, void* connection) {
  DvNumber user = DV_NO_NUMBER;
  if (ObjectFind(connection, kWebUserName, kDvCategoryUser, &user) != 0) {
    std::string password;
    // Cancelling returns before anything has been created and shows no message here.
    if (Sheets().AskWebUserPassword(owner, &password) == 0) return false;
    DvResult created =
        UserCreate(connection, kWebUserName, "", "", "", "", password.c_str(), &user);
    // The password lives no longer than the call.
    password.assign(password.size(), '\0');
    if (created != 0) {
      Presentation().ShowMessage(owner, kCannotCreateWebUserText, kCaptionError,
                                 MessageIcon::kError);
      return false;
    }
  }
  DvNumber role = DV_NO_NUMBER;
  // The create is tried only if the find fails; whichever call succeeds leaves the role's number
  // in role.
  if (ObjectFind(connection, kWebUserRole, kDvCategoryRole, &role) != 0 &&
      ObjectCreate(connection, kWebUserRole, kDvCategoryRole, &role) != 0) {
    ShowRoleFailure(owner, kCannotCreateRoleText);
    return false;
  }
  uint8_t member = 0;
  if (RoleMembershipAccess(connection, user, role, DV_ACCESS_READ, &member) != 0) {
    ShowRoleFailure(owner, kCannotReadMembershipText);
    return false;
  }
  // The same byte serves as output of the read and input of the write, so it is set to 1 before
  // membership is written. An existing member causes no write.
  if (member == 0) {
    member = 1;
    if (RoleMembershipAccess(connection, user, role, DV_ACCESS_WRITE, &member) != 0) {
      ShowRoleFailure(owner, kCannotWriteMembershipText);
      return false;
    }
  }
  return true;
}

}  // namespace dv
