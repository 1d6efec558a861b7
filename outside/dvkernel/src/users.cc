// Users and role memberships, as far as logins need them: creating a user with a salted
// password hash, and reading or writing whether a user belongs to a role.
#include <string>

#include "catalogue.h"
#include "catalogue_read.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "kernel_text.h"
#include "platform/utf8_scan.h"
#include "password_hash.h"
#include "rights.h"
#include "sql_session.h"
#include "sqlite3.h"

using namespace dv::kernel;

namespace {

bool IsValidUserText(const char* text) {
  std::string_view view = Text(text);
  return view.size() <= kMaxUserTextBytes && platform::IsValidUtf8(view);
}

}  // namespace

DVKERNEL_API DvResult DV_STDCALL UserCreate(void* connection, const char* user,
                                            const char* given_name, const char* family_name,
                                            const char* title, const char* identification,
                                            const char* password, DvNumber* number) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, true, &result);
  if (state == nullptr) return result;
  std::string_view name = Text(user);
  if (!IsValidObjectName(name)) return Fail(state, kErrInvalidName, "not a valid user name");
  if (!IsValidUserText(given_name) || !IsValidUserText(family_name) || !IsValidUserText(title) ||
      !IsValidUserText(identification)) {
    return Fail(state, kErrValueTooLong, "a descriptive text of the user is too long or not UTF-8");
  }
  std::string_view secret = Text(password);
  if (secret.size() > kMaxPasswordBytes)
    return Fail(state, kErrValueTooLong, "the password is too long");
  std::string hash;
  if (!secret.empty()) {
    hash = PasswordHashMake(secret, state->kdf_iterations);
    if (hash.empty()) return Fail(state, kErrInternal, "no random source for the salt");
  }
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  Statement taken(state->db, "SELECT 1 FROM dv_users WHERE name_key = ?1");
  taken.Bind(1, NameKey(name));
  int code = taken.Step();
  if (code == SQLITE_ROW)
    return Fail(state, kErrNameTaken, "the user exists already: " + std::string(name));
  if (code != SQLITE_DONE) return CheckEngine(state, code);
  Statement highest(state->db, "SELECT COALESCE(MAX(number), 0) + 1 FROM dv_users");
  if ((code = highest.Step()) != SQLITE_ROW) return CheckEngine(state, code);
  int64_t next = highest.Int(0);
  if (next > kLastObjectNumber) return Fail(state, kErrValueTooLong, "the user table is full");
  Statement insert(state->db,
                   "INSERT INTO dv_users(number, name, name_key, given_name, family_name, title,"
                   " identification, password_hash, created) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7,"
                   " ?8, ?9)");
  insert.Bind(1, next).Bind(2, name).Bind(3, NameKey(name)).Bind(4, Text(given_name));
  insert.Bind(5, Text(family_name)).Bind(6, Text(title)).Bind(7, Text(identification));
  if (hash.empty()) {
    insert.BindNull(8);
  } else {
    insert.Bind(8, hash);
  }
  insert.Bind(9, NowTimestamp());
  if ((code = insert.Step()) != SQLITE_DONE) return CheckEngine(state, code);
  if ((code = scope.Commit()) != SQLITE_OK) return CheckEngine(state, code);
  if (number != nullptr) *number = static_cast<DvNumber>(next);
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL RoleMembershipAccess(void* connection, DvNumber user,
                                                      DvNumber role, int mode, uint8_t* member) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, mode == DV_ACCESS_WRITE, &result);
  if (state == nullptr) return result;
  if (member == nullptr || (mode != DV_ACCESS_READ && mode != DV_ACCESS_WRITE)) {
    return Fail(state, kErrInvalidArgument);
  }
  // The checks below still hold their reads when the write begins: they must not read in an
  // older snapshot than the write's.
  if (mode == DV_ACCESS_WRITE) EndCatalogueRead(state);
  Statement user_row(state->db, "SELECT 1 FROM dv_users WHERE number = ?1");
  user_row.Bind(1, user);
  int code = user_row.Step();
  if (code == SQLITE_DONE)
    return Fail(state, kErrNoSuchUser, "no user numbered " + std::to_string(user));
  if (code != SQLITE_ROW) return CheckEngine(state, code);
  Statement role_row(state->db, "SELECT category FROM dv_objects WHERE number = ?1");
  role_row.Bind(1, role);
  code = role_row.Step();
  if (code == SQLITE_DONE || (code == SQLITE_ROW && role_row.Int(0) != kDvCategoryRole)) {
    return Fail(state, kErrNoSuchRole, "no role numbered " + std::to_string(role));
  }
  if (code != SQLITE_ROW) return CheckEngine(state, code);
  if (mode == DV_ACCESS_READ) {
    Statement read(state->db, "SELECT 1 FROM dv_memberships WHERE user = ?1 AND role = ?2");
    read.Bind(1, user).Bind(2, role);
    code = read.Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) return CheckEngine(state, code);
    *member = code == SQLITE_ROW ? 1 : 0;
    return Succeed(state);
  }
  Statement write(state->db, *member != 0
                                 ? "INSERT OR IGNORE INTO dv_memberships(user, role) VALUES(?1, ?2)"
                                 : "DELETE FROM dv_memberships WHERE user = ?1 AND role = ?2");
  write.Bind(1, user).Bind(2, role);
  // A membership changes the rights of the user's logins: the rights' version goes up.
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  if ((code = write.Step()) != SQLITE_DONE) return CheckEngine(state, code);
  if ((code = BumpRightsVersion(state)) != SQLITE_OK) return CheckEngine(state, code);
  if ((code = scope.Commit()) != SQLITE_OK) return CheckEngine(state, code);
  FlushSqlCaches(state, true);
  return Succeed(state);
}
