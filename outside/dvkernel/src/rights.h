// Rights: the stored rights records of users and roles on tables, their records and other
// objects; a login's effective rights (its own and its roles', ORed) as the statements of
// every login but the owner's need them; and the checks the engine's rights hook asks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dv_api.h"

namespace dv::kernel {

struct ConnectionState;

enum class TableAccess { kRead, kInsert, kUpdate, kDelete };
enum class AccessAnswer { kAllow, kIgnore, kDeny };

// True when the connection's login is the owner (no rights apply).
bool IsOwnerLogin(const ConnectionState* state);

// Loads the effective rights on the records of `tables` (and their definitions) into the
// session, so that the rights hook finds them without a query; 0 or the error (recorded).
int LoadTableRights(ConnectionState* state, const std::vector<DvNumber>& tables);

// Decides an access of a user statement from the loaded rights: reading a column without
// its right reads NONE (kIgnore); a table without any read right, and writes without
// their right, are refused with the reason in the session's denial.
AccessAnswer AuthorizeTableAccess(ConnectionState* state, TableAccess access, DvNumber table,
                                  std::string_view column);

// The login's right to use each of `sequences` (NEXTVAL, CURRVAL); 0 or 64 (recorded).
int CheckSequenceUse(ConnectionState* state, const std::vector<DvNumber>& sequences);

// The version of the server's rights, raised by every write of rights or memberships.
int64_t RightsVersion(ConnectionState* state);
// Raises it; SQLite result code (the caller's write scope makes it part of the change).
int BumpRightsVersion(ConnectionState* state);
// Drops the session's cached rights and statements when another connection changed rights
// since the session last looked (cheap while the database did not change at all).
void CheckRightsCurrent(ConnectionState* state);

// Removes every rights record on `target_table`/`target_record` (an object or table that is
// deleted) and of `subject` as a subject; SQLite result code. Used by the catalogue.
int DeleteRightsOfTarget(ConnectionState* state, DvNumber target_table, DvNumber target_record);
int DeleteRightsOfSubject(ConnectionState* state, DvNumber subject, int subject_category);

}  // namespace dv::kernel
