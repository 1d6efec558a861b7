// Logins: the web user without a password, users with their password hashes, the network
// login of the operating system account, and the owner login of dvadmin.
#include <string>

#include "catalogue.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "password_hash.h"
#include "sqlite3.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform/wide_text.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

using namespace dv::kernel;

namespace {

constexpr char kWebUser[] = "__web";
constexpr char kNetworkName[] = "*NETWORK";

struct UserRow {
  int64_t number = 0;
  std::string name;
  bool has_password = false;
  std::string password_hash;
};

// Finds a user by name; 0 or the error (149 for a missing user), recorded.
int FindUser(ConnectionState* state, std::string_view name, UserRow* row) {
  if (name.empty() || name.size() > kMaxNameBytes) {
    return Fail(state, kErrNoSuchUser, "no such user: " + std::string(name));
  }
  Statement find(state->db, "SELECT number, name, password_hash FROM dv_users WHERE name_key = ?1");
  find.Bind(1, NameKey(name));
  int result = find.Step();
  if (result == SQLITE_DONE)
    return Fail(state, kErrNoSuchUser, "no such user: " + std::string(name));
  if (result != SQLITE_ROW) return CheckEngine(state, result);
  row->number = find.Int(0);
  row->name = find.Text(1);
  row->has_password = !find.IsNull(2);
  row->password_hash = find.Text(2);
  return 0;
}

DvResult LogIn(ConnectionState* state, const UserRow& user) {
  state->login.logged_in = true;
  state->login.owner = false;
  state->login.user = user.number;
  state->login.name = user.name;
  return Succeed(state);
}

// Forgets the login before a new attempt, so that a failed attempt leaves nobody
// logged in rather than the previous user.
void LogOut(ConnectionState* state) {
  state->login = LoginState();
}

std::string OperatingSystemAccount() {
#if defined(_WIN32)
  wchar_t name[257];
  DWORD size = 257;
  if (!GetUserNameW(name, &size)) return std::string();
  return platform::WideToUtf8(name);
#else
  struct passwd entry;
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof(buffer), &found) != 0 || found == nullptr) {
    return std::string();
  }
  return found->pw_name;
#endif
}

}  // namespace

DVKERNEL_API const char* DV_STDCALL LoginNameGet(void* connection) {
  ConnectionState* state = StateOf(connection);
  if (state == nullptr) return "";
  return state->login.name.c_str();
}

DVKERNEL_API DvResult DV_STDCALL WebUserLogin(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  LogOut(state);
  UserRow user;
  if (int error = FindUser(state, kWebUser, &user)) return error;
  return LogIn(state, user);
}

DVKERNEL_API DvResult DV_STDCALL UserLogin(void* connection, const char* user_name,
                                           const char* password) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  LogOut(state);
  UserRow user;
  if (int error = FindUser(state, Text(user_name), &user)) return error;
  std::string_view given = Text(password);
  if (!user.has_password || given.size() > kMaxPasswordBytes ||
      !PasswordHashVerify(given, user.password_hash)) {
    return Fail(state, kErrBadPassword, "wrong password for user " + user.name);
  }
  return LogIn(state, user);
}

DVKERNEL_API DvResult DV_STDCALL NetworkLogin(void* connection, const char* name) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  if (Text(name) != kNetworkName) return Fail(state, kErrInvalidArgument, "expected *NETWORK");
  LogOut(state);
  std::string account = OperatingSystemAccount();
  if (account.empty()) return Fail(state, kErrNoNetworkUser);
  UserRow user;
  if (int error = FindUser(state, account, &user)) return error;
  return LogIn(state, user);
}

DVKERNEL_API DvResult DV_STDCALL OwnerLogin(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  LogOut(state);
  if (sqlite3_db_readonly(state->db, "main") != 0) return Fail(state, kErrNotOwner);
  state->login.logged_in = true;
  state->login.owner = true;
  state->login.name = "_owner";
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL LoginReset(void* connection) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  LogOut(state);
  return Succeed(state);
}
