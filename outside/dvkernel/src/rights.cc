// Rights on the catalogue: records of users (category 1) and roles (category 10) on
// tables as objects (table 0), on other objects (table 1) and on the records of a table
// (the table with record 0xFFFF). A login's rights are its own and its roles', ORed, loaded
// once per table into the session; the engine's rights hook decides from them.
#include "rights.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue.h"
#include "catalogue_read.h"
#include "connection_state.h"
#include "dvkernel.h"
#include "kernel_limits.h"
#include "sql_session.h"
#include "sqlite3.h"
#include "table_catalogue.h"

namespace dv::kernel {
namespace {

bool CanRead(const RightsRecord& rights, size_t column) {
  return (rights[1 + column / 4] >> (2 * (column % 4)) & 1) != 0;
}

bool CanWrite(const RightsRecord& rights, size_t column) {
  return (rights[1 + column / 4] >> (2 * (column % 4) + 1) & 1) != 0;
}

bool ReadsAnything(const RightsRecord& rights) {
  for (size_t i = 1; i < rights.size(); ++i) {
    if ((rights[i] & 0x55) != 0) return true;
  }
  return false;
}

// Calls `take` with the rights bytes of every record on `target_table` and
// `target_record` whose subject is the user `user` or a role the user belongs to; SQLITE_DONE
// or the engine's error. Two plain look-ups, each prepared once for the connection: a
// single statement with the roles as a subquery costs several times as much to prepare
// as to run, and a request prepares it anew.
template <typename Take>
int ForEachRightsOfUser(ConnectionState* state, int64_t target_table, int64_t target_record,
                        int64_t user, Take take) {
  Statement query(state,
                  "SELECT subject_category, subject, rights FROM dv_rights"
                  " WHERE target_table = ?1 AND target_record = ?2");
  query.Bind(1, target_table).Bind(2, target_record);
  int result;
  while ((result = query.Step()) == SQLITE_ROW) {
    int64_t category = query.Int(0);
    int64_t subject = query.Int(1);
    bool applies = category == kDvCategoryUser && subject == user;
    if (category == kDvCategoryRole) {
      Statement member(state, "SELECT 1 FROM dv_memberships WHERE user = ?1 AND role = ?2");
      member.Bind(1, user).Bind(2, subject);
      int found = member.Step();
      if (found != SQLITE_ROW && found != SQLITE_DONE) return found;
      applies = found == SQLITE_ROW;
    }
    if (applies) take(query.Blob(2));
  }
  return result;
}

// The login's rights on the records of `table`, ORed over its own and its roles' records.
int QueryEffectiveRights(ConnectionState* state, DvNumber table, RightsRecord* rights) {
  rights->fill(0);
  int result = ForEachRightsOfUser(state, table, DV_RIGHTS_ALL_RECORDS, state->login.user,
                                   [rights](const std::string& bytes) {
                                     for (size_t i = 0; i < bytes.size() && i < rights->size(); ++i) {
                                       (*rights)[i] |= static_cast<uint8_t>(bytes[i]);
                                     }
                                   });
  return result == SQLITE_DONE ? 0 : CheckEngine(state, result);
}

void Deny(ConnectionState* state, const std::string& reason) {
  if (state->sql->denial.empty()) state->sql->denial = reason;
}

// Checks the target of a rights record: 0 or the error (recorded).
int CheckTarget(ConnectionState* state, DvNumber table, DvNumber record) {
  if (table == 0) {
    if (LoadTableDefinition(state, record) == nullptr) {
      return Fail(state, kErrNoSuchTable, "no table numbered " + std::to_string(record));
    }
    return 0;
  }
  if (table == 1) {
    ObjectRow row;
    return LoadObject(state, record, &row);
  }
  if (LoadTableDefinition(state, table) == nullptr) {
    return Fail(state, kErrNoSuchTable, "no table numbered " + std::to_string(table));
  }
  if (record != DV_RIGHTS_ALL_RECORDS) {
    return Fail(state, kErrInvalidArgument,
                "rights on a table's records are given for all of them (record 0xFFFF)");
  }
  return 0;
}

int CheckSubject(ConnectionState* state, DvNumber subject, int category) {
  if (category == kDvCategoryUser) {
    Statement user(state->db, "SELECT 1 FROM dv_users WHERE number = ?1");
    user.Bind(1, subject);
    int result = user.Step();
    if (result == SQLITE_ROW) return 0;
    if (result != SQLITE_DONE) return CheckEngine(state, result);
    return Fail(state, kErrNoSuchUser, "no user numbered " + std::to_string(subject));
  }
  if (category == kDvCategoryRole) {
    Statement role(state->db, "SELECT category FROM dv_objects WHERE number = ?1");
    role.Bind(1, subject);
    int result = role.Step();
    if (result == SQLITE_ROW && role.Int(0) == kDvCategoryRole) return 0;
    if (result != SQLITE_ROW && result != SQLITE_DONE) return CheckEngine(state, result);
    return Fail(state, kErrNoSuchRole, "no role numbered " + std::to_string(subject));
  }
  return Fail(state, kErrInvalidArgument, "a subject is a user (1) or a role (10)");
}

}  // namespace

bool IsOwnerLogin(const ConnectionState* state) {
  return state->login.logged_in && state->login.owner;
}

int LoadTableRights(ConnectionState* state, const std::vector<DvNumber>& tables) {
  SqlSession* session = state->sql.get();
  if (session->rights_user != state->login.user) {
    session->rights.clear();
    session->rights_user = state->login.user;
  }
  for (DvNumber table : tables) {
    LoadTableDefinition(state, table);
    if (IsOwnerLogin(state) || session->rights.count(table) != 0) continue;
    RightsRecord rights;
    if (!state->login.logged_in) {
      rights.fill(0);
    } else if (int error = QueryEffectiveRights(state, table, &rights)) {
      return error;
    }
    session->rights[table] = rights;
  }
  return 0;
}

AccessAnswer AuthorizeTableAccess(ConnectionState* state, TableAccess access, DvNumber table,
                                  std::string_view column) {
  SqlSession* session = state->sql.get();
  // A table the statement does not name is reached by a foreign key's check or action,
  // which follows from a change the statement may make.
  const std::vector<DvNumber>& named = session->statement_tables;
  if (std::find(named.begin(), named.end(), table) == named.end()) return AccessAnswer::kAllow;
  auto found = session->rights.find(table);
  const TableDefinition* definition = nullptr;
  auto cached = session->tables.find(table);
  if (cached != session->tables.end()) definition = &cached->second;
  if (found == session->rights.end() || definition == nullptr) {
    Deny(state, "the rights on table " + std::to_string(table) + " are not known");
    return AccessAnswer::kDeny;
  }
  const RightsRecord& rights = found->second;
  const std::string& name = definition->name;
  switch (access) {
    case TableAccess::kRead: {
      if (!ReadsAnything(rights)) {
        Deny(state, "no right to read the table " + name);
        return AccessAnswer::kDeny;
      }
      if (column.empty()) return AccessAnswer::kAllow;
      int index = definition->FindColumn(column);
      if (index < 0) return AccessAnswer::kAllow;  // the engine's own row id
      return CanRead(rights, static_cast<size_t>(index) + 1) ? AccessAnswer::kAllow
                                                             : AccessAnswer::kIgnore;
    }
    case TableAccess::kInsert:
      if ((rights[0] & DV_RIGHT_INSERT) != 0) return AccessAnswer::kAllow;
      Deny(state, "no right to insert into the table " + name);
      return AccessAnswer::kDeny;
    case TableAccess::kDelete:
      if ((rights[0] & DV_RIGHT_DELETE) != 0) return AccessAnswer::kAllow;
      Deny(state, "no right to delete from the table " + name);
      return AccessAnswer::kDeny;
    case TableAccess::kUpdate: {
      int index = definition->FindColumn(column);
      if (index >= 0 && CanWrite(rights, static_cast<size_t>(index) + 1)) {
        return AccessAnswer::kAllow;
      }
      Deny(state, "no right to change the column " + std::string(column) + " of the table " + name);
      return AccessAnswer::kDeny;
    }
  }
  return AccessAnswer::kDeny;
}

int CheckSequenceUse(ConnectionState* state, const std::vector<DvNumber>& sequences) {
  if (IsOwnerLogin(state) || sequences.empty()) return 0;
  for (DvNumber sequence : sequences) {
    bool allowed = false;
    int result = ForEachRightsOfUser(state, 1, sequence,
                                     state->login.logged_in ? state->login.user : -1,
                                     [&allowed](const std::string& bytes) {
                                       if (!bytes.empty() &&
                                           (static_cast<uint8_t>(bytes[0]) & DV_RIGHT_USE) != 0) {
                                         allowed = true;
                                       }
                                     });
    if (result != SQLITE_DONE) return CheckEngine(state, result);
    if (allowed) continue;
    ObjectRow row;
    std::string name = LoadObject(state, sequence, &row) == 0 ? row.name : std::to_string(sequence);
    return Fail(state, kErrNoRights, "no right to use the sequence " + name);
  }
  return 0;
}

int64_t RightsVersion(ConnectionState* state) {
  Statement read(state->db, "SELECT value FROM dv_settings WHERE key = 'rights_version'");
  return read.Step() == SQLITE_ROW ? read.Int(0) : 0;
}

int BumpRightsVersion(ConnectionState* state) {
  Statement bump(state->db,
                 "INSERT INTO dv_settings(key, value) VALUES('rights_version', '1')"
                 " ON CONFLICT(key) DO UPDATE SET value = CAST(value AS INTEGER) + 1");
  int result = bump.Step();
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

void CheckRightsCurrent(ConnectionState* state) {
  SqlSession* session = state->sql.get();
  if (IsOwnerLogin(state)) return;
  int64_t data = session->engine->DataVersion();
  if (data == session->data_version) return;
  session->data_version = data;
  int64_t rights = RightsVersion(state);
  if (rights != session->rights_version) {
    session->rights_version = rights;
    session->rights.clear();
    session->statements.clear();
  }
}

int DeleteRightsOfTarget(ConnectionState* state, DvNumber target_table, DvNumber target_record) {
  Statement erase(state->db,
                  "DELETE FROM dv_rights WHERE target_table = ?1 AND target_record = ?2");
  erase.Bind(1, target_table).Bind(2, target_record);
  int result = erase.Step();
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

int DeleteRightsOfSubject(ConnectionState* state, DvNumber subject, int subject_category) {
  Statement erase(state->db, "DELETE FROM dv_rights WHERE subject_category = ?1 AND subject = ?2");
  erase.Bind(1, subject_category).Bind(2, subject);
  int result = erase.Step();
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

}  // namespace dv::kernel

using namespace dv::kernel;

DVKERNEL_API DvResult DV_STDCALL PrivilegeAccess(void* connection, DvNumber subject,
                                                 int subject_category, DvNumber table,
                                                 DvNumber record, int mode, uint8_t* rights) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, true, &result);
  if (state == nullptr) return result;
  if (rights == nullptr || (mode != DV_ACCESS_READ && mode != DV_ACCESS_WRITE)) {
    return Fail(state, kErrInvalidArgument);
  }
  if (mode == DV_ACCESS_WRITE && !IsOwnerLogin(state)) {
    return Fail(state, kErrNoRights, "only the owner writes rights");
  }
  if (int error = CheckSubject(state, subject, subject_category)) return error;
  if (int error = CheckTarget(state, table, record)) return error;
  if (mode == DV_ACCESS_READ) {
    Statement read(state->db,
                   "SELECT rights FROM dv_rights WHERE subject_category = ?1 AND subject = ?2"
                   " AND target_table = ?3 AND target_record = ?4");
    read.Bind(1, subject_category).Bind(2, subject).Bind(3, table).Bind(4, record);
    int code = read.Step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) return CheckEngine(state, code);
    std::memset(rights, 0, kRightsRecordBytes);
    if (code == SQLITE_ROW) {
      std::string bytes = read.Blob(0);
      std::memcpy(rights, bytes.data(),
                  bytes.size() < kRightsRecordBytes ? bytes.size() : kRightsRecordBytes);
    }
    return Succeed(state);
  }
  Statement write(state->db,
                  "INSERT OR REPLACE INTO dv_rights(subject_category, subject, target_table,"
                  " target_record, rights) VALUES(?1, ?2, ?3, ?4, ?5)");
  write.Bind(1, subject_category).Bind(2, subject).Bind(3, table).Bind(4, record);
  write.BindBlob(5, rights, kRightsRecordBytes);
  WriteScope scope(state);
  if (scope.begin_result() != SQLITE_OK) return CheckEngine(state, scope.begin_result());
  int code = write.Step();
  if (code != SQLITE_DONE) return CheckEngine(state, code);
  if ((code = BumpRightsVersion(state)) != SQLITE_OK) return CheckEngine(state, code);
  if ((code = scope.Commit()) != SQLITE_OK) return CheckEngine(state, code);
  FlushSqlCaches(state, true);
  return Succeed(state);
}

DVKERNEL_API DvResult DV_STDCALL PrivilegeCacheFlush(void* connection, int table) {
  DvResult result;
  ConnectionState* state = ConnectedState(connection, false, &result);
  if (state == nullptr) return result;
  // As DefinitionCacheFlush: what others changed is to be seen next.
  EndCatalogueRead(state);
  if (table == -1) {
    FlushSqlCaches(state, true);
  } else if (table >= 0 && table <= 0xFFFF) {
    state->sql->rights.erase(static_cast<DvNumber>(table));
    state->sql->statements.clear();
  } else {
    return Fail(state, kErrInvalidArgument);
  }
  return Succeed(state);
}
