// The state of one kernel connection, kept behind the caller's connection block, and the
// helpers every operation uses: finding the state of a handle and recording errors.
//
// The block holds a magic word and the address of a ConnectionState that the kernel
// allocates; a handle counts only while its state is registered as live, so a block that
// was never prepared, or one that is stale, is refused without being followed.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dvkernel.h"
#include "kernel_errors.h"
#include "lock_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dv::kernel {

struct SqlSession;
// Frees a session (sql_session.cc), so that this header needs no more of it.
struct SqlSessionDeleter {
  void operator()(SqlSession* session) const;
};

// The connection's last error: the number ErrorNumberGet gives (kErrEngine for engine
// errors), the full number, and a message when there is more to say than the catalogue.
struct LastError {
  uint16_t number = 0;
  int detail = 0;
  std::string text;
};

struct LoginState {
  bool logged_in = false;
  bool owner = false;  // OwnerLogin: the catalogue's administrator
  int64_t user = 0;    // row of the user table; 0 for the owner
  std::string name;
};

struct ApplicationState {
  bool selected = false;
  DvNumber number = DV_NO_NUMBER;
  std::string name;
  uint8_t uuid[12] = {};
};

// The record locks a connection holds on one record, counted (they nest).
struct RecordLockCount {
  int reads = 0;
  int writes = 0;
};

// A catalogue statement kept prepared for the connection (Statement of a ConnectionState):
// its text, a literal found again by its address, and whether a Statement holds it now.
struct KeptStatement {
  const char* sql = nullptr;
  sqlite3_stmt* statement = nullptr;
  bool in_use = false;
};

struct ConnectionState {
  // Connection to a server.
  bool connected = false;
  std::string server;  // the registered name
  std::string path;    // the SQLite file
  sqlite3* db = nullptr;
  int busy_wait_ms = 0;
  uint32_t kdf_iterations = 0;
  int64_t schema_version = 0;  // the database's, as the connection found it
  std::unique_ptr<LockFile> locks;                   // client slot and record locks
  // Set when a write transaction of this connection commits (the database's commit hook).
  bool committed_change = false;
  std::map<uint32_t, RecordLockCount> record_locks;  // key: table << 16 | record

  LoginState login;
  ApplicationState application;
  LastError error;

  // The catalogue statements that one request runs again and again (finding and loading
  // objects), prepared once per connection; finalized before the database closes.
  std::vector<KeptStatement> kept_statements;

  // Cached object tables by category (ObjectCacheGet), valid until a flush.
  std::map<int, std::vector<DvObjectEntry>> object_cache;

  // SQL, cursors, transactions, sequences and rights (sql_session.h); null while the
  // state is not connected.
  std::unique_ptr<SqlSession, SqlSessionDeleter> sql;
};

// The live state behind a handle, or null (the handle is not a prepared block).
ConnectionState* StateOf(void* connection);

// Prepares a block: a new state, registered as live; false when memory is short.
bool PrepareBlock(void* connection);

// Records error `number` (with an optional message) and answers the number to return.
DvResult Fail(ConnectionState* state, int number, const std::string& text = std::string());

// Records an engine error from the SQLite result `code` with SQLite's message.
DvResult FailEngine(ConnectionState* state, int code);

// Forgets the connection's last error.
void ClearError(ConnectionState* state);

// Clears the error after a success and answers 0. Inline: every operation ends with it,
// and most find no error to clear.
inline DvResult Succeed(ConnectionState* state) {
  const LastError& error = state->error;
  if (error.number != 0 || error.detail != 0 || !error.text.empty()) ClearError(state);
  return 0;
}

namespace handle_detail {

inline constexpr uint32_t kBlockMagic = 0x4456434Eu;  // "DVCN"

// What a caller's block begins with.
struct BlockHeader {
  uint32_t magic;
  uint32_t reserved;
  ConnectionState* state;
};

// The handle a thread found live last, and the registry's count of removals then.
struct CheckedHandle {
  const void* block = nullptr;
  ConnectionState* state = nullptr;
  uint64_t removals = 0;
};

// Raised whenever a state leaves the registry: a thread's memory of the last handle it
// checked holds only while the number is unchanged, so most calls need no lock.
extern std::atomic<uint64_t> g_removals;
extern constinit thread_local CheckedHandle t_checked;

// The state of the handle the thread checked last, while no state has left the registry
// since; null for any other handle (which StateOf looks up in the registry).
inline ConnectionState* RememberedState(const void* connection) {
  if (connection == nullptr) return nullptr;
  BlockHeader header;
  std::memcpy(&header, connection, sizeof(header));
  const CheckedHandle& checked = t_checked;
  if (header.magic == kBlockMagic && connection == checked.block && header.state == checked.state &&
      g_removals.load(std::memory_order_acquire) == checked.removals) {
    return header.state;
  }
  return nullptr;
}

// ConnectedState past the remembered handle: the registry's look-up, then the refusal
// (recorded where there is a state).
ConnectionState* CheckConnectedState(void* connection, bool need_login, DvResult* result);

}  // namespace handle_detail

// The state of a handle that must be connected (and, with `need_login`, logged in);
// null after recording the error in the state (or when there is no state). *result
// receives the number to return. Inline: every operation, every cursor read among them,
// begins with it, and the handle is nearly always the one the thread checked last.
inline ConnectionState* ConnectedState(void* connection, bool need_login, DvResult* result) {
  ConnectionState* state = handle_detail::RememberedState(connection);
  if (state == nullptr || !state->connected || (need_login && !state->login.logged_in)) {
    return handle_detail::CheckConnectedState(connection, need_login, result);
  }
  *result = 0;
  return state;
}

// Closes the state's server connection: locks, slot, database; keeps the block prepared.
void CloseServerConnection(ConnectionState* state);

// The number ErrorNumberGet gives for a full error number.
uint16_t VisibleNumber(int number);

}  // namespace dv::kernel
